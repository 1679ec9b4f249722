/*
 * Turns the frame's pointer, wheel and key state into calls on widgets. BeforeFrame drives it: a
 * press is raycast to a hit widget, and the press and drag handlers are then looked up separately
 * from that hit and held in handles until ClearPress. Moves and the release work on those held
 * widgets, not on whatever is under the pointer by then. Positions are converted through the
 * canvas that was pressed, and lastPosition links one event's delta to the next. Text focus is
 * tracked apart from the press and outlives it.
 */
#include "engine/ui/UiInput.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace Engine {

namespace {

UiInput* current = nullptr;

// More widgets than any one object holds: the list below is made before main with this room, so a
// first tap grows no list in its frame.
constexpr std::size_t WidgetsOnOneObject = 16;

// The widgets of one object up a tapped widget's chain; a tap asks for them for every object up the
// chain, and the accepts tests never come back here.
std::vector<Widget*> handlerCandidates = [] {
    std::vector<Widget*> room;
    room.reserve(WidgetsOnOneObject);
    return room;
}();

bool Alive(Widget* widget) {
    return widget != nullptr && widget->IsActiveAndEnabled();
}

// The nearest live widget at or above `hit` for which `accepts` holds.
template <class Accepts>
Widget* NearestHandler(Widget* hit, Accepts accepts) {
    if (hit == nullptr) {
        return nullptr;
    }
    std::vector<Widget*>& widgets = handlerCandidates;
    for (SceneObject* object = &hit->GameObject(); object != nullptr; object = object->Parent()) {
        // The list is shared by all lookups and is appended to, so it is emptied for each object;
        // clearing keeps its room.
        widgets.clear();
        object->AppendComponents(widgets);
        for (Widget* widget : widgets) {
            // Interactable is left to `accepts`, so a press can stop at a widget that is switched
            // off while a drag passes it by.
            if (widget->Enabled() && accepts(*widget)) {
                return widget;
            }
        }
    }
    return nullptr;
}

}  // namespace

UiInput::UiInput(Runtime& owner) : runtime(owner), previous(current) {
    runtime.AddSystem(this);
    current = this;
}

UiInput::~UiInput() {
    runtime.RemoveSystem(this);
    if (current == this) {
        current = previous;
    }
}

UiInput* UiInput::Current() {
    return current;
}

UiInput::Hit UiInput::Raycast(Vector2 screenPosition) const {
    std::vector<Canvas*>& canvases = raycastCanvases;
    Canvas::RootCanvasesInDrawOrder(canvases);
    // Walks the draw order backwards, so the canvas drawn last is asked first; one without a hit
    // lets the search fall through to the canvas beneath.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        Vector2 point = (*canvas)->ScreenToCanvas(screenPosition);
        if (Widget* widget = (*canvas)->TopmostHit(point)) {
            return {widget, *canvas};
        }
    }
    return {};
}

Widget* UiInput::PressHandler(Widget* hit) {
    return NearestHandler(hit, [](const Widget& w) { return w.HandlesPress(); });
}

Widget* UiInput::DragHandler(Widget* hit) {
    // Skipping non-interactable widgets lets a drag that starts on a disabled slider inside a list
    // still scroll the list.
    return NearestHandler(hit, [](const Widget& w) { return w.HandlesDrag() && w.Interactable(); });
}

Widget* UiInput::TopmostWidgetAt(Vector2 screenPosition) const {
    return Raycast(screenPosition).widget;
}

Widget* UiInput::PressTargetAt(Vector2 screenPosition) const {
    return PressHandler(Raycast(screenPosition).widget);
}

void UiInput::SetFocused(InputField* field, InputField* leaving) {
    if (field != nullptr) {
        InputField* before = focused.Get();
        // The new field is stored before the old one ends its edit. When the old one then reports
        // that it is leaving, it no longer matches `focused` and cannot clear the new focus.
        focused = Handle<InputField>(field);
        if (before != nullptr && before != field) {
            before->EndEdit();
        }
    } else if (leaving == nullptr || focused.Get() == leaving) {
        focused = Handle<InputField>();
    }
}

void UiInput::SubmitText(std::string_view text) {
    if (InputField* field = focused.Get()) {
        field->TypeText(text);
    }
}

PointerEvent UiInput::MakeEvent(Vector2 screenPosition) {
    Canvas* canvas = pressCanvas.Get();
    Vector2 position = canvas != nullptr ? canvas->ScreenToCanvas(screenPosition) : screenPosition;
    // The delta is measured from the last event made, so each call uses up the movement: a second
    // call at the same point gets a delta of zero.
    PointerEvent event{screenPosition, position, pressPosition, position - lastPosition};
    lastPosition = position;
    return event;
}

void UiInput::RefreshLayouts() const {
    // Rows added this frame must be clickable where they will be drawn.
    Canvas::RootCanvasesInDrawOrder(layoutCanvases);
    for (Canvas* canvas : layoutCanvases) {
        layoutGrids.clear();
        canvas->GameObject().AppendComponentsInChildren<GridLayout>(layoutGrids);
        for (GridLayout* grid : layoutGrids) {
            if (grid->IsActiveAndEnabled()) {
                grid->Layout();
            }
        }
    }
}

