#include "engine/render/WindowedLoop.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/ui/UiInput.h"

namespace Engine {

namespace {

// Video for the length of one windowed run.
class VideoSubsystem {
  public:
    VideoSubsystem() : started(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        if (!started) {
            Log::Error(std::string("No display for the game window: ") + SDL_GetError());
            return;
        }
        if (OnlyAnInvisibleDriver()) {
            Log::Info(std::string("No display for the game window (only the ") + SDL_GetCurrentVideoDriver() +
                      " video driver answered)");
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            started = false;
        }
    }
    ~VideoSubsystem() {
        if (started) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    bool Started() const { return started; }

  private:
    // With no display SDL falls back to drivers that draw nowhere; a window there would run unseen for
    // ever. They count as a display only when asked for by name (tests, screenshots).
    static bool OnlyAnInvisibleDriver() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver == nullptr) {
            return true;
        }
        const std::string name = driver;
        if (name != "offscreen" && name != "dummy") {
            return false;
        }
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        return requested == nullptr || name != requested;
    }

    bool started;
};

// A window the player closed is the game quitting; an ended test run is not.
// A minimised game is away, as a phone app in the background is: it runs no frames (the machine stops and
// earns nothing live) until it is restored, when the resume credits the time away as idle income. Only
// frames that ran count towards maxFrames.
void RunFrames(Runtime& runtime, Window& window, int maxFrames, double maxFramesPerSecond) {
    FramePacer pacer(maxFramesPerSecond);
    int frames = 0;
    while (maxFrames <= 0 || frames < maxFrames) {
        window.PumpEvents(runtime);
        if (runtime.QuitRequested()) {
            break;
        }
        if (window.Minimised()) {
            SDL_WaitEventTimeout(nullptr, 100);  // sleep until something happens to the window
            continue;
        }
        runtime.Tick();
        ++frames;
        pacer.WaitForNextFrame();
    }
}

}  // namespace

int RunWindowed(Runtime& runtime, const WindowOptions& options) {
    VideoSubsystem video;
    if (!video.Started()) {
        return 1;
    }
    Window window(options);
    if (!window.IsOpen()) {
        return 1;
    }
    std::unique_ptr<UiInput> ownInput;
    if (UiInput::Current() == nullptr) {
        ownInput = std::make_unique<UiInput>(runtime);
    }
    Renderer renderer(window.Renderer());
    runtime.AddSystem(&renderer);
    AudioSystem audio(runtime);
    runtime.UseRealClock();
    SDL_StartTextInput();
    RunFrames(runtime, window, options.maxFrames, options.maxFramesPerSecond);
    SDL_StopTextInput();
    if (runtime.QuitRequested()) {
        runtime.SendApplicationQuit();
    }
    runtime.RemoveSystem(&renderer);
    return 0;
}

bool SaveScreenshot(Runtime& runtime, const std::filesystem::path& file, int width, int height) {
    return Screenshot::Save(runtime, file, width, height);
}

}  // namespace Engine
