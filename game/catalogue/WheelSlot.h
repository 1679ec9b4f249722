#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/catalogue/WheelObject.h"

namespace Stonvik {

class WheelHolder;

// One slot of the wheel screen. Laid out by the wheel's kind: an always-available wheel in its frame
// with its name, a condition wheel as "Secret" until its condition is finished ("Unlocked" then), an
// ordinary wheel with the ore it needs, behind a padlock until that ore has been built. Touching an
// available wheel puts it on both machine wheels at once; the mark of the selected wheel follows
// every 0.25 s.
class WheelSlot : public Engine::Component {
  public:
    static constexpr float DisplaySeconds = 0.25f;

    Engine::Handle<Engine::Image> requiredImage;
    Engine::Handle<Engine::Image> wheelImage;
    Engine::Handle<Engine::SceneObject> padlock;
    Engine::Handle<Engine::SceneObject> premiumFrame;
    Engine::Handle<Engine::Label> premiumName;
    Engine::Handle<Engine::SceneObject> RequiredLabel;
    Engine::Handle<Engine::SceneObject> selected;
    Engine::Handle<Engine::Label> specialCondition;
    Engine::Handle<Engine::Button> currentButton;
    std::vector<Engine::Handle<WheelHolder>> wheelsOnScene;

    const std::shared_ptr<const Core::WheelObject>& Wheel() const { return wheel; }
    // Stores the wheel and shows the selected mark when it is the player's wheel.
    void SetWheel(std::shared_ptr<const Core::WheelObject> value);

    // Lays the slot out for its wheel's kind and binds its button.
    void WheelSlotEnabled();
    void ChangeWheelClick();
    // Selects the wheel and repaints both machine wheels, teeth included, when the wheel is available.
    void ChangeSelectedWheel(const std::shared_ptr<const Core::WheelObject>& newWheel);
    // Whether the player may put this wheel on: its ore built, or its condition finished.
    static bool Available(const Core::WheelObject& wheel);

    void StartDisplay();
    void StopDisplay();

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Engine::Routine Display();
    void ShowSelected();
    bool IsPremium() const;
    void LayOut(bool frame, bool picture, bool lock, bool requirement);

    std::shared_ptr<const Core::WheelObject> wheel;
    Engine::RoutineHandle display;
};

}  // namespace Stonvik
