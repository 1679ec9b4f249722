#pragma once

namespace Engine::Time {

// Seconds of game time this frame (scaled by the time scale); during a fixed step, FixedDeltaTime().
float DeltaTime();
// Seconds of real time this frame, ignoring the time scale.
float UnscaledDeltaTime();
// Scaled seconds since the runtime started.
float Time();
// Unscaled seconds since the runtime started.
float UnscaledTime();
// Seconds of the runtime's clock since it started, in double precision.
double RealtimeSinceStartup();
// 1 is normal speed; 0 freezes scaled time, scaled waits and physics.
float TimeScale();
void SetTimeScale(float scale);
// The fixed physics step: 0.02 s.
float FixedDeltaTime();
// Frames begun since the runtime started: 1 during the first frame.
int FrameCount();

}  // namespace Engine::Time
