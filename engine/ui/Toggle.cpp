/*
 * Keeps one on/off flag and mirrors it into the checkmark through ShowState, which also runs when
 * the image is replaced; SetIsOn updates the picture before it notifies, so handlers see both in
 * step.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    ShowState();
    OnValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
}

void Toggle::SetCheckmark(Image* image) {
    checkmark = Handle<Image>(image);
    ShowState();
}

void Toggle::ShowState() {
    if (Image* mark = checkmark.Get()) {
        mark->SetEnabled(isOn);
    }
}

void Toggle::HandlePointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) {
        SetIsOn(!isOn);
    }
}

}  // namespace Engine
