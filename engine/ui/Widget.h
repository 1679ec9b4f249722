#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Canvas;
class RectTransform;

// Base of everything drawn on a canvas. A widget that is a raycast target takes the taps that land on
// its rectangle, so nothing drawn below it receives them; UiInput then hands the tap to the nearest widget
// on that object or above it that reacts to taps (a label or picture on a button presses the button).
// A widget that is not interactable still takes the taps that land on it (a greyed-out button does not let
// a tap fall through to the game behind it), but does not react.
class Widget : public Component {
  public:
    bool Interactable() const { return interactable; }
    virtual void SetInteractable(bool value) { interactable = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The object's rectangle; added on first use when the object has none.
    RectTransform& Rect();
    Engine::Rect WorldRect();
    Canvas* RootCanvas();

    // True when `canvasPoint` (reference pixels) lands on this widget: it is drawn, a raycast target, and
    // the point is inside its rectangle and inside every scroll view that clips it.
    bool HitTest(Vector2 canvasPoint);
    // The same for a widget whose rectangle on the canvas is already known (`worldRect`, what
    // WorldRect() gives): a raycast works the rectangles out in one walk down the canvas.
    bool HitTestAt(Vector2 canvasPoint, const Engine::Rect& worldRect);

    // What UiInput may hand this widget. Both false for pictures and labels.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }

    // Pointer events from UiInput (tests may call them directly to poke one widget in isolation).
    virtual void HandlePointerDown(const PointerEvent& event) { (void)event; }
    // The press ended, wherever the pointer is now.
    virtual void HandlePointerUp(const PointerEvent& event) { (void)event; }
    // Down and up on this same widget, without a drag in between.
    virtual void HandlePointerClick(const PointerEvent& event) { (void)event; }
    virtual void HandleDrag(const PointerEvent& event) { (void)event; }
    // The press was taken away (the widget was hidden or disabled while held); no click follows.
    virtual void HandlePointerCancel() {}

  protected:
    bool interactable = true;
    bool raycastTarget = true;

  private:
    bool InsideEveryScrollView(Vector2 canvasPoint) const;
};

}  // namespace Engine
