#pragma once

namespace Engine {

// SDL's video for the length of one windowed run. With no display SDL falls back to drivers that draw
// nowhere; a window there would run unseen for ever, so they count as a display only when asked for by
// name (tests, screenshots).
class VideoSubsystem {
  public:
    VideoSubsystem();
    ~VideoSubsystem();
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;

    bool Started() const { return started; }

  private:
    static bool OnlyAnInvisibleDriver();

    bool started;
};

}  // namespace Engine
