#pragma once

#include "engine/core/EngineSystem.h"

namespace Sdk {

// Feeds the shared rewarded video the real time of each frame, so loads and countdown videos advance
// with the runtime's clock (the fake clock in tests). Add it to the runtime once: runtime.AddSystem(&pump).
class RewardedVideoPump : public Engine::EngineSystem {
  public:
    void BeforeFrame() override;
};

}  // namespace Sdk
