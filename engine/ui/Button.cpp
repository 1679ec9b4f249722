/*
 * Turns pointer input into press, release and click events. `pressed` pairs each OnPointerDown
 * with one OnPointerUp: a second press while held is ignored, and pointer up, cancel and disabling
 * all end the hold through Release. A click does not look at `pressed`.
 */
#include "engine/ui/Button.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

void Button::Awake() {
    targetImage = Handle<Image>(GameObject().GetComponent<Image>());
}

void Button::OnDisable() {
    // Hidden while held: the holder must still hear that the hold is over.
    if (pressed) {
        Release();
    }
}

Color Button::CurrentTint() const {
    if (!interactable) {
        return kDisabledTint;
    }
    return pressed ? kPressedTint : Color::White();
}

void Button::HandlePointerDown(const PointerEvent&) {
    if (!interactable || pressed) {
        return;
    }
    pressed = true;
    OnPointerDown.Invoke();
}

void Button::HandlePointerUp(const PointerEvent&) {
    if (pressed) {
        Release();
    }
}

Event<> Button::OnAnyClick;

void Button::HandlePointerClick(const PointerEvent&) {
    if (interactable && IsActiveAndEnabled()) {
        OnAnyClick.Invoke();
        OnClick.Invoke();
    }
}

void Button::HandlePointerCancel() {
    if (pressed) {
        Release();
    }
}

void Button::Release() {
    // Cleared before the event, so a listener that disables the button does not set off a second
    // release.
    pressed = false;
    OnPointerUp.Invoke();
}

void Button::SimulateClick() {
    PointerEvent event;
    HandlePointerDown(event);
    HandlePointerUp(event);
    HandlePointerClick(event);
}

}  // namespace Engine
