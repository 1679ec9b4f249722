#pragma once

namespace Engine {

// The time of one runtime, advanced once per frame. Scaled and unscaled totals are kept in double
// precision so long sessions do not lose small frame times.
struct TimeState {
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double clockStart = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace Engine
