#pragma once

#include <memory>

#include "engine/render/WindowOptions.h"

namespace Engine {

class AudioSystem;
class Renderer;
class Runtime;
class UiInput;
class VideoSubsystem;
class Window;
class WindowOverlay;

// The game on a screen for the length of one run: the video subsystem, the window, the renderer, the
// audio and, when the runtime has none, the UI input, all added to the runtime on the real clock.
// RunWindowed drives it in a loop; the browser keeps one on the heap and calls Frame() from the page.
class WindowedGame {
  public:
    WindowedGame(Runtime& runtime, const WindowOptions& options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // False when no window could be opened (no display); nothing else may be called then.
    bool IsOpen() const;
    // One frame: the window's events, then the runtime's tick. False once the run is over (the window
    // was closed, the game asked to quit, or maxFrames frames have run).
    bool Frame();
    // Delivers the quit when the player closed the window; called once after the last frame.
    void Finish();

    // Frames that ran (a minimised game's idle calls are not frames).
    int FramesRun() const { return frames; }
    Runtime& GameRuntime() { return runtime; }
    Window& GameWindow() { return *window; }

  private:
    Runtime& runtime;
    int maxFrames;
    int frames = 0;
    bool finished = false;
    std::unique_ptr<VideoSubsystem> video;
    std::unique_ptr<Window> window;
    std::unique_ptr<UiInput> ownInput;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<AudioSystem> audio;
    WindowOverlay* overlay = nullptr;
};

}  // namespace Engine
