/*
 * Finds scene objects by path, reads the text they show and plays pointer gestures on the UI. The
 * gestures queue input and tick the runtime instead of calling widget handlers, so they go through
 * the same routing as other pointer input and run whole frames, with all that those frames update.
 * Widget positions are converted to screen positions first, since that is what the input queue is
 * given.
 */
#include "engine/ui/UiQuery.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widget.h"

namespace Engine {

namespace {

// The object named `first` at or below `object` whose descendants continue with `rest`.
SceneObject* FindBelow(SceneObject& object, std::string_view first, std::string_view rest) {
    if (object.Name() == first) {
        SceneObject* found = rest.empty() ? &object : object.FindChild(rest);
        // A name that matches without the rest of the path does not end the search: for
        // "Panel/Ok", an outer Panel lacking Ok is passed over and a Panel nested in it can still
        // match.
        if (found != nullptr && !found->IsDestroyed()) {
            return found;
        }
    }
    for (SceneObject* child : object.Children()) {
        if (SceneObject* found = FindBelow(*child, first, rest)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

SceneObject* UiQuery::FindObject(std::string_view path) {
    bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot) {
        path.remove_prefix(1);
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "Menu/List/Row" splits into "Menu" and "List/Row". Without a slash, npos + 1 would wrap to 0
    // and give the whole path again, hence the separate case.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Covers an empty path and a lone "/".
    if (first.empty()) {
        return nullptr;
    }
    for (SceneObject* root : ActiveScene().RootObjects()) {
        if (fromRoot) {
            if (root->Name() == first && !root->IsDestroyed()) {
                SceneObject* found = rest.empty() ? root : root->FindChild(rest);
                if (found != nullptr) {
                    return found;
                }
            }
        } else if (SceneObject* found = FindBelow(*root, first, rest)) {
            return found;
        }
    }
    return nullptr;
}

std::string UiQuery::TextAt(std::string_view path) {
    SceneObject* object = FindObject(path);
    if (object == nullptr) {
        return "";
    }
    Label* label = object->GetComponent<Label>();
    if (label == nullptr) {
        label = object->GetComponentInChildren<Label>(true);
    }
    // A missing object and an object without a label both read as empty text.
    return label != nullptr ? label->PlainText() : "";
}

Vector2 UiQuery::ScreenCenter(Widget& widget) {
    Vector2 center = widget.WorldRect().Center();
    Canvas* canvas = widget.RootCanvas();
    return canvas != nullptr ? canvas->CanvasToScreen(center) : center;
}

bool UiQuery::CanPress(Widget& widget) {
    UiInput* input = UiInput::Current();
    if (input == nullptr) {
        return false;
    }
    Widget* target = input->PressTargetAt(ScreenCenter(widget));
    // False when another widget covers the centre, and for a widget that does not handle presses.
    return target == &widget && widget.Interactable();
}

void UiQuery::Click(Runtime& runtime, Widget& widget) {
    // Measured once, so the release lands on the pressed point even if the first frame moves the
    // widget.
    Vector2 at = ScreenCenter(widget);
    Input::QueuePointerDown(at);
    runtime.Tick();
    Input::QueuePointerUp(at);
    runtime.Tick();
}

void UiQuery::PressDown(Runtime& runtime, Widget& widget) {
    Input::QueuePointerDown(ScreenCenter(widget));
    runtime.Tick();
}

void UiQuery::Release(Runtime& runtime, Vector2 screenPosition) {
    Input::QueuePointerUp(screenPosition);
    runtime.Tick();
}

void UiQuery::Drag(Runtime& runtime, Vector2 from, Vector2 to, int steps) {
    // At least one move is sent, so zero steps still reaches `to` before the release.
    steps = std::max(1, steps);
    Input::QueuePointerDown(from);
    runtime.Tick();
    for (int i = 1; i <= steps; ++i) {
        // From 0 to 100 in 4 steps the pointer visits 25, 50, 75 and 100, one frame each.
        Input::QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        runtime.Tick();
    }
    Input::QueuePointerUp(to);
    runtime.Tick();
}

}  // namespace Engine
