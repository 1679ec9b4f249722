#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;

// The rectangle of a UI object, laid out inside its parent's rectangle. All values are in canvas reference
// pixels with y growing downwards: an anchor or pivot of (0, 0) is the top-left corner, (1, 1) the
// bottom-right. Size = the span between the anchors + sizeDelta; the pivot sits at the anchors' reference
// point + anchoredPosition. The object's Transform local scale scales the rectangle (and its children)
// around the pivot; rotation is not applied to UI.
class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition{0, 0};

    // Fills the parent completely (anchors at the corners, no offsets): backgrounds, full panels.
    void StretchToParent();
    // A fixed-size rectangle whose pivot sits at `position` relative to the anchor point `anchor`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivotPoint = {0.5f, 0.5f});

    // The rectangle in the parent's own (unscaled) frame.
    Rect LocalRect() const;
    // The rectangle on the canvas, in reference pixels, after every scale up the hierarchy.
    Rect WorldRect() const;
    // The nearest RectTransform above this one, or nullptr at the top.
    RectTransform* ParentRect() const;
    // The outermost canvas this object is drawn in, or nullptr when it is not under a canvas.
    Canvas* RootCanvas() const;

    // Maps a point of this object's frame to canvas pixels: canvas = frame * scale + offset.
    struct Frame {
        Rect rect;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
    };
    // This rectangle's frame, worked out from the whole chain above it.
    Frame ComputeFrame() const;
    // The frame of a rectangle that is not a top-level canvas, given the frame of the nearest
    // RectTransform above it: a walk down a canvas carries the frames along instead of climbing the
    // chain again for every widget.
    Frame FrameInside(const Frame& above) const;
    // The rectangle on the canvas that a frame covers (WorldRect of the rectangle the frame is of).
    static Rect WorldRectOf(const Frame& frame);

  private:
    Rect RectInside(const Rect& parent) const;
    bool IsRootCanvasRect() const;
};

}  // namespace Engine
