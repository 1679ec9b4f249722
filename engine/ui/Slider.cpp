/*
 * Clamps a value into a range, mirrors it as a fraction into the fill image and notifies on
 * change. Pointer presses and drags become a fraction of the bar's width and pass through
 * SetNormalizedValue and SetValue to Store, the step that the notifying and the silent setter
 * share.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool Slider::Store(float newValue) {
    if (std::isnan(newValue)) {
        // 0/0 from a caller is not a position; keep what is shown.
        return false;
    }
    float clamped = std::clamp(newValue, minValue, maxValue);
    if (clamped == value) {
        return false;
    }
    value = clamped;
    UpdateFill();
    return true;
}

void Slider::SetValue(float newValue) {
    if (Store(newValue)) {
        OnValueChanged.Invoke(value);
    }
}

void Slider::SetValueWithoutNotify(float newValue) {
    Store(newValue);
}

void Slider::SetRange(float min, float max) {
    ENGINE_ASSERT(!(min > max), "Slider::SetRange: min is above max; pass them in ascending order.");
    minValue = min;
    maxValue = max;
    float before = value;
    // Store is not used here because it leaves the fill alone when the value stays: 1 is a full
    // bar in 0 to 1 but a quarter in 0 to 4.
    value = std::clamp(value, minValue, maxValue);
    UpdateFill();
    if (value != before) {
        OnValueChanged.Invoke(value);
    }
}

float Slider::NormalizedValue() const {
    float span = maxValue - minValue;
    return span > 0 ? (value - minValue) / span : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    if (!std::isnan(normalized)) {
        SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
    }
}

void Slider::SetFillImage(Image* image) {
    fillImage = Handle<Image>(image);
    UpdateFill();
}

void Slider::UpdateFill() {
    if (Image* fill = fillImage.Get()) {
        fill->SetFillAmount(NormalizedValue());
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!interactable) {
        return;
    }
    Engine::Rect rect = WorldRect();
    if (rect.width <= 0) {
        return;
    }
    // A bar at x 100 and 200 wide, pressed at 150, gives 0.25; a pointer dragged past either end
    // gives 0 or 1.
    SetNormalizedValue((event.position.x - rect.x) / rect.width);
}

void Slider::HandlePointerDown(const PointerEvent& event) {
    SetFromPointer(event);
}

void Slider::HandleDrag(const PointerEvent& event) {
    SetFromPointer(event);
}

}  // namespace Engine
