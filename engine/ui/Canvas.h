#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Widget;

// The root of a UI: everything below it is laid out on a reference screen (portrait 1080 x 1920 unless
// told) that is scaled to fit the real screen whole, keeping its proportions and centred, so a window of
// another shape gets bars at its sides or at its top and bottom. Canvases with a higher sort order are
// drawn, and take taps, above the others; equal orders stack in the order they were enabled.
// A canvas below another canvas is part of its parent's drawing and uses its parent's scaling.
// A canvas that grows taller keeps the reference width and scale on a screen taller than the reference
// shape (a 19.5:9 phone) and lengthens its rectangle to the screen's height instead of showing bars, so
// what is anchored to its top edge sits at the screen's top and what is anchored to its bottom at the
// screen's bottom. Wider screens still get bars at the sides.
class Canvas : public Component {
  public:
    static constexpr Vector2 kDefaultReference{1080, 1920};
    static Rect DefaultCanvasRect() { return {0, 0, kDefaultReference.x, kDefaultReference.y}; }

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 size);
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }

    // The screen in pixels. Follows Application's screen size unless a size was set here.
    Vector2 ScreenSize() const;
    void SetScreenSize(Vector2 size);
    void FollowApplicationScreen() { hasScreenOverride = false; }

    // Screen pixels per reference pixel: the smaller of the two ratios, so the whole canvas is visible.
    float ScaleFactor() const;
    // Screen position of the canvas's top-left corner (the width of the letterbox bars).
    Vector2 ScreenOffset() const;
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;
    // The rectangle widgets are laid out in: the reference resolution, taller on a tall screen when the
    // canvas grows taller.
    Rect CanvasRect() const;
    bool GrowsTaller() const { return growsTaller; }
    void SetGrowsTaller(bool value) { growsTaller = value; }

    // True when no canvas sits above this one in the hierarchy.
    bool IsRootCanvas() const;
    // Active and enabled widgets of this canvas from back to front: a parent before its children, earlier
    // siblings before later ones, earlier components of an object before later ones.
    std::vector<Widget*> WidgetsInDrawOrder() const;
    // The same into `out` (emptied first), which keeps its storage for the next frame.
    void WidgetsInDrawOrder(std::vector<Widget*>& out) const;
    // The widget a tap at `canvasPoint` lands on: the first of WidgetsInDrawOrder, from the front, whose
    // HitTest takes the point, or nullptr. Walks the canvas from the front once, working out each
    // object's rectangle from its parent's on the way down and stopping at the hit.
    Widget* TopmostHit(Vector2 canvasPoint) const;

    // Active, enabled top-level canvases from back to front (by sort order, then by enabling order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 referenceResolution = kDefaultReference;
    Vector2 screenOverride = kDefaultReference;
    bool hasScreenOverride = false;
    bool growsTaller = false;
    int sortOrder = 0;
    long enableSerial = 0;
};

}  // namespace Engine
