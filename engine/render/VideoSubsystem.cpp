/*
 * Starts SDL's video on construction and stops it on destruction, treating an unseen driver nobody
 * asked for as a failed start.
 */
#include "engine/render/VideoSubsystem.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/platform/Log.h"

namespace Engine {

VideoSubsystem::VideoSubsystem() : started(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (!started) {
        Log::Error(std::string("No display for the game window: ") + SDL_GetError());
        return;
    }
    if (OnlyAnInvisibleDriver()) {
        Log::Info(std::string("No display for the game window (only the ") + SDL_GetCurrentVideoDriver() +
                  " video driver answered)");
        // Balances the successful start; clearing started then keeps the destructor from stopping
        // video a second time.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        started = false;
    }
}

VideoSubsystem::~VideoSubsystem() {
    if (started) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool VideoSubsystem::OnlyAnInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) {
        return true;
    }
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") {
        return false;
    }
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver counts as a display; with the variable unset it
    // does not.
    return requested == nullptr || name != requested;
}

}  // namespace Engine
