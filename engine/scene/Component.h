#pragma once

#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/Trackable.h"

namespace Engine {

class SceneObject;
class Transform;

// Behaviour attached to a SceneObject. Override the hooks you need:
//   Awake       once, inside AddComponent;
//   OnEnable    whenever it becomes active and enabled (right after Awake if it already is);
//   Start       once, before its first FixedUpdate or Update;
//   FixedUpdate every fixed step (0.02 s of scaled time); Update every frame;
//   OnDisable   whenever it stops being active and enabled (also just before OnDestroy);
//   OnDestroy   once, when it or its object is destroyed (children's components first).
// Hooks that throw are logged and the game goes on.
class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& GameObject() const { return *owner; }
    Engine::Transform& Transform() const;

    bool Enabled() const { return enabled; }
    // Fires OnEnable/OnDisable when this changes whether the component is active and enabled.
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    // Destroy was called on this component or its object; it gets no more updates.
    bool IsDestroyed() const;
    // Came back into the scene with its object (Scene::Revive) instead of being built now.
    bool Revived() const { return revived; }
    // Room for this many routines running at once, so starting them later grows no list.
    void ReserveRoutines(std::size_t count) { routines.reserve(count); }

    // Runs the routine's first step at once, inside this call. Refused (logged, handle not running)
    // while the object is inactive or being destroyed; a disabled component may still run routines.
    RoutineHandle StartRoutine(Routine routine);
    // The guard every polling component needs: starts the routine into `handle` only when the routine
    // the handle names is not running, so a second OnEnable or Start never doubles a poll. Returns
    // whether the routine ran (false while the other still runs or the object is inactive); a routine
    // that is not started is destroyed without running a step.
    bool StartRoutineUnlessRunning(RoutineHandle& handle, Routine routine);
    // Ends the routine if it still runs and clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Entry points for the physics module (after its step) and the runtime.
    void DispatchCollisionEnter(SceneObject& other);
    void DispatchTriggerEnter(SceneObject& other);
    void DispatchApplicationPause(bool paused);
    void DispatchApplicationQuit();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base forms do nothing and tell the frame walk so; it then leaves the component out of that walk.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(SceneObject& other) { (void)other; }
    virtual void OnTriggerEnter(SceneObject& other) { (void)other; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

  private:
    friend class SceneObject;
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;

    // Brings OnEnable/OnDisable in line with IsActiveAndEnabled(); they always come in pairs.
    void RefreshEnabledState();
    void RunAwake();
    void RunStartIfNeeded();
    void RunUpdate();
    void RunFixedUpdate();
    // OnDisable (if enabled), OnDestroy, routines ended; called once by the scene.
    void RunDestroyHooks();
    // Back to the state of a component just added, for an object Scene::Revive brings back.
    void ForgetLifecycle();
    bool ShouldRunFrameHooks() const { return IsActiveAndEnabled() && !IsDestroyed(); }
    // Whether the frame walk for `hook` still has work here: Start not run yet, or the hook not known empty.
    bool WantsFrameHook(FrameHook hook) const {
        return !started || !(hook == FrameHook::Update ? emptyUpdate : emptyFixedUpdate);
    }
    void NoteEmptyHook(bool& emptyFlag);
    // Tells the registry's byte for the frame walks (SceneManager::NoteFrameHookState).
    void NoteFrameHookState();
    void NoteFrameMembershipChanged();

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool live = false;
    bool started = false;
    bool destroyPending = false;
    bool destroying = false;
    bool emptyUpdate = false;
    bool emptyFixedUpdate = false;
    bool revived = false;
    int registryIndex = -1;
    std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace Engine
