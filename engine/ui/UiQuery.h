#pragma once

#include <string>
#include <string_view>

#include "engine/core/Vector2.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Runtime;
class Widget;

// Reading and playing the UI as a person would, for tests and developer tools: find things by path, read
// what a label says, and tap through the real pointer route (Input, then UiInput) at a widget's centre,
// so a covered or hidden button is not pressed by a test either.
class UiQuery {
  public:
    // "/Root/Panel/Button" walks down from a root of the active scene; "Panel/Button" matches anywhere.
    // Inactive objects are found too (a hidden dialog can be inspected). nullptr when absent.
    static SceneObject* FindObject(std::string_view path);

    template <class T>
    static T* Find(std::string_view path) {
        SceneObject* object = FindObject(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

    // The plain text (RichText::PlainText) of the Label on the object at `path`, or of the first Label
    // below it; empty when there is none.
    static std::string TextAt(std::string_view path);

    // The widget's centre in screen pixels.
    static Vector2 ScreenCenter(Widget& widget);
    // A tap at the widget's centre would reach this widget (it is shown, on top and interactable).
    static bool CanPress(Widget& widget);

    // Pointer down at the widget's centre, one frame; then pointer up at the same place, one frame.
    static void Click(Runtime& runtime, Widget& widget);
    // Presses and holds at the widget's centre for one frame (hold-to-turbo); Release ends it.
    static void PressDown(Runtime& runtime, Widget& widget);
    static void Release(Runtime& runtime, Vector2 screenPosition);
    // Press at `from`, move in `steps` even steps to `to` (one frame each), release there.
    static void Drag(Runtime& runtime, Vector2 from, Vector2 to, int steps = 4);
};

}  // namespace Engine
