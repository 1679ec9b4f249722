#pragma once

#include "engine/core/EngineSystem.h"

namespace Engine {

// The renderer of runs without a screen (tests, --headless, the balance tools): it draws nothing, so a
// frame costs only the game's own work. Widgets and sprites keep all their state either way, which is
// what tests read.
class HeadlessRenderer : public EngineSystem {
  public:
    void Render() override {}
    int Order() const override { return 1000; }
};

}  // namespace Engine
