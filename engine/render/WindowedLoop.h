#pragma once

#include <filesystem>

#include "engine/render/WindowOptions.h"

namespace Engine {

class Runtime;

// The two ways the app shows the game on a screen.
//
// RunWindowed opens the window and runs the runtime's frames on the real clock until the window is
// closed, the game asks to quit, or options.maxFrames frames have run. It adds the renderer and the audio
// system for the run (and a UiInput when the runtime has none), so the caller only builds the runtime,
// its physics and its scenes. When the window closes, OnApplicationQuit is delivered once before it
// returns. Returns 0, or 1 when no window could be opened (no display).
int RunWindowed(Runtime& runtime, const WindowOptions& options = {});

// Writes one frame of the game as it stands to a PNG of width x height pixels, without a display.
// True when the file was written.
bool SaveScreenshot(Runtime& runtime, const std::filesystem::path& file, int width, int height);

}  // namespace Engine
