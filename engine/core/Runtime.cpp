#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// A fixed step is owed when the accumulator is this close to a whole step, so frame times that are not
// exact binary fractions (1/60 s, 0.02 s as float) still give 50 steps per second.
constexpr double stepTolerance = 1e-5;
// A real-clock frame longer than this (a debugger stop, a dragged window) counts as this long.
constexpr double maxRealFrameSeconds = 0.25;
}  // namespace

Runtime* Runtime::current = nullptr;

Runtime::Runtime() {
    ENGINE_ASSERT(current == nullptr,
                  "A second Engine::Runtime was created while one exists. Destroy the first one before "
                  "making another.");
    current = this;
    auto fake = std::make_unique<Engine::FakeClock>();
    fakeClock = fake.get();
    clock = std::move(fake);
    lastClockReading = clock->Now();
    time.clockStart = lastClockReading;
    input = std::make_unique<Engine::InputState>();
    routines = std::make_unique<RoutineScheduler>(time);
    sceneManager = std::make_unique<Engine::SceneManager>();
    sceneManager->SetSceneUnloadedListener([this](Scene& scene) {
        for (EngineSystem* system : SystemsSnapshot()) {
            system->OnSceneUnloaded(scene);
        }
    });
}

Runtime::~Runtime() {
    // Components' OnDestroy may still ask for the runtime, so it stays current until the scenes are gone.
    sceneManager->DestroyEverything();
    sceneManager.reset();
    routines.reset();
    current = nullptr;
}

Runtime& Runtime::Current() {
    ENGINE_ASSERT(current != nullptr,
                  "No Engine::Runtime exists. Create one (tests: one per test) before using the engine.");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

void Runtime::UseRealClock() {
    clock = std::make_unique<RealClock>();
    fakeClock = nullptr;
    lastClockReading = clock->Now();
    time.clockStart = lastClockReading - time.realtimeSinceStartup;
}

void Runtime::SetFrameTime(float seconds) {
    ENGINE_ASSERT(seconds > 0, "Runtime::SetFrameTime needs a positive number of seconds.");
    frameTime = seconds;
}

void Runtime::SetMaxFixedStepsPerFrame(int steps) {
    ENGINE_ASSERT(steps > 0, "Runtime::SetMaxFixedStepsPerFrame needs at least one step.");
    maxFixedSteps = steps;
}

void Runtime::AddSystem(EngineSystem* system) {
    ENGINE_ASSERT(system != nullptr, "Runtime::AddSystem was given no system.");
    if (std::find(systems.begin(), systems.end(), system) != systems.end()) {
        return;
    }
    auto position = std::upper_bound(
        systems.begin(), systems.end(), system,
        [](const EngineSystem* a, const EngineSystem* b) { return a->Order() < b->Order(); });
    systems.insert(position, system);
}

void Runtime::RemoveSystem(EngineSystem* system) {
    std::erase(systems, system);
}

const std::vector<EngineSystem*>& Runtime::SystemsSnapshot() {
    // A system may add or remove systems from its hook; it then works on this frame's list.
    systemsSnapshot.assign(systems.begin(), systems.end());
    return systemsSnapshot;
}

const std::vector<Handle<Component>>& Runtime::FrameWalk(FrameHook hook) {
    bool fixed = hook == FrameHook::FixedUpdate;
    std::vector<Handle<Component>>& walk = fixed ? fixedUpdateWalk : updateWalk;
    std::uint64_t& builtAt = fixed ? fixedUpdateWalkVersion : updateWalkVersion;
    // Hooks that change the membership during the walk do not touch this list; the next walk rebuilds.
    if (builtAt != sceneManager->FrameMembershipVersion()) {
        sceneManager->SnapshotFrameComponents(walk, hook);
        builtAt = sceneManager->FrameMembershipVersion();
    }
    return walk;
}

void Runtime::AdvanceTime() {
    if (fakeClock != nullptr) {
        fakeClock->Advance(frameTime);
    }
    double now = clock->Now();
    double elapsed = std::max(0.0, now - lastClockReading);
    if (fakeClock == nullptr) {
        elapsed = std::min(elapsed, maxRealFrameSeconds);
    }
    lastClockReading = now;

    time.frameCount += 1;
    time.unscaledDeltaTime = static_cast<float>(elapsed);
    time.unscaledTime += elapsed;
    time.realtimeSinceStartup = now - time.clockStart;
    double scaled = elapsed * static_cast<double>(time.timeScale);
    time.deltaTime = static_cast<float>(scaled);
    time.time += scaled;
    fixedAccumulator += scaled;
}

void Runtime::RunFixedSteps() {
    constexpr double step = TimeState::fixedDeltaTime;
    int steps = 0;
    while (fixedAccumulator + stepTolerance >= step && steps < maxFixedSteps) {
        fixedAccumulator -= step;
        ++steps;
        time.inFixedStep = true;
        for (const auto& handle : FrameWalk(FrameHook::FixedUpdate)) {
            if (Component* component = handle.Get();
                component != nullptr && component->ShouldRunFrameHooks()) {
                component->RunStartIfNeeded();
                component->RunFixedUpdate();
            }
        }
        for (EngineSystem* system : SystemsSnapshot()) {
            system->FixedStep(TimeState::fixedDeltaTime);
        }
        time.inFixedStep = false;
    }
    // Catch-up is bounded: after a stall the owed time is dropped rather than replayed over many frames.
    if (steps == maxFixedSteps) {
        fixedAccumulator = std::min(fixedAccumulator, step);
    }
}

void Runtime::RunUpdates() {
    const std::vector<Handle<Component>>& walk = FrameWalk(FrameHook::Update);
    for (const auto& handle : walk) {
        if (Component* component = handle.Get(); component != nullptr && component->ShouldRunFrameHooks()) {
            component->RunStartIfNeeded();
        }
    }
    for (const auto& handle : walk) {
        if (Component* component = handle.Get(); component != nullptr && component->ShouldRunFrameHooks()) {
            component->RunUpdate();
        }
    }
}

void Runtime::Tick() {
    AdvanceTime();
    input->BeginFrame();
    for (EngineSystem* system : SystemsSnapshot()) {
        system->BeforeFrame();
    }
    RunFixedSteps();
    RunUpdates();
    routines->RunDue();
    sceneManager->ProcessEndOfFrame(time.time);
    for (EngineSystem* system : SystemsSnapshot()) {
        system->AfterFrame();
    }
    for (EngineSystem* system : SystemsSnapshot()) {
        system->Render();
    }
}

void Runtime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Tick();
    }
}

void Runtime::RunFor(float seconds) {
    double target = time.unscaledTime + static_cast<double>(seconds);
    while (time.unscaledTime + stepTolerance < target) {
        Tick();
    }
}

void Runtime::SendApplicationPause(bool paused) {
    // Its own list: this may be called from inside a frame, while the frame's list is being walked.
    std::vector<Handle<Component>> targets;
    sceneManager->SnapshotLiveComponents(targets);
    for (const auto& handle : targets) {
        if (Component* component = handle.Get()) {
            component->DispatchApplicationPause(paused);
        }
    }
}

void Runtime::SendApplicationQuit() {
    std::vector<Handle<Component>> targets;
    sceneManager->SnapshotLiveComponents(targets);
    for (const auto& handle : targets) {
        if (Component* component = handle.Get()) {
            component->DispatchApplicationQuit();
        }
    }
}

}  // namespace Engine
