#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// Tells the game how big its screen is: the application's screen size (which canvases scale to) and
// the main camera's (which turns taps into world points), so drawing and taps agree. A scoped binding
// puts the previous sizes back when it ends (a screenshot of another size in the middle of a run).
class ScreenBinding {
  public:
    // Binds the screen for good (the window, after every resize).
    static void Apply(Vector2 pixels);

    explicit ScreenBinding(Vector2 pixels);
    ~ScreenBinding();
    ScreenBinding(const ScreenBinding&) = delete;
    ScreenBinding& operator=(const ScreenBinding&) = delete;

  private:
    int previousWidth;
    int previousHeight;
    Vector2 previousCamera;
    bool hadCamera;
};

}  // namespace Engine
