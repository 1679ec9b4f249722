/*
 * Answers time queries from the current runtime's TimeState, looked up afresh for each one, so no
 * copy of the time is held here; the fixed step is a constant and needs no runtime.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine::Time {

namespace {
TimeState& State() {
    return Runtime::Current().Timing();
}
}  // namespace

float DeltaTime() {
    const TimeState& state = State();
    return state.inFixedStep ? TimeState::fixedDeltaTime : state.deltaTime;
}

float UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}

float Time() {
    return static_cast<float>(State().time);
}

float UnscaledTime() {
    return static_cast<float>(State().unscaledTime);
}

double RealtimeSinceStartup() {
    return State().realtimeSinceStartup;
}

float TimeScale() {
    return State().timeScale;
}

void SetTimeScale(float scale) {
    // A negative scale becomes 0. So does NaN, because std::max returns its first argument when
    // the comparison is false.
    State().timeScale = std::max(0.0f, scale);
}

float FixedDeltaTime() {
    return TimeState::fixedDeltaTime;
}

int FrameCount() {
    return State().frameCount;
}

}  // namespace Engine::Time
