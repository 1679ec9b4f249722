/*
 * Gives static access to the current runtime's InputState and keeps no input of its own. The queue
 * calls append events there, and the queries read what its last BeginFrame applied. A key queued
 * now therefore does not show in GetKeyDown until the next input step.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
InputState& State() {
    return Runtime::Current().InputState();
}
}  // namespace

bool Input::GetKeyDown(Key key) {
    return State().GetKeyDown(key);
}
bool Input::TakeKeyDown(Key key) {
    // Unlike the other queries this changes state: a later GetKeyDown for the key is false this
    // frame, while GetKey still reports it held.
    return State().TakeKeyDown(key);
}
bool Input::GetKey(Key key) {
    return State().GetKey(key);
}
bool Input::GetKeyUp(Key key) {
    return State().GetKeyUp(key);
}

Vector2 Input::PointerPosition() {
    return State().PointerPosition();
}
bool Input::GetPointerDown() {
    return State().GetPointerDown();
}
bool Input::GetPointer() {
    return State().GetPointer();
}
bool Input::GetPointerUp() {
    return State().GetPointerUp();
}
int Input::TouchCount() {
    // At most 1, since a single pointer is tracked.
    return State().TouchCount();
}
float Input::ScrollDelta() {
    return State().ScrollDelta();
}

void Input::QueueKeyDown(Key key) {
    State().QueueKeyDown(key);
}
void Input::QueueKeyUp(Key key) {
    State().QueueKeyUp(key);
}
void Input::QueuePointerDown(Vector2 screenPosition) {
    State().QueuePointerDown(screenPosition);
}
void Input::QueuePointerMove(Vector2 screenPosition) {
    State().QueuePointerMove(screenPosition);
}
void Input::QueuePointerUp(Vector2 screenPosition) {
    State().QueuePointerUp(screenPosition);
}
void Input::QueueScroll(float steps) {
    // Several calls before one input step add up.
    State().QueueScroll(steps);
}

}  // namespace Engine
