#pragma once

#include <string>

namespace Engine {

class WindowOverlay;

// How the desktop window opens.
struct WindowOptions {
    std::string title = "Gravelmoor";
    // Window size in screen points; a portrait phone at half its pixels by default.
    int width = 540;
    int height = 960;
    // Wait for the display between frames (smooth and light on the CPU).
    bool vsync = true;
    // At most this many frames a second, whether or not vsync works (0: as fast as possible).
    double maxFramesPerSecond = 60;
    // Stop after this many frames; 0 runs until the window is closed (tests and smoke runs set it).
    int maxFrames = 0;
    // Drawn over the game and first to see its events (the developers' panel); not owned, may be null.
    WindowOverlay* overlay = nullptr;
};

}  // namespace Engine
