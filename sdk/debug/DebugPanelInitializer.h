#pragma once

#include "engine/scene/Component.h"

namespace Sdk {

// Brings the debug panel up with the scene it is placed in: the shared panel is filled again from the
// options source, so the options of a reloaded scene act on that scene.
class DebugPanelInitializer : public Engine::Component {
  protected:
    void Awake() override;
};

}  // namespace Sdk
