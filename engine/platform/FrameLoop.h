#pragma once

#include <functional>

namespace Engine {

// Runs frame() once per displayed frame until it returns false. On a desktop the caller loops and the
// call returns when the frames end. In the browser the page calls frame() from its animation callback
// and this call returns at once, before the first frame: everything frame() touches must live on the heap.
void RunFrameLoop(std::function<bool()> frame);

// Called instead of a frame while the game is away (minimised): a desktop sleeps until something
// happens to the window; the browser has already stopped calling frames, so it returns at once.
void IdleWhileAway();

}  // namespace Engine
