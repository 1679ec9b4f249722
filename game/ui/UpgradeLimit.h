#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik::Core {
class Player;
}

namespace Stonvik::UI {

// Keeps a group of upgrades hidden behind their requirement text until the player has what brings them,
// looking again at the guard's own pace while it is shown. The turbo and the press guards differ only
// in what they wait for, how often they look and whether a layout may overrule them.
class UpgradeLimit : public Engine::Component {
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

    virtual bool Available(const Core::Player& player) const = 0;
    virtual float PollSeconds() const = 0;
    // A guard that steps aside stops for good when it finds both the upgrades and the requirement shown.
    virtual bool StepsAsideWhenBothShown() const { return false; }
};

}  // namespace Stonvik::UI
