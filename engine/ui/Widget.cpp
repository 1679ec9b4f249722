/*
 * Works out where a widget lies on the canvas and whether a point lands on it. Both hit tests
 * check the widget's own flags and rectangle first, then climb its parents for clipping; they
 * differ only in whether the rectangle is worked out here or handed in.
 */
#include "engine/ui/Widget.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Engine {

// WorldRect, RootCanvas and HitTest come through here, so even a question about a bare object can
// add a component to it.
RectTransform& Widget::Rect() {
    auto* rect = GameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = GameObject().AddComponent<RectTransform>();
    }
    return *rect;
}

Engine::Rect Widget::WorldRect() {
    return Rect().WorldRect();
}

Canvas* Widget::RootCanvas() {
    return Rect().RootCanvas();
}

bool Widget::HitTest(Vector2 canvasPoint) {
    if (!raycastTarget || !IsActiveAndEnabled() || !WorldRect().Contains(canvasPoint)) {
        return false;
    }
    return InsideEveryScrollView(canvasPoint);
}

bool Widget::HitTestAt(Vector2 canvasPoint, const Engine::Rect& worldRect) {
    if (!raycastTarget || !IsActiveAndEnabled() || !worldRect.Contains(canvasPoint)) {
        return false;
    }
    return InsideEveryScrollView(canvasPoint);
}

// The climb starts at the parent, so a scroll view on the widget's own object does not clip it.
bool Widget::InsideEveryScrollView(Vector2 canvasPoint) const {
    // Rows scrolled out of a list are still laid out; they must not take taps outside the list's window.
    for (SceneObject* up = GameObject().Parent(); up != nullptr; up = up->Parent()) {
        auto* scroll = up->GetComponent<ScrollView>();
        if (scroll != nullptr && scroll->IsActiveAndEnabled() && !scroll->WorldRect().Contains(canvasPoint)) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
