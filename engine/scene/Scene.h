#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/KeepRoom.h"
#include "engine/core/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TagIndex.h"
#include "engine/scene/Template.h"

namespace Engine {

class SceneManager;

// A loaded scene: it owns its root objects. Lookups skip objects that are being destroyed.
class Scene {
  public:
    Scene(SceneManager& owner, std::string sceneName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }

    // A new empty object, a root unless a parent is given (it then joins the parent's scene).
    SceneObject* CreateObject(std::string objectName, SceneObject* parent = nullptr);
    // A new object named after the template, built by it.
    SceneObject* Instantiate(const Template& recipe, SceneObject* parent = nullptr);
    // Same, placed at a world position and z rotation (degrees); the pose is set before the build runs
    // and again after it, so the requested pose wins over the template's own.
    SceneObject* Instantiate(const Template& recipe, Vector2 position, float rotationDegrees,
                             SceneObject* parent = nullptr);

    // Destroys the object and its subtree at the end of this frame, or once `delaySeconds` of scaled
    // time have passed. Every component gets OnDisable (if enabled) then OnDestroy, children first.
    void Destroy(SceneObject* object, float delaySeconds = 0);
    // Destroys one component at the end of this frame.
    void Destroy(Component* component);

    // Like Destroy (the same moment, the same OnDisable and OnDestroy hooks, out of its parent or the
    // roots, the tag index and the frame walks), but the object is kept, whole, for Revive: a chest
    // that comes back every quarter of a minute is built once. Handles to it stay valid; it reads as
    // destroyed and inactive while it waits. An object destroyed after this call is kept the same way.
    void Retire(SceneObject* object, float delaySeconds = 0);
    // Brings a retired object back as Instantiate would have built it: last among the parent's children
    // (or the roots), its components joining the scene again in the order they first did, each one's
    // Awake and OnEnable run anew and its Start in the next frame. What the components hold is as the
    // object left it: the caller puts back what its life changed. False when it is not retired here.
    bool Revive(SceneObject* object, SceneObject* parent = nullptr);
    // Same, placed at a world position and z rotation (degrees), as the placing Instantiate.
    bool Revive(SceneObject* object, Vector2 position, float rotationDegrees, SceneObject* parent = nullptr);
    // Frees a retired object that will not be revived (its destroy hooks ran when it was retired).
    // Nothing for an object that is not retired here.
    void DiscardRetired(SceneObject* object);
    // Builds an object from the template straight into the waiting list, switched off, as if it had
    // been built, switched off and retired: none of its components joins the scene (none is registered
    // or woken, no tag is indexed) until Revive brings it in, exactly as it brings in a retired one. For
    // objects a warm frame must bring in without building any (a wheel's spare teeth).
    SceneObject* BuildRetired(const Template& recipe);
    // Room made ahead for objects that come and go in a warm frame: `slots` in the index of `tag` (the
    // slots a removal empties count until the list is compacted), and `destroys` destroys or retires
    // asked for in one frame.
    void ReserveTagged(const std::string& tag, std::size_t slots) { tagIndex.Reserve(tag, slots); }
    void ReserveDestroys(std::size_t destroys);
    // Room for this many more components joining than have joined now (see SceneManager).
    void ReserveMoreComponents(std::size_t count);
    // Room for this many more roots than there are now; when it must grow, at least twofold, so room
    // asked for again and again (one more pooled shard each time) moves the list rarely.
    void ReserveRoots(std::size_t more) { KeepRoomFor(roots, more); }

    // Room for this many more retired objects than wait now, at least twofold when it must grow.
    void ReserveRetired(std::size_t more) { KeepRoomFor(retired, more); }

    // The first active object with the tag; nullptr if none.
    SceneObject* FindWithTag(std::string_view tag) const;
    // Every active object with the tag.
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    // An active object by name, or by a path of names: "A/B" is a child B of any object A, and
    // "/UI/Canvas/Background" walks down from the root named "UI".
    SceneObject* Find(std::string_view nameOrPath) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& root : roots) {
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : roots) {
            root->CollectComponentsInChildren<T>(found, includeInactive);
        }
        return found;
    }

    std::vector<SceneObject*> RootObjects() const;
    int RootCount() const { return static_cast<int>(roots.size()); }
    SceneObject* Root(int index) const;

    SceneManager& Manager() const { return manager; }

  private:
    friend class SceneObject;
    friend class SceneManager;

    // Runs the template's build on the new object; a build that throws is logged, not passed on.
    static void RunBuild(const Template& recipe, SceneObject& object);
    static void SetPose(SceneObject& object, Vector2 position, float rotationDegrees);
    void AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* object);
    void IndexTag(SceneObject* object);
    void UnindexTag(SceneObject* object, const std::string& oldTag);
    void UnindexSubtree(SceneObject* object);
    void IndexSubtree(SceneObject* object);
    // Takes a retired object out of the waiting list and back under `parent` (or the roots); nullptr when
    // it is not waiting here.
    SceneObject* TakeBackRetired(SceneObject* object, SceneObject* parent);
    void JoinAgain(SceneObject& object);
    // Runs the destroy hooks of the object's subtree and frees it at once (or keeps it, when retired).
    void DestroyNow(SceneObject* object);
    void DestroyNow(Component* component);
    void DestroyAllNow(bool keepMarked);

    SceneManager& manager;
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Objects Retire kept, waiting for Revive.
    std::vector<std::unique_ptr<SceneObject>> retired;
    // The object BuildRetired is building: its components wait in its join order instead of joining.
    SceneObject* buildingRetired = nullptr;
    TagIndex tagIndex;
};

}  // namespace Engine
