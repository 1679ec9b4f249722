#pragma once

union SDL_Event;
struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

// Something drawn over the game in the window, such as the developers' panel. It sees every window event
// before the game and may keep it, and it draws after the game's frame, just before the frame is shown.
class WindowOverlay {
  public:
    virtual ~WindowOverlay() = default;

    // The window opened / is about to close.
    virtual void Attach(SDL_Window* window, SDL_Renderer* renderer) = 0;
    virtual void Detach() = 0;
    // True when the overlay used the event and the game must not see it.
    virtual bool HandleEvent(const SDL_Event& event) = 0;
    virtual void Draw() = 0;
};

}  // namespace Engine
