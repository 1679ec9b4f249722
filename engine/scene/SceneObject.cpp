#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <deque>

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TakeOwned.h"

namespace Engine {

namespace {
// Lists of objects whose activity changed, one per nesting depth of SetActive inside hooks. Made before
// main and reserved, so toggling pooled ore or opening a screen of a thousand objects never allocates; a
// deque keeps outer lists in place while deeper ones are added. The scene runs on the main thread only.
class ActivityChangeLists {
  public:
    ActivityChangeLists() {
        for (int i = 0; i < 4; ++i) {
            lists.emplace_back().reserve(1024);
        }
    }
    std::vector<SceneObject*>& AtDepth(std::size_t depth) {
        while (lists.size() <= depth) {
            lists.emplace_back();
        }
        return lists[depth];
    }

  private:
    std::deque<std::vector<SceneObject*>> lists;
};

ActivityChangeLists activityLists;
std::size_t activityDepth = 0;
}  // namespace

namespace {

// The next name of a "A/B/C" path and the rest after it.
std::string_view TakeSegment(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return segment;
}

}  // namespace

SceneObject::SceneObject(Scene& owningScene, std::string objectName)
    : name(std::move(objectName)), scene(&owningScene) {}

SceneObject::~SceneObject() {
    // Children and components freed without their destroy hooks (made during a destroy) must still
    // leave the update list, or it would point at freed memory.
    for (auto& component : components) {
        if (component->registryIndex >= 0) {
            scene->manager.Unregister(component.get());
        }
    }
}

void SceneObject::SetTag(std::string value) {
    if (value == tag) {
        return;
    }
    std::string old = std::move(tag);
    tag = std::move(value);
    scene->UnindexTag(this, old);
    scene->IndexTag(this);
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)].get();
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> result;
    result.reserve(children.size());
    for (const auto& child : children) {
        result.push_back(child.get());
    }
    return result;
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        std::string_view segment = TakeSegment(path);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children) {
            if (child->name == segment && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<SceneObject*>(current);
}

Component* SceneObject::ComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) {
        return nullptr;
    }
    return components[static_cast<std::size_t>(index)].get();
}

bool SceneObject::IsSelfOrAncestorOf(const SceneObject* other) const {
    for (const SceneObject* object = other; object != nullptr; object = object->parent) {
        if (object == this) {
            return true;
        }
    }
    return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent || destroying) {
        return;
    }
    if (newParent != nullptr && IsSelfOrAncestorOf(newParent)) {
        Log::Error("\"" + name + "\" cannot become a child of itself or of its own descendant \"" +
                   newParent->name + "\"");
        return;
    }
    Vector2 worldPosition = transform.Position();
    float worldRotation = transform.Rotation();
    Vector2 worldScale = transform.LossyScale();

    std::unique_ptr<SceneObject> self =
        parent != nullptr ? parent->ReleaseChild(this) : scene->ReleaseRoot(this);
    if (!self) {
        return;
    }
    parent = newParent;
    transform.NoteReparented();
    scene->manager.NoteHierarchyChanged();
    if (newParent != nullptr) {
        if (newParent->scene != scene) {
            MoveToScene(*newParent->scene);
        }
        newParent->children.push_back(std::move(self));
    } else {
        scene->AddRoot(std::move(self));
    }

    if (worldPositionStays) {
        Vector2 parentScale = newParent != nullptr ? newParent->transform.LossyScale() : Vector2::One();
        transform.SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                 parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
        transform.SetRotation(worldRotation);
        transform.SetPosition(worldPosition);
    }
    RefreshActivity(newParent != nullptr ? newParent->activeInHierarchy : true);
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    activeSelf = value;
    RefreshActivity(parent != nullptr ? parent->activeInHierarchy : true);
}

void SceneObject::RefreshActivity(bool parentActive) {
    // The whole subtree reads its new state before the first hook runs, so a component enabled with its
    // page already sees the page's buttons as shown. Hooks may toggle other objects, which nests.
    std::vector<SceneObject*>& changed = activityLists.AtDepth(activityDepth);
    changed.clear();
    CollectActivityChanges(parentActive, changed);
    ++activityDepth;
    // Index loop: objects stay allocated until the end of the frame even if a hook destroys them.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        changed[i]->NotifyComponentsOfActivity();
    }
    --activityDepth;
    changed.clear();
}

void SceneObject::CollectActivityChanges(bool parentActive, std::vector<SceneObject*>& changed) {
    bool nowActive = parentActive && activeSelf;
    if (nowActive == activeInHierarchy) {
        return;
    }
    activeInHierarchy = nowActive;
    changed.push_back(this);
    for (auto& child : children) {
        child->CollectActivityChanges(activeInHierarchy, changed);
    }
}

void SceneObject::NotifyComponentsOfActivity() {
    // Index loop: a hook may add components while we walk.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        component->RefreshEnabledState();
        if (!activeInHierarchy) {
            component->StopAllRoutines();
        }
    }
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    if (SceneObject* waiting = scene->buildingRetired) {
        waiting->joinOrder.push_back(raw);
        return;
    }
    scene->manager.Register(raw);
    raw->RunAwake();
    raw->RefreshEnabledState();
}

void SceneObject::MarkDestroyPending() {
    destroyPending = true;
    for (auto& child : children) {
        child->MarkDestroyPending();
    }
}

void SceneObject::RunDestroyHooks() {
    if (destroying) {
        return;
    }
    destroying = true;
    destroyPending = true;
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->RunDestroyHooks();
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        component->RunDestroyHooks();
        scene->manager.Unregister(component);
    }
}

void SceneObject::RecordJoinOrder() {
    joinOrder.clear();
    CollectComponentsInChildren<Component>(joinOrder, true);
    // The registry keeps the order components were added in; a rebuilt object joins again in it.
    std::sort(joinOrder.begin(), joinOrder.end(),
              [](const Component* a, const Component* b) { return a->registryIndex < b->registryIndex; });
}

void SceneObject::KeepRoomToRetire() {
    joinOrder.clear();
    CollectComponentsInChildren<Component>(joinOrder, true);
    joinOrder.clear();
}

void SceneObject::ClearDestroyFlags() {
    destroyPending = false;
    destroying = false;
    for (auto& child : children) {
        child->ClearDestroyFlags();
    }
}

void SceneObject::SetActivityQuietly(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf;
    for (auto& child : children) {
        child->SetActivityQuietly(activeInHierarchy);
    }
}

void SceneObject::MoveToScene(Scene& target) {
    scene->UnindexTag(this, tag);
    scene = &target;
    target.IndexTag(this);
    for (auto& child : children) {
        child->MoveToScene(target);
    }
}

std::unique_ptr<SceneObject> SceneObject::ReleaseChild(SceneObject* child) {
    return TakeOwned(children, child);
}

std::unique_ptr<Component> SceneObject::ReleaseComponent(Component* component) {
    return TakeOwned(components, component);
}

}  // namespace Engine
