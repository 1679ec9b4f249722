/*
 * Draws one frame through a temporary software renderer into a memory surface and saves that as a
 * PNG. Objects are released in reverse order of creation, since each one draws through or into the
 * one made before it.
 */
#include "engine/render/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenBinding.h"

namespace Engine {

bool Screenshot::Save(Runtime& runtime, const std::filesystem::path& file, int width, int height) {
    (void)runtime;  // the renderer draws the current runtime's active scene
    // Checked before anything is allocated, so a refused size leaves nothing to free.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Screenshot size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not possible; give a width and height between 1 and " + std::to_string(kMaxSide));
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Screenshot surface could not be made: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    bool saved = false;
    if (software == nullptr) {
        Log::Error(std::string("Screenshot renderer could not be made: ") + SDL_GetError());
    } else {
        {
            // The inner scope ends the engine renderer before the SDL renderer it draws with is
            // destroyed, and also restores the previous screen size, even when saving fails.
            ScreenBinding screen({static_cast<float>(width), static_cast<float>(height)});
            Renderer renderer(software);
            renderer.DrawFrame();
            // SDL may queue draw commands; presenting carries them out, so the surface holds the
            // picture before it is written.
            SDL_RenderPresent(software);
            saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
            if (!saved) {
                Log::Error("Screenshot could not be written to " + file.string() + ": " + IMG_GetError());
            }
        }
        SDL_DestroyRenderer(software);
    }
    SDL_FreeSurface(surface);
    if (saved) {
        Log::Info("Screenshot written to " + file.string());
    }
    return saved;
}

}  // namespace Engine
