#include "engine/platform/FrameLoop.h"

#include <emscripten/emscripten.h>

namespace Engine {

namespace {

void RunOneFrame(void* held) {
    auto& frame = *static_cast<std::function<bool()>*>(held);
    if (!frame()) {
        emscripten_cancel_main_loop();
    }
}

}  // namespace

// The page's animation callback drives the frames; the frame function stays on the heap for the page's
// life. The game starts from a callback of the page (the saves read back), not from main, so the call
// returns instead of unwinding the caller's stack.
void RunFrameLoop(std::function<bool()> frame) {
    auto* held = new std::function<bool()>(std::move(frame));
    emscripten_set_main_loop_arg(RunOneFrame, held, 0, 0);
}

void IdleWhileAway() {}

}  // namespace Engine
