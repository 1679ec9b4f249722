#include "engine/render/WindowedGame.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameLoop.h"
#include "engine/render/Renderer.h"
#include "engine/render/VideoSubsystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowOverlay.h"
#include "engine/ui/UiInput.h"

namespace Engine {

WindowedGame::WindowedGame(Runtime& runtime, const WindowOptions& options)
    : runtime(runtime), maxFrames(options.maxFrames), video(std::make_unique<VideoSubsystem>()) {
    if (!video->Started()) {
        return;
    }
    window = std::make_unique<Window>(options);
    if (!window->IsOpen()) {
        window.reset();
        return;
    }
    if (UiInput::Current() == nullptr) {
        ownInput = std::make_unique<UiInput>(runtime);
    }
    renderer = std::make_unique<Renderer>(window->Renderer());
    runtime.AddSystem(renderer.get());
    audio = std::make_unique<AudioSystem>(runtime);
    if (options.overlay != nullptr) {
        overlay = options.overlay;
        overlay->Attach(window->Handle(), window->Renderer());
        window->SetOverlay(overlay);
        renderer->SetOverlay(overlay);
    }
    runtime.UseRealClock();
    SDL_StartTextInput();
}

WindowedGame::~WindowedGame() {
    if (renderer) {
        SDL_StopTextInput();
        runtime.RemoveSystem(renderer.get());
    }
    if (overlay != nullptr) {
        overlay->Detach();
    }
}

bool WindowedGame::IsOpen() const {
    return window != nullptr;
}

// A minimised game is away, as a phone app in the background is: it runs no frames (the machine stops and
// earns nothing live) until it is restored, when the resume credits the time away as idle income. Only
// frames that ran count towards maxFrames.
bool WindowedGame::Frame() {
    if (maxFrames > 0 && frames >= maxFrames) {
        return false;
    }
    window->PumpEvents(runtime);
    if (runtime.QuitRequested()) {
        return false;
    }
    if (window->Minimised()) {
        IdleWhileAway();
        return true;
    }
    runtime.Tick();
    ++frames;
    return true;
}

// A window the player closed is the game quitting; an ended test run is not.
void WindowedGame::Finish() {
    if (finished) {
        return;
    }
    finished = true;
    if (runtime.QuitRequested()) {
        runtime.SendApplicationQuit();
    }
}

}  // namespace Engine