void UiInput::DropLostPress() {
    Widget* widget = pressed.Get();
    // An empty handle also lands here. pointerTaken stays set, so the pointer still counts as over
    // the UI until it is released, and a live drag target keeps its drag.
    if (pointerTaken && !Alive(widget)) {
        // Hidden, disabled or destroyed while held: the hold is over, with no click.
        if (widget != nullptr) {
            widget->HandlePointerCancel();
        }
        pressed = Handle<Widget>();
        eligibleForClick = false;
    }
    if (dragged.Get() != nullptr && !Alive(dragged.Get())) {
        dragged = Handle<Widget>();
    }
}

void UiInput::HandleDown(Vector2 screenPosition) {
    ClearPress();
    Hit hit = Raycast(screenPosition);
    Widget* handler = PressHandler(hit.widget);
    // Runs before the early return below, so a press outside the UI ends the edit too.
    if (InputField* field = focused.Get(); field != nullptr && handler != field) {
        field->EndEdit();
    }
    if (hit.widget == nullptr) {
        return;
    }
    pointerTaken = true;
    pressCanvas = Handle<Canvas>(hit.canvas);
    pressPosition = hit.canvas->ScreenToCanvas(screenPosition);
    lastPosition = pressPosition;
    PointerEvent event{screenPosition, pressPosition, pressPosition, {0, 0}};
    // For a non-interactable handler `pressed` stays empty although pointerTaken is set: the press
    // is used up and no widget hears of it.
    if (handler != nullptr && handler->Interactable()) {
        pressed = Handle<Widget>(handler);
        eligibleForClick = true;
        handler->HandlePointerDown(event);
    }
    Widget* dragHandler = DragHandler(hit.widget);
    dragged = Handle<Widget>(dragHandler);
    // A slider follows the pointer from the first pixel; a list waits for a real drag.
    dragging = dragHandler != nullptr && dragHandler == handler;
}

void UiInput::HandleMove(Vector2 screenPosition) {
    Widget* target = dragged.Get();
    if (!pointerTaken || target == nullptr) {
        return;
    }
    Canvas* canvas = pressCanvas.Get();
    Vector2 position = canvas != nullptr ? canvas->ScreenToCanvas(screenPosition) : screenPosition;
    if (position == lastPosition) {
        return;
    }
    if (!dragging && Vector2::Distance(position, pressPosition) >= kDragThreshold) {
        dragging = true;
        if (target != pressed.Get()) {
            // Scrolling a list across a button does not press that button.
            eligibleForClick = false;
        }
    }
    // Until the drag starts no event is made, so lastPosition stays at the press point. Three
    // moves of 4 pixels in one direction reach 12 and pass the threshold, and the first drag event
    // carries all 12.
    if (dragging) {
        target->HandleDrag(MakeEvent(screenPosition));
    }
}

void UiInput::HandleUp(Vector2 screenPosition) {
    if (!pointerTaken) {
        return;
    }
    if (Widget* widget = pressed.Get()) {
        PointerEvent event = MakeEvent(screenPosition);
        // Worked out before HandlePointerUp, whose handler may move or hide things. It compares
        // press handlers, so a release over a child that passes presses up to this widget still
        // counts.
        bool releasedOnIt = PressTargetAt(screenPosition) == widget;
        widget->HandlePointerUp(event);
        // Checked again here because HandlePointerUp may just have disabled the widget.
        if (eligibleForClick && releasedOnIt && Alive(widget) && widget->Interactable()) {
            widget->HandlePointerClick(event);
        }
    }
    ClearPress();
}

void UiInput::HandleTyping() {
    InputField* field = focused.Get();
    if (field == nullptr) {
        return;
    }
    if (Input::GetKeyDown(Key::Backspace)) {
        field->Backspace();
    }
    if (Input::GetKeyDown(Key::Return)) {
        field->EndEdit();
    }
}

void UiInput::HandleWheel(Vector2 screenPosition) {
    const float steps = Input::ScrollDelta();
    if (steps == 0) {
        return;
    }
    // The wheel scrolls the list under the pointer, whichever row or button of it is hit.
    Widget* hit = Raycast(screenPosition).widget;
    // A list that is not interactable is passed over, so a list around it can scroll instead.
    Widget* list = NearestHandler(hit, [](const Widget& w) {
        return w.Interactable() && dynamic_cast<const ScrollView*>(&w) != nullptr;
    });
    if (auto* view = dynamic_cast<ScrollView*>(list)) {
        // A wheel delta of 1 becomes -120 pixels, toward the top; with 600 scrollable pixels the
        // position drops by 0.2.
        view->ScrollBy(-steps * ScrollView::kPixelsPerWheelStep);
    }
}

void UiInput::ClearPress() {
    pressed = Handle<Widget>();
    dragged = Handle<Widget>();
    pressCanvas = Handle<Canvas>();
    pointerTaken = false;
    dragging = false;
    eligibleForClick = false;
}

void UiInput::BeforeFrame() {
    // The order matters: layouts settle before any raycast, and a lost press is dropped before new
    // input can act on it. Down, move and up can all run in one frame, so a quick tap is complete,
    // and the move on the release frame delivers the last stretch of a drag.
    RefreshLayouts();
    DropLostPress();
    Vector2 pointer = Input::PointerPosition();
    if (Input::GetPointerDown()) {
        HandleDown(pointer);
    }
    if (Input::GetPointer() || Input::GetPointerUp()) {
        HandleMove(pointer);
    }
    if (Input::GetPointerUp()) {
        HandleUp(pointer);
    }
    HandleTyping();
    HandleWheel(pointer);
    // Asked last, so it reflects what the handlers above have just shown or hidden.
    pointerOverUi = pointerTaken || Raycast(pointer).widget != nullptr;
}

}  // namespace Engine
