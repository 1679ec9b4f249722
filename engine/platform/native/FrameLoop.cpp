/*
 * Runs frames on the calling thread until one returns false.
 */
#include "engine/platform/FrameLoop.h"

#include <SDL2/SDL_events.h>

namespace Engine {

void RunFrameLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

void IdleWhileAway() {
    // The null event pointer leaves an arriving event in the queue; the wait ends after 100 ms at
    // the latest.
    SDL_WaitEventTimeout(nullptr, 100);
}

}  // namespace Engine
