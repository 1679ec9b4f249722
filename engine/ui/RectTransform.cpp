/*
 * Solves UI rectangles by climbing to the nearest rect above, again and again, until a root canvas
 * or the top of the hierarchy is reached, then applying anchors level by level on the way back
 * down. Rectangles stay unscaled throughout; ComputeFrame carries scale and offset beside them,
 * and WorldRectOf applies both at the end. Nothing is cached, so each read walks the chain again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::StretchToParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint) {
    anchorMin = anchor;
    anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotPoint;
}

RectTransform* RectTransform::ParentRect() const {
    // Objects without a RectTransform are passed over, so a plain grouping object does not break
    // the chain.
    for (SceneObject* up = GameObject().Parent(); up != nullptr; up = up->Parent()) {
        if (auto* rect = up->GetComponent<RectTransform>()) {
            return rect;
        }
    }
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* outermost = nullptr;
    for (SceneObject* up = &GameObject(); up != nullptr; up = up->Parent()) {
        if (auto* canvas = up->GetComponent<Canvas>()) {
            // No early return: a canvas found higher up replaces this one, so the outermost wins.
            outermost = canvas;
        }
    }
    return outermost;
}

bool RectTransform::IsRootCanvasRect() const {
    auto* canvas = GameObject().GetComponent<Canvas>();
    return canvas != nullptr && canvas->IsRootCanvas();
}

Rect RectTransform::RectInside(const Rect& parent) const {
    float anchorLeft = parent.x + parent.width * anchorMin.x;
    float anchorRight = parent.x + parent.width * anchorMax.x;
    float anchorTop = parent.y + parent.height * anchorMin.y;
    float anchorBottom = parent.y + parent.height * anchorMax.y;
    // With equal anchors the span is 0 and sizeDelta is the size itself. With anchors 0 and 1 in a
    // parent 400 wide, a sizeDelta of -20 gives 380.
    float width = anchorRight - anchorLeft + sizeDelta.x;
    float height = anchorBottom - anchorTop + sizeDelta.y;
    // The reference point lies between the anchors at the pivot's own fraction. In that 400 wide
    // parent at x 0, a pivot of 0.5 gives 200, so the left edge is 200 - 190 = 10 and both margins
    // are equal.
    float pivotX = anchorLeft + (anchorRight - anchorLeft) * pivot.x + anchoredPosition.x;
    float pivotY = anchorTop + (anchorBottom - anchorTop) * pivot.y + anchoredPosition.y;
    return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    if (IsRootCanvasRect()) {
        // A top-level canvas is the reference screen itself; its own anchors mean nothing.
        return {GameObject().GetComponent<Canvas>()->CanvasRect(), {1, 1}, {0, 0}};
    }
    RectTransform* parent = ParentRect();
    return FrameInside(parent != nullptr ? parent->ComputeFrame() : Frame{Canvas::DefaultCanvasRect()});
}

RectTransform::Frame RectTransform::FrameInside(const Frame& above) const {
    Frame frame;
    frame.rect = RectInside(above.rect);
    Vector2 scale = Transform().LocalScale();
    Vector2 pivotPoint{frame.rect.x + frame.rect.width * pivot.x, frame.rect.y + frame.rect.height * pivot.y};
    // Scaling about the pivot, then through the parent's own mapping.
    frame.scale = {above.scale.x * scale.x, above.scale.y * scale.y};
    // Keeps the pivot fixed while scaling. With pivot 100, scale 2 and nothing scaled above, the
    // offset is 100 - 200 = -100, so 100 maps to 100 * 2 - 100 = 100.
    frame.offset = {above.scale.x * (pivotPoint.x - pivotPoint.x * scale.x) + above.offset.x,
                    above.scale.y * (pivotPoint.y - pivotPoint.y * scale.y) + above.offset.y};
    return frame;
}

Rect RectTransform::LocalRect() const {
    if (IsRootCanvasRect()) {
        return GameObject().GetComponent<Canvas>()->CanvasRect();
    }
    RectTransform* parent = ParentRect();
    return RectInside(parent != nullptr ? parent->LocalRect() : Canvas::DefaultCanvasRect());
}

Rect RectTransform::WorldRect() const {
    return WorldRectOf(ComputeFrame());
}

Rect RectTransform::WorldRectOf(const Frame& frame) {
    float left = frame.rect.x * frame.scale.x + frame.offset.x;
    float right = frame.rect.XMax() * frame.scale.x + frame.offset.x;
    float top = frame.rect.y * frame.scale.y + frame.offset.y;
    float bottom = frame.rect.YMax() * frame.scale.y + frame.offset.y;
    // A negative scale mirrors the rectangle; it still covers the same pixels.
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

}  // namespace Engine
