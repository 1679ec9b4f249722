#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik::UI {

// Keeps the press upgrades hidden behind their requirement text until the ore that brings the press is
// reached; looks again every 2 s. A guard that finds both shown when it looks leaves them so and stops.
class PressUpgradeLimit : public Engine::Component {
  public:
    // The guarded upgrade button, or the group holding the guarded buttons.
    Engine::Handle<Engine::SceneObject> upgradeButton;
    // The text that tells the player what unlocks them.
    Engine::Handle<Engine::SceneObject> requirementDescription;
    Engine::RoutineHandle display;

    // Starts the checking routine unless it already runs.
    void StartDisplay();
    void StopDisplay();
    Engine::Routine Display();

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Stonvik::UI
