#pragma once

#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

class Canvas;
class GridLayout;
class InputField;
class Runtime;
class Widget;

// Routes the pointer to the UI each frame, right after input is read. A press goes to the topmost widget
// under the pointer that is a raycast target (canvases by sort order, then later siblings and deeper
// children on top), and from there to the nearest widget on that object or above it that reacts to
// presses; if that one is not interactable the press is taken and goes nowhere. The pressed widget gets
// the release wherever it happens, and a click when the release lands on it again without a drag in
// between. Game code asks IsPointerOverUi() so that a tap on a button never also lands in the world.
// Construct one per runtime (it registers itself) and keep it alive as long as the runtime runs frames.
class UiInput : public EngineSystem {
  public:
    explicit UiInput(Runtime& runtime);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // The newest UiInput alive, or nullptr.
    static UiInput* Current();

    // This frame: the pointer is over a raycast target, or a press that started on the UI is still held.
    bool IsPointerOverUi() const { return pointerOverUi; }

    // The topmost raycast target under a screen position, or nullptr.
    Widget* TopmostWidgetAt(Vector2 screenPosition) const;
    // The widget a press at a screen position would go to (it may be non-interactable), or nullptr.
    Widget* PressTargetAt(Vector2 screenPosition) const;
    Widget* PressedWidget() const { return pressed.Get(); }

    InputField* FocusedField() const { return focused.Get(); }
    // Called by InputField as it gains focus (field) or loses it (nullptr, leaving).
    void SetFocused(InputField* field, InputField* leaving = nullptr);
    // Typed text from the window (or a test) for the focused field.
    void SubmitText(std::string_view text);

    void BeforeFrame() override;
    // Before other systems, so they see this frame's IsPointerOverUi.
    int Order() const override { return -100; }

    // Canvas pixels a held pointer must travel before a drag starts (and the press stops being a click).
    static constexpr float kDragThreshold = 10;

  private:
    struct Hit {
        Widget* widget = nullptr;
        Canvas* canvas = nullptr;
    };

    Hit Raycast(Vector2 screenPosition) const;
    static Widget* PressHandler(Widget* hit);
    static Widget* DragHandler(Widget* hit);
    PointerEvent MakeEvent(Vector2 screenPosition);
    void RefreshLayouts() const;
    void DropLostPress();
    void HandleDown(Vector2 screenPosition);
    void HandleMove(Vector2 screenPosition);
    void HandleUp(Vector2 screenPosition);
    void HandleTyping();
    void HandleWheel(Vector2 screenPosition);
    void ClearPress();

    Runtime& runtime;
    UiInput* previous = nullptr;
    Handle<Widget> pressed;
    Handle<Widget> dragged;
    Handle<Canvas> pressCanvas;
    Handle<InputField> focused;
    Vector2 pressPosition;
    Vector2 lastPosition;
    bool pointerTaken = false;  // the press started on the UI
    bool dragging = false;
    bool eligibleForClick = false;
    bool pointerOverUi = false;
    // Lists filled every frame, kept so that routing the pointer allocates nothing once they have grown.
    mutable std::vector<Canvas*> raycastCanvases;
    mutable std::vector<Canvas*> layoutCanvases;
    mutable std::vector<GridLayout*> layoutGrids;
};

}  // namespace Engine
