#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/KeepRoom.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentMatch.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Trackable.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Scene;

// A node of a scene: a name, a tag, a transform, an active flag, children and components. It owns
// its children and components. Scenes create objects (Scene::CreateObject / Instantiate) and destroy
// them (Scene::Destroy); hold other objects through Handle<SceneObject>.
class SceneObject : public Trackable {
  public:
    SceneObject(Scene& owningScene, std::string objectName);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    // "Untagged" unless set.
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const { return tag == value; }

    Engine::Transform& Transform() { return transform; }
    const Engine::Transform& Transform() const { return transform; }

    SceneObject* Parent() const { return parent; }
    // Moves this object under `newParent` (nullptr: a root of its scene). With worldPositionStays the
    // world pose is kept and the local pose recomputed; otherwise the local pose is kept. Making an
    // object its own ancestor is refused with a logged error.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    // Room for this many children, so objects joining later (Revive, Instantiate) allocate no room; at
    // least twofold when it must grow, as a push would (the pool asks for one more each piece it builds).
    void ReserveChildren(std::size_t count) { KeepRoomInStep(0, count, children); }
    void ReserveChildren(int count) { ReserveChildren(static_cast<std::size_t>(count)); }
    SceneObject* Child(int index) const;
    // Room for the list Scene::Retire keeps of the subtree's components, so that retiring it later
    // allocates nothing.
    void KeepRoomToRetire();
    std::vector<SceneObject*> Children() const;
    // A descendant by a path of names ("Panel/Button"), inactive ones included; nullptr if absent.
    SceneObject* FindChild(std::string_view path) const;

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every parent active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Fires OnEnable/OnDisable on the subtree's enabled components as their activity changes; going
    // inactive ends the routines of those components.
    void SetActive(bool value);

    // Constructs the component, attaches it, calls Awake() at once, then OnEnable() if active.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>,
                      "AddComponent needs a type derived from Engine::Component");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }

    // The first component of type T (or derived) on this object; nullptr if none.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (!component->destroyPending) {
                if (auto* match = MatchComponent<T>(component.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        CollectComponents<T>(found);
        return found;
    }

    // This object first, then its descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // The same as GetComponents and GetComponentsInChildren, appended to a list the caller keeps.
    template <class T>
    void AppendComponents(std::vector<T*>& found) const {
        CollectComponents<T>(found);
    }
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
        CollectComponentsInChildren<T>(found, includeInactive);
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectComponentsInChildren<T>(found, includeInactive);
        return found;
    }

    // This object first, then its parents upward.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object != nullptr; object = object->parent) {
            if (T* found = object->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    int ComponentCount() const { return static_cast<int>(components.size()); }
    Component* ComponentAt(int index) const;

    Scene& GetScene() const { return *scene; }
    // Destroy was called on this object or a parent (it is on its way out) or it is gone.
    bool IsDestroyed() const { return destroyPending || destroying; }
    // Left the scene through Scene::Retire and waits there for Scene::Revive (it reads as destroyed).
    bool IsRetired() const { return retired; }
    Engine::Handle<SceneObject> Handle() { return Engine::Handle<SceneObject>(this); }

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Component;
    friend class TagIndex;

    void AttachComponent(std::unique_ptr<Component> component);
    // Brings active-in-hierarchy of this subtree in line with its parent, then tells the components.
    void RefreshActivity(bool parentActive);
    // Sets the flags of the subtree and lists, in hierarchy order, the objects whose state changed.
    void CollectActivityChanges(bool parentActive, std::vector<SceneObject*>& changed);
    void NotifyComponentsOfActivity();
    void MarkDestroyPending();
    void RunDestroyHooks();
    // Lists the subtree's components in the order they joined the scene, for Scene::Revive.
    void RecordJoinOrder();
    // The subtree's own flags back to those of a new object, before it comes back.
    void ClearDestroyFlags();
    // Active-in-hierarchy of the subtree set from `parentActive`, telling no component (a retired
    // object's components are not in the scene).
    void SetActivityQuietly(bool parentActive);
    void MoveToScene(Scene& target);
    std::unique_ptr<SceneObject> ReleaseChild(SceneObject* child);
    std::unique_ptr<Component> ReleaseComponent(Component* component);
    bool IsSelfOrAncestorOf(const SceneObject* other) const;

    template <class T>
    void CollectComponents(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (!component->destroyPending) {
                if (auto* match = MatchComponent<T>(component.get())) {
                    found.push_back(match);
                }
            }
        }
    }

    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        CollectComponents<T>(found);
        for (const auto& child : children) {
            child->CollectComponentsInChildren<T>(found, includeInactive);
        }
    }

    std::string name;
    std::string tag = "Untagged";
    // What every pass over the objects in play reads (activity, parent, pose) lies together, so such a
    // pass mostly meets one cache line per object.
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    bool destroying = false;
    bool keepOnLoad = false;
    // Scene::Retire asked for this object to be kept when its destroy comes; `retired` while it waits.
    bool keepForReuse = false;
    bool retired = false;
    SceneObject* parent = nullptr;
    Engine::Transform transform{*this};
    Scene* scene;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    // The subtree's components in the order they first joined the scene (kept storage, for Revive).
    std::vector<Component*> joinOrder;
    // Where this object sits in its scene's tag index (TagIndex::NoSlot when untagged).
    std::size_t tagSlot = static_cast<std::size_t>(-1);
};

}  // namespace Engine
