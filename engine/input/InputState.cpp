/*
 * Turns queued keyboard and pointer events into per-frame state. The queue methods just append;
 * BeginFrame clears the one-frame flags and passes each waiting event to Apply, which updates the
 * held, down and up flags that the getters read. Held flags and the pointer position carry over
 * from frame to frame.
 */
#include "engine/input/InputState.h"

#include <utility>

namespace Engine {

void InputState::QueueKeyDown(Key key) {
    queue.push_back({EventKind::KeyDown, key, {}});
}

void InputState::QueueKeyUp(Key key) {
    queue.push_back({EventKind::KeyUp, key, {}});
}

void InputState::QueuePointerDown(Vector2 screenPosition) {
    // Key::Count fills the unused key field; Apply does not read it for pointer or scroll events.
    queue.push_back({EventKind::PointerDown, Key::Count, screenPosition});
}

void InputState::QueuePointerMove(Vector2 screenPosition) {
    queue.push_back({EventKind::PointerMove, Key::Count, screenPosition});
}

void InputState::QueuePointerUp(Vector2 screenPosition) {
    queue.push_back({EventKind::PointerUp, Key::Count, screenPosition});
}

void InputState::QueueScroll(float steps) {
    // The wheel steps travel in the position's y, where Apply picks them up.
    queue.push_back({EventKind::Scroll, Key::Count, {0, steps}});
}

void InputState::BeginFrame() {
    keyDown.fill(false);
    keyUp.fill(false);
    pointerDown = false;
    pointerUp = false;
    scrollDelta = 0;
    // Swap so events queued by hooks during this frame wait for the next one; both lists keep capacity.
    std::swap(queue, applying);
    for (const QueuedEvent& event : applying) {
        Apply(event);
    }
    // Must be empty before the next swap makes it the queue, or these events would be applied
    // again.
    applying.clear();
}

void InputState::Apply(const QueuedEvent& event) {
    switch (event.kind) {
        case EventKind::KeyDown:
            // A repeated down for a held key is ignored, so it makes no second press. Down and up
            // in one batch leave both one-frame flags set and the key not held.
            if (Valid(event.key) && !keyHeld[Index(event.key)]) {
                keyHeld[Index(event.key)] = true;
                keyDown[Index(event.key)] = true;
            }
            break;
        case EventKind::KeyUp:
            // A release without a press before it reports nothing.
            if (Valid(event.key) && keyHeld[Index(event.key)]) {
                keyHeld[Index(event.key)] = false;
                keyUp[Index(event.key)] = true;
            }
            break;
        case EventKind::PointerDown:
            // The position is taken even if the pointer is already held and no new press is
            // reported.
            pointerPosition = event.position;
            if (!pointerHeld) {
                pointerHeld = true;
                pointerDown = true;
            }
            break;
        case EventKind::PointerMove:
            pointerPosition = event.position;
            break;
        case EventKind::PointerUp:
            pointerPosition = event.position;
            if (pointerHeld) {
                pointerHeld = false;
                pointerUp = true;
            }
            break;
        case EventKind::Scroll:
            // Steps of 1, 1 and -1 in one batch give 1.
            scrollDelta += event.position.y;
            break;
    }
}

}  // namespace Engine
