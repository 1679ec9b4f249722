#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// What a widget learns about the pointer when UiInput hands it an event. Positions are in canvas
// reference pixels of the widget's canvas (x right, y down from the canvas's top-left).
struct PointerEvent {
    Vector2 screenPosition;
    Vector2 position;       // where the pointer is now
    Vector2 pressPosition;  // where it went down
    Vector2 delta;          // movement since the last event of this press
};

}  // namespace Engine
