#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

namespace Engine {

// The current runtime's keyboard and pointer (mouse = finger). Screen positions are pixels, y down.
class Input {
  public:
    // Went down this frame / is held / went up this frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    // Went down this frame, and nobody else asking this frame sees it: for a key that one thing should
    // answer, such as the back key closing only the topmost dialog or panel.
    static bool TakeKeyDown(Key key);

    static Vector2 PointerPosition();
    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    static int TouchCount();
    // Mouse wheel steps this frame: positive away from the player (a list moves towards its top).
    static float ScrollDelta();

    // Feeding, used by the window and by tests; takes effect at the next frame's input step.
    static void QueueKeyDown(Key key);
    static void QueueKeyUp(Key key);
    static void QueuePointerDown(Vector2 screenPosition);
    static void QueuePointerMove(Vector2 screenPosition);
    static void QueuePointerUp(Vector2 screenPosition);
    static void QueueScroll(float steps);
};

}  // namespace Engine
