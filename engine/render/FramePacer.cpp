#include "engine/render/FramePacer.h"

#include <SDL2/SDL.h>

namespace Engine {

namespace {

double SecondsBetween(uint64_t from, uint64_t to) {
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

FramePacer::FramePacer(double framesPerSecond) : period(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0) {}

void FramePacer::WaitForNextFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    if (period > 0 && lastFrame != 0) {
        const double remaining = period - SecondsBetween(lastFrame, now);
        // Whole milliseconds only: a frame a millisecond early is not seen, a spinning core is.
        if (remaining >= 0.001) {
            SDL_Delay(static_cast<Uint32>(remaining * 1000));
            const uint64_t woke = SDL_GetPerformanceCounter();
            slept += SecondsBetween(now, woke);
            now = woke;
        }
    }
    lastFrame = now;
}

}  // namespace Engine
