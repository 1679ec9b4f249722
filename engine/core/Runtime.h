#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/TimeState.h"
#include "engine/input/InputState.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"

namespace Engine {

// One running game: its scenes, clock, time, input, routines and engine systems. Exactly one exists
// at a time (tests make a fresh one per test); destroying it destroys every scene cleanly, with
// OnDisable and OnDestroy delivered. Headless by default: a FakeClock advanced by a fixed frame time.
//
// One Tick() is one frame:
//   1. input advanced (keys down this frame, pointer), systems' BeforeFrame();
//   2. the fixed steps scaled time owes (0.02 s each, at most MaxFixedStepsPerFrame): components'
//      FixedUpdate, then systems' FixedStep(0.02);
//   3. Start (once) then Update of every active and enabled component;
//   4. routines that are due, in the order they became due;
//   5. deferred and delayed destroys, then a pending scene load;
//   6. systems' AfterFrame(), then Render().
class Runtime {
  public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that exists now; asserts when there is none.
    static Runtime& Current();
    static bool Exists();

    Engine::SceneManager& SceneManager() { return *sceneManager; }
    RoutineScheduler& Routines() { return *routines; }
    TimeState& Timing() { return time; }
    Engine::InputState& InputState() { return *input; }

    // The clock time is read from. Headless runs use a FakeClock that Tick advances by the frame time.
    Clock& GetClock() { return *clock; }
    // The fake clock, or nullptr after UseRealClock().
    FakeClock* GetFakeClock() { return fakeClock; }
    // Switches to the steady wall clock (windowed game); frame times then come from it.
    void UseRealClock();

    // Seconds one headless frame advances the fake clock (default 1/60).
    void SetFrameTime(float seconds);
    float FrameTime() const { return frameTime; }
    // Bounds catch-up after a long frame; owed time beyond this is dropped instead of stalling.
    void SetMaxFixedStepsPerFrame(int steps);
    int MaxFixedStepsPerFrame() const { return maxFixedSteps; }

    // Systems are not owned; remove one before it is destroyed.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    void Tick();
    void RunFrames(int frames);
    // Ticks until `seconds` of unscaled time have passed on the clock.
    void RunFor(float seconds);

    // Delivered at once to every active and enabled component.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

  private:
    void AdvanceTime();
    void RunFixedSteps();
    void RunUpdates();
    void RunAfterFrame();
    const std::vector<EngineSystem*>& SystemsSnapshot();
    // The components a walk for `hook` visits, rebuilt only when the membership moved since last time.
    const std::vector<Handle<Component>>& FrameWalk(FrameHook hook);

    static Runtime* current;

    std::unique_ptr<Clock> clock;
    FakeClock* fakeClock = nullptr;
    double lastClockReading = 0;
    float frameTime = 1.0f / 60.0f;
    int maxFixedSteps = 8;
    double fixedAccumulator = 0;
    TimeState time;
    std::unique_ptr<Engine::InputState> input;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<Engine::SceneManager> sceneManager;
    std::vector<EngineSystem*> systems;
    std::vector<EngineSystem*> systemsSnapshot;
    // Kept between frames: the scene's membership rarely changes, so most frames reuse the list.
    std::vector<Handle<Component>> fixedUpdateWalk;
    std::vector<Handle<Component>> updateWalk;
    std::uint64_t fixedUpdateWalkVersion = ~std::uint64_t{0};
    std::uint64_t updateWalkVersion = ~std::uint64_t{0};
    bool quitRequested = false;
};

}  // namespace Engine
