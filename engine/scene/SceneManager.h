#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KeepRoom.h"
#include "engine/scene/FrameHook.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Scene.h"

namespace Engine {

// Knows the scenes by name and holds the loaded one. Until a scene is loaded an empty scene named
// "Untitled" is active, so objects can always be made. The first LoadScene builds at once; later ones
// wait for the end of the frame, when the old scene's objects are destroyed except those marked with
// DontDestroyOnLoad, which move into the new scene.
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void RegisterScene(std::string name, std::function<void(Scene&)> build);
    bool HasScene(std::string_view name) const;
    // An unknown name is logged and changes nothing.
    void LoadScene(std::string_view name);
    bool LoadPending() const { return !pendingLoad.empty(); }
    Scene& ActiveScene() { return *active; }
    // Keeps the object (made a root if it was not) through scene loads.
    void DontDestroyOnLoad(SceneObject* object);

    // Called once per scene unload, after its objects were destroyed (the runtime tells its systems).
    void SetSceneUnloadedListener(std::function<void(Scene&)> listener) {
        unloadedListener = std::move(listener);
    }

    // The runtime's end-of-frame work: due delayed destroys, deferred destroys, then a pending load.
    void ProcessEndOfFrame(double scaledTime);
    // Every component of the loaded scenes, in the order they were added; holes are nullptr.
    const std::vector<Component*>& Components() const { return registry; }
    // Handles to every registered component, into a list the caller reuses (no allocation once warm).
    void SnapshotLiveComponents(std::vector<Handle<Component>>& into) const;
    // The components that run `hook` now (active, enabled, not being destroyed, and not known to do
    // nothing in it). Pooled ore waits inactive by the hundred and most components have no per-frame
    // work, so the frame walk leaves them out instead of calling them every step.
    void SnapshotFrameComponents(std::vector<Handle<Component>>& into, FrameHook hook) const;
    // Changes whenever a component may join or leave a frame walk (added, removed, activity changed,
    // a hook found empty); a walk list built at the same version is still the right one.
    std::uint64_t FrameMembershipVersion() const { return frameMembershipVersion; }
    void NoteFrameMembershipChanged() { ++frameMembershipVersion; }
    // A registered component's `live` flag, start or empty hooks changed: its entry in the walks'
    // byte list follows.
    void NoteFrameHookState(const Component& component);
    // Changes whenever a component is added or removed or an object changes parent, so a search up the
    // parent chain made at the same version (which body a collider belongs to) still holds.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion; }
    void NoteHierarchyChanged() { ++hierarchyVersion; }
    // Changes only when a component is added or removed: what a change of parent alters shows in the
    // transforms' own stamps, and pooled ore changes parent every few steps.
    std::uint64_t ComponentsVersion() const { return componentsVersion; }
    // Destroys every object of every scene, marked ones included (the runtime's shutdown).
    void DestroyEverything();
    // Objects and components waiting for the end-of-frame destroy.
    // Room for this many more registered components than now, for components revived in a warm frame
    // (Scene::Revive); components built anew afterwards keep that much room free as they join.
    void ReserveMoreComponents(std::size_t count) {
        roomForRevived = std::max(roomForRevived, count);
        KeepRoomForRevived();
    }
    // Room for this many destroys asked for in one frame (at least twofold when it must grow: the pool
    // asks for one more each time it builds a piece).
    void ReserveDestroys(std::size_t count) { KeepRoomInStep(0, count, pendingObjects, destroyingObjects); }
    int PendingDestroyCount() const {
        return static_cast<int>(pendingObjects.size() + pendingComponents.size());
    }

  private:
    friend class Scene;
    friend class SceneObject;

    void QueueDestroy(SceneObject* object, float delaySeconds, double scaledTime);
    void QueueDestroy(Component* component);
    void Register(Component* component);
    void Unregister(Component* component);
    void CompactRegistry();
    void RunDueDelayedDestroys(double scaledTime);
    void RunPendingDestroys();
    // By value: the pending name it is often given is cleared inside.
    void LoadNow(std::string name);

    struct DelayedDestroy {
        Handle<SceneObject> object;
        double due;
    };

    std::map<std::string, std::function<void(Scene&)>, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::string pendingLoad;
    bool loadedOnce = false;
    std::vector<Handle<SceneObject>> pendingObjects;
    std::vector<Handle<Component>> pendingComponents;
    // The round being destroyed now (kept storage).
    std::vector<Handle<SceneObject>> destroyingObjects;
    std::vector<Handle<Component>> destroyingComponents;
    bool runningDestroys = false;
    std::vector<DelayedDestroy> delayed;
    std::vector<Component*> registry;
    // By the index of `registry`: which frame walks the component is live for and has work in
    // (FrameHookBits). A walk list is rebuilt whenever ore comes into play, and the registry holds
    // thousands of components (the pools' too): the rebuild reads these bytes and visits only the
    // components they name, instead of every component.
    std::vector<std::uint8_t> registryHooks;
    static std::uint8_t FrameHookBits(const Component& component);
    static std::uint8_t FrameHookBit(FrameHook hook);
    std::size_t roomForRevived = 0;
    void KeepRoomForRevived() {
        KeepRoomFor(registry, roomForRevived);
        if (registryHooks.capacity() < registry.capacity()) {
            registryHooks.reserve(registry.capacity());
        }
    }
    int registryHoles = 0;
    std::uint64_t frameMembershipVersion = 0;
    std::uint64_t hierarchyVersion = 0;
    std::uint64_t componentsVersion = 0;
    std::function<void(Scene&)> unloadedListener;
};

// The loaded scene of the current runtime.
Scene& ActiveScene();
// Marks an object of the current runtime to survive scene loads.
void DontDestroyOnLoad(SceneObject* object);

}  // namespace Engine
