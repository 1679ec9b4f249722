#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace Engine {

// A horizontal bar with a value between MinValue and MaxValue (0 and 1 unless told), filled from the left.
// OnValueChanged fires only when the value really changes; SetValueWithoutNotify moves the bar silently
// (a display that copies a value in each poll). When interactable, pressing or dragging on the bar sets the
// value under the pointer.
class Slider : public Widget {
  public:
    Event<float> OnValueChanged;

    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Sets the range and clamps the value into it (notifying when that moves it). min must not exceed max.
    void SetRange(float min, float max);
    // Where the value sits in the range, 0 to 1 (0 for an empty range).
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // The picture whose fill amount shows the value; optional.
    Image* FillImage() const { return fillImage.Get(); }
    void SetFillImage(Image* image);

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void HandlePointerDown(const PointerEvent& event) override;
    void HandleDrag(const PointerEvent& event) override;

  private:
    // Returns true when the stored value changed.
    bool Store(float newValue);
    void SetFromPointer(const PointerEvent& event);
    void UpdateFill();

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Handle<Image> fillImage;
};

}  // namespace Engine
