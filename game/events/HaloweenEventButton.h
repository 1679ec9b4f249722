#pragma once

#include <memory>
#include <string>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/catalogue/Ore.h"
#include "game/core/DateTime.h"

namespace Stonvik {

// The seasonal event's button on the main screen with its countdown, refreshed every second. The first
// press explains the event in its dialog; once accepted, a press switches the crusher to the pumpkin.
class HaloweenEventButton : public Engine::Component {
  public:
    static constexpr float CountdownSeconds = 1.0f;

    Engine::Handle<Engine::SceneObject> haloweenDialog;
    Engine::Handle<Engine::Label> countDownText;
    std::shared_ptr<const Core::Ore> pumpkinOre;
    // Where the countdown runs to; the tuning's countdown end when the component is created.
    Core::DateTime finalDate;

    void HandleButton();
    void ChangeToPumpkinOre();
    void OpenEventDialog();

    // The label for `secondsLeft` until the countdown date: "Left: 5 days" from two whole days on, then
    // "Left: h:m:s" without the whole day and without leading zeros; never below "Left: 0:0:0".
    static std::string CountdownText(double secondsLeft);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    Engine::Routine CheckEventTime();

    Engine::RoutineHandle countdown;
};

}  // namespace Stonvik
