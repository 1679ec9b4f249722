#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace Engine {

// An on/off switch (sound, vibration). A click flips it; OnValueChanged fires only on a real change.
// The checkmark picture, when set, is shown exactly while the toggle is on.
class Toggle : public Widget {
  public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    // Shows a loaded setting without running the setting's handlers again.
    void SetIsOnWithoutNotify(bool value);

    Image* Checkmark() const { return checkmark.Get(); }
    void SetCheckmark(Image* image);

    bool HandlesPress() const override { return true; }
    void HandlePointerClick(const PointerEvent& event) override;

  private:
    void ShowState();

    bool isOn = false;
    Handle<Image> checkmark;
};

}  // namespace Engine
