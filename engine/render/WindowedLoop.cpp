#include "engine/render/WindowedLoop.h"

#include "engine/platform/FrameLoop.h"
#include "engine/render/FramePacer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowedGame.h"

namespace Engine {

// The pacer waits only after frames that ran; a minimised game already sleeps in its idle wait.
int RunWindowed(Runtime& runtime, const WindowOptions& options) {
    WindowedGame game(runtime, options);
    if (!game.IsOpen()) {
        return 1;
    }
    FramePacer pacer(options.maxFramesPerSecond);
    RunFrameLoop([&game, &pacer] {
        const int before = game.FramesRun();
        if (!game.Frame()) {
            return false;
        }
        if (game.FramesRun() > before) {
            pacer.WaitForNextFrame();
        }
        return true;
    });
    game.Finish();
    return 0;
}

bool SaveScreenshot(Runtime& runtime, const std::filesystem::path& file, int width, int height) {
    return Screenshot::Save(runtime, file, width, height);
}

}  // namespace Engine
