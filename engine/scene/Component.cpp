#include "engine/scene/Component.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// A hook that throws must not take the frame down with it: log and go on with the next component.
template <class Call>
void Guarded(const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception in ") + hook);
        Log::Exception(error);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook);
    }
}

}  // namespace

Component::~Component() {
    // Normally ended by the destroy hooks already; this catches a component freed some other way.
    StopAllRoutines();
}

Engine::Transform& Component::Transform() const {
    return owner->Transform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    RefreshEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy() && !destroying;
}

bool Component::IsDestroyed() const {
    return destroyPending || destroying || (owner && owner->IsDestroyed());
}

void Component::RefreshEnabledState() {
    bool shouldBeLive = IsActiveAndEnabled();
    if (shouldBeLive == live) {
        return;
    }
    live = shouldBeLive;
    NoteFrameHookState();
    if (live) {
        // Only joining needs a new walk list: one that leaves is skipped by the walk's own check until
        // the list is next rebuilt, so pooled ore going back to its pool costs no rebuild. Nor does one
        // that joins with both hooks known empty (pooled ore coming back into play): no walk takes it.
        if (WantsFrameHook(FrameHook::Update) || WantsFrameHook(FrameHook::FixedUpdate)) {
            NoteFrameMembershipChanged();
        }
        Guarded("OnEnable", [this] { OnEnable(); });
    } else {
        Guarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Update() {
    NoteEmptyHook(emptyUpdate);
}

void Component::FixedUpdate() {
    NoteEmptyHook(emptyFixedUpdate);
}

void Component::NoteEmptyHook(bool& emptyFlag) {
    if (!emptyFlag) {
        emptyFlag = true;
        NoteFrameHookState();
        NoteFrameMembershipChanged();
    }
}

void Component::NoteFrameHookState() {
    if (owner != nullptr && registryIndex >= 0) {
        owner->GetScene().Manager().NoteFrameHookState(*this);
    }
}

void Component::NoteFrameMembershipChanged() {
    if (owner != nullptr) {
        owner->GetScene().Manager().NoteFrameMembershipChanged();
    }
}

void Component::RunAwake() {
    Guarded("Awake", [this] { Awake(); });
}

void Component::RunStartIfNeeded() {
    if (!started) {
        started = true;
        NoteFrameHookState();
        Guarded("Start", [this] { Start(); });
    }
}

void Component::RunUpdate() {
    Guarded("Update", [this] { Update(); });
}

void Component::RunFixedUpdate() {
    Guarded("FixedUpdate", [this] { FixedUpdate(); });
}

void Component::RunDestroyHooks() {
    if (destroying) {
        return;
    }
    destroying = true;
    if (live) {
        live = false;
        NoteFrameHookState();
        Guarded("OnDisable", [this] { OnDisable(); });
    }
    Guarded("OnDestroy", [this] { OnDestroy(); });
    StopAllRoutines();
}

void Component::ForgetLifecycle() {
    revived = true;
    live = false;
    started = false;
    destroyPending = false;
    destroying = false;
    emptyUpdate = false;
    emptyFixedUpdate = false;
    NoteFrameHookState();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Routines follow the object's activity, not the component's enabled flag.
    if (owner == nullptr || !owner->ActiveInHierarchy() || IsDestroyed()) {
        Log::Warning("A routine was not started because its object \"" +
                     (owner ? owner->Name() : std::string()) + "\" is inactive or being destroyed");
        return RoutineHandle();
    }
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
    auto state = Runtime::Current().Routines().Start(this, std::move(routine));
    if (!state->finished) {
        routines.push_back(state);
    }
    return RoutineHandle(state);
}

bool Component::StartRoutineUnlessRunning(RoutineHandle& handle, Routine routine) {
    if (handle.IsRunning()) {
        return false;
    }
    handle = StartRoutine(std::move(routine));
    // A refused start leaves an empty handle; a routine that ended in its first step still ran.
    return handle.State() != nullptr;
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.State() && handle.State()->owner == this && Runtime::Exists()) {
        Runtime::Current().Routines().Stop(*handle.State());
    }
    handle.Clear();
}

void Component::StopAllRoutines() {
    if (routines.empty() || !Runtime::Exists()) {
        return;
    }
    RoutineScheduler& scheduler = Runtime::Current().Routines();
    for (auto& state : routines) {
        scheduler.Stop(*state);
    }
    // A routine stopped from inside its own step is still on the stack; keep its record until it ends.
    std::erase_if(routines, [](const std::shared_ptr<RoutineState>& state) { return state->finished; });
}

void Component::DispatchCollisionEnter(SceneObject& other) {
    if (IsActiveAndEnabled() && !IsDestroyed()) {
        Guarded("OnCollisionEnter", [&] { OnCollisionEnter(other); });
    }
}

void Component::DispatchTriggerEnter(SceneObject& other) {
    if (IsActiveAndEnabled() && !IsDestroyed()) {
        Guarded("OnTriggerEnter", [&] { OnTriggerEnter(other); });
    }
}

void Component::DispatchApplicationPause(bool paused) {
    if (IsActiveAndEnabled()) {
        Guarded("OnApplicationPause", [&] { OnApplicationPause(paused); });
    }
}

void Component::DispatchApplicationQuit() {
    if (IsActiveAndEnabled()) {
        Guarded("OnApplicationQuit", [&] { OnApplicationQuit(); });
    }
}

}  // namespace Engine
