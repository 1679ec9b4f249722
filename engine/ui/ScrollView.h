#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace Engine {

// A window onto a taller content (the achievement list). Its own rectangle is the window; the content is
// a child RectTransform pinned to the window's top and moved up as the player scrolls. The scroll
// position runs from 0 (top of the content in view) to 1 (its bottom in view) and is clamped; a content
// no taller than the window cannot scroll and stays at 0. Dragging moves the content with the pointer.
// Children outside the window are not drawn and take no taps.
class ScrollView : public Widget {
  public:
    Event<float> OnValueChanged;

    RectTransform* Content() const { return content.Get(); }
    // Pins the content's top edge to the window's top.
    void SetContent(RectTransform* rect);

    float ScrollPosition() const { return position; }
    void SetScrollPosition(float value);
    // How far the content reaches below the window, in the content's own pixels (0 when it fits).
    float ScrollableHeight() const;

    // Moves the content by `pixels` of the window (positive shows more of its bottom), as the mouse
    // wheel does.
    void ScrollBy(float pixels);
    // How far one wheel step moves a list.
    static constexpr float kPixelsPerWheelStep = 120;

    bool HandlesDrag() const override { return true; }
    void HandleDrag(const PointerEvent& event) override;

  protected:
    // The content may have grown (rows added): keep the position and follow it.
    void Update() override;

  private:
    void ApplyPosition();

    Handle<RectTransform> content;
    float position = 0;
};

}  // namespace Engine
