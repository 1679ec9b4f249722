#pragma once

#include <SDL2/SDL_events.h>

#include "engine/core/Vector2.h"
#include "engine/render/WindowOptions.h"

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

class WindowOverlay;

class Runtime;

// The desktop window: a resizable, high-DPI-aware SDL window with a renderer (hardware when there is
// one, else software). It turns SDL's events into the game's input: the mouse and the first finger are
// the pointer (down, move, up, in the renderer's pixels), keys go to Input, typed text to the focused
// field; minimising pauses the application and restoring resumes it; closing asks the runtime to quit.
// SDL's video must be started before one is made.
class Window {
  public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when the window or its renderer could not be made (the log says why).
    bool IsOpen() const { return renderer != nullptr; }
    SDL_Renderer* Renderer() const { return renderer; }
    SDL_Window* Handle() const { return window; }

    // Drawable size in pixels (larger than the window's points on a high-DPI screen).
    Vector2 PixelSize() const;
    // Tells the game the drawable size (canvases, camera); done at start and after every resize.
    void SyncScreenSize();

    // Handles every waiting SDL event.
    void PumpEvents(Runtime& runtime);
    void HandleEvent(const SDL_Event& event, Runtime& runtime);

    bool Minimised() const { return minimised; }

    // Events go to the overlay first; those it keeps never reach the game. Not owned; null for none.
    void SetOverlay(WindowOverlay* value) { overlay = value; }

  private:
    Vector2 ToPixels(int x, int y) const;
    void HandleWindowEvent(const SDL_WindowEvent& event, Runtime& runtime);
    void HandleFinger(const SDL_TouchFingerEvent& event);
    void SetMinimised(bool value, Runtime& runtime);

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    WindowOverlay* overlay = nullptr;
    bool minimised = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;
};

}  // namespace Engine
