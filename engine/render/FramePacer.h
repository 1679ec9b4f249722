#pragma once

#include <cstdint>

namespace Engine {

// Keeps a window from drawing faster than the display needs: after each frame it sleeps until the next
// frame is due, so a renderer without working vsync (a software renderer, a virtual display) does not
// burn a whole core redrawing the same machine. A frame that ran late starts the next at once and does
// not try to catch up.
class FramePacer {
  public:
    // `framesPerSecond` <= 0 never waits.
    explicit FramePacer(double framesPerSecond);

    // Sleeps until one frame period has passed since the previous call returned.
    void WaitForNextFrame();

    // Seconds slept in all, for the CPU figures of the window.
    double SecondsSlept() const { return slept; }

  private:
    double period;
    uint64_t lastFrame = 0;
    double slept = 0;
};

}  // namespace Engine
