#pragma once

#include <array>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/Key.h"

namespace Engine {

// The keyboard and pointer of one runtime. Events are queued as they arrive (window, tests) and take
// effect together at the next frame's input step, so "went down this frame" lasts exactly one frame.
class InputState {
  public:
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    void QueuePointerDown(Vector2 screenPosition);
    void QueuePointerMove(Vector2 screenPosition);
    void QueuePointerUp(Vector2 screenPosition);
    // Mouse wheel steps: positive away from the player (scrolls a list up), negative towards.
    void QueueScroll(float steps);

    // The frame's input step: clears last frame's downs and ups, then applies the queue in order.
    void BeginFrame();

    bool GetKeyDown(Key key) const { return Valid(key) && keyDown[Index(key)]; }
    // As GetKeyDown, and the press is used up: later askers this frame see no press.
    bool TakeKeyDown(Key key) {
        const bool down = GetKeyDown(key);
        if (down) {
            keyDown[Index(key)] = false;
        }
        return down;
    }
    bool GetKey(Key key) const { return Valid(key) && keyHeld[Index(key)]; }
    bool GetKeyUp(Key key) const { return Valid(key) && keyUp[Index(key)]; }

    Vector2 PointerPosition() const { return pointerPosition; }
    bool GetPointerDown() const { return pointerDown; }
    bool GetPointer() const { return pointerHeld; }
    bool GetPointerUp() const { return pointerUp; }
    int TouchCount() const { return pointerHeld ? 1 : 0; }
    // Wheel steps of this frame, summed.
    float ScrollDelta() const { return scrollDelta; }

  private:
    enum class EventKind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, Scroll };
    struct QueuedEvent {
        EventKind kind;
        Key key;
        Vector2 position;
    };

    static bool Valid(Key key) { return static_cast<int>(key) >= 0 && static_cast<int>(key) < KeyCount; }
    static int Index(Key key) { return static_cast<int>(key); }
    void Apply(const QueuedEvent& event);

    std::array<bool, KeyCount> keyHeld{};
    std::array<bool, KeyCount> keyDown{};
    std::array<bool, KeyCount> keyUp{};
    Vector2 pointerPosition;
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    float scrollDelta = 0;
    std::vector<QueuedEvent> queue;
    std::vector<QueuedEvent> applying;
};

}  // namespace Engine
