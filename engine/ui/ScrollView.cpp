/*
 * Keeps scrolling as one fraction from 0 to 1 and turns it into a pixel offset in ApplyPosition.
 * Drags and wheel steps become a change of that fraction and go through SetScrollPosition, which
 * clamps and notifies. Update places the content again each time it runs, so changed heights take
 * effect without a scroll.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace Engine {

void ScrollView::SetContent(RectTransform* rect) {
    content = Handle<RectTransform>(rect);
    if (rect != nullptr) {
        rect->anchorMin.y = 0;
        rect->anchorMax.y = 0;
        rect->pivot.y = 0;
    }
    ApplyPosition();
}

float ScrollView::ScrollableHeight() const {
    RectTransform* rect = content.Get();
    auto* own = GameObject().GetComponent<RectTransform>();
    if (rect == nullptr || own == nullptr) {
        return 0;
    }
    return std::max(0.0f, rect->LocalRect().height - own->LocalRect().height);
}

void ScrollView::SetScrollPosition(float value) {
    // NaN would pass through clamp and never equal the position, so the current position stands in
    // for it.
    float clamped = std::isnan(value) ? position : std::clamp(value, 0.0f, 1.0f);
    if (ScrollableHeight() <= 0) {
        clamped = 0;
    }
    if (clamped == position) {
        ApplyPosition();
        return;
    }
    position = clamped;
    ApplyPosition();
    OnValueChanged.Invoke(position);
}

void ScrollView::HandleDrag(const PointerEvent& event) {
    if (!interactable) {
        return;
    }
    float scrollable = ScrollableHeight();
    if (scrollable <= 0) {
        return;
    }
    // The drag arrives in canvas pixels; the content moves in the window's own (possibly scaled) pixels.
    float local = Rect().LocalRect().height;
    float world = WorldRect().height;
    // A window 400 high drawn at 200 has scale 0.5, so a drag of -30 is 60 content pixels, or 0.1
    // of a scrollable 600.
    float scale = local > 0 && world > 0 ? world / local : 1.0f;
    // Pulling the content up (a negative drag) shows more of its bottom.
    SetScrollPosition(position - event.delta.y / scale / scrollable);
}

void ScrollView::ScrollBy(float pixels) {
    const float scrollable = ScrollableHeight();
    if (!interactable || scrollable <= 0) {
        return;
    }
    SetScrollPosition(position + pixels / scrollable);
}

void ScrollView::Update() {
    if (ScrollableHeight() <= 0 && position != 0) {
        position = 0;
        OnValueChanged.Invoke(position);
    }
    ApplyPosition();
}

void ScrollView::ApplyPosition() {
    if (RectTransform* rect = content.Get()) {
        // Position 0.5 with 600 scrollable pixels gives -300, which lifts the content by half its
        // hidden part.
        rect->anchoredPosition.y = -position * ScrollableHeight();
    }
}

}  // namespace Engine
