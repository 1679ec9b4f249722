/*
 * Creates, finds, destroys and recycles the object trees of one scene. Parents and the root list
 * own the objects; a template's build fills in a new one once it hangs in its place. Destroy and
 * Retire put an object in the manager's queue, while DestroyNow does the actual work: hooks,
 * removal from the tree and the tag index, then freeing or a move to the retired list. Revive goes
 * the other way, restoring the tree position, activity and tags before the components join again.
 * The raw pointers handed out own nothing.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TakeOwned.h"

namespace Engine {

namespace {

// Objects with this tag are kept out of the tag index, so searches for it walk the trees instead.
constexpr std::string_view untagged = "Untagged";

// Cuts the first name off the path and returns it: "A/B/C" gives "A" and leaves "B/C". The last
// name leaves an empty path, which tells callers to stop.
std::string_view TakeSegment(std::string_view& path) {
    std::size_t slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return segment;
}

bool IsLive(const SceneObject* object) {
    return object->ActiveInHierarchy() && !object->IsDestroyed();
}

// Walks down a path of names from `start`, through active objects only.
SceneObject* FollowActivePath(SceneObject* start, std::string_view path) {
    // An empty path leads to the start itself. At each level the first live child with the right
    // name is taken and later namesakes are not tried, so "B/C" fails if the first live B has no
    // live C.
    SceneObject* current = start;
    while (!path.empty() && current != nullptr) {
        std::string_view segment = TakeSegment(path);
        SceneObject* next = nullptr;
        for (int i = 0; i < current->ChildCount(); ++i) {
            SceneObject* child = current->Child(i);
            if (child->Name() == segment && IsLive(child)) {
                next = child;
                break;
            }
        }
        current = next;
    }
    return current;
}

// Depth-first: the first live object named `first` from which the rest of the path leads somewhere.
SceneObject* FindByPathAnywhere(SceneObject* object, std::string_view first, std::string_view rest) {
    // An inactive or destroyed object hides its whole subtree from the search.
    if (!IsLive(object)) {
        return nullptr;
    }
    if (object->Name() == first) {
        // When the rest of the path fails here, the search goes on among the children, where
        // another object of the same name may lead further.
        if (SceneObject* found = FollowActivePath(object, rest)) {
            return found;
        }
    }
    for (int i = 0; i < object->ChildCount(); ++i) {
        if (SceneObject* found = FindByPathAnywhere(object->Child(i), first, rest)) {
            return found;
        }
    }
    return nullptr;
}

// Adds an object before its children, so the results come in tree order.
void CollectWithTag(SceneObject* object, std::string_view tag, std::vector<SceneObject*>& found) {
    if (!IsLive(object)) {
        return;
    }
    if (object->Tag() == tag) {
        found.push_back(object);
    }
    for (int i = 0; i < object->ChildCount(); ++i) {
        CollectWithTag(object->Child(i), tag, found);
    }
}

double CurrentScaledTime() {
    return Runtime::Exists() ? Runtime::Current().Timing().time : 0.0;
}

}  // namespace

Scene::Scene(SceneManager& owner, std::string sceneName) : manager(owner), name(std::move(sceneName)) {}

Scene::~Scene() {
    // Done in the destructor's body because the hooks and the unindexing still need the roots and
    // the tag index. Objects waiting in the retired list are freed afterwards, along with that
    // list.
    DestroyAllNow(false);
}

SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent) {
    // A parent from another scene decides where the object belongs, whichever scene was asked.
    Scene& home = parent != nullptr ? parent->GetScene() : *this;
    auto object = std::make_unique<SceneObject>(home, std::move(objectName));
    SceneObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent = parent;
        raw->activeInHierarchy = parent->ActiveInHierarchy();
        parent->children.push_back(std::move(object));
    } else {
        AddRoot(std::move(object));
    }
    return raw;
}

SceneObject* Scene::Instantiate(const Template& recipe, SceneObject* parent) {
    SceneObject* object = CreateObject(recipe.name, parent);
    RunBuild(recipe, *object);
    return object;
}

SceneObject* Scene::Instantiate(const Template& recipe, Vector2 position, float rotationDegrees,
                                SceneObject* parent) {
    SceneObject* object = CreateObject(recipe.name, parent);
    // Components added by the build can run Awake at once, so they must already find the object in
    // its place.
    SetPose(*object, position, rotationDegrees);
    RunBuild(recipe, *object);
    SetPose(*object, position, rotationDegrees);
    return object;
}

void Scene::RunBuild(const Template& recipe, SceneObject& object) {
    // A template without a build function is allowed and leaves the object as it was created.
    if (!recipe.build) {
        return;
    }
    // A broken template leaves a half-built object behind; the scene goes on without the missing parts.
    try {
        recipe.build(object);
    } catch (const std::exception& error) {
        Log::Error("Building \"" + recipe.name + "\" failed");
        Log::Exception(error);
    }
}

void Scene::SetPose(SceneObject& object, Vector2 position, float rotationDegrees) {
    object.Transform().SetPosition(position);
    object.Transform().SetRotation(rotationDegrees);
}

void Scene::Destroy(SceneObject* object, float delaySeconds) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    manager.QueueDestroy(object, delaySeconds, CurrentScaledTime());
}

void Scene::Retire(SceneObject* object, float delaySeconds) {
    if (object == nullptr || object->IsDestroyed()) {
        return;
    }
    // DestroyNow reads this mark when the queued destroy comes due, and keeps the object instead
    // of freeing it.
    object->keepForReuse = true;
    Destroy(object, delaySeconds);
}

SceneObject* Scene::TakeBackRetired(SceneObject* object, SceneObject* parent) {
    // Finding the object in this scene's list is the test for being retired here; on failure
    // nothing has been changed.
    std::unique_ptr<SceneObject> owned = TakeOwned(retired, object);
    if (owned == nullptr) {
        return nullptr;
    }
    object->retired = false;
    object->ClearDestroyFlags();
    if (parent != nullptr) {
        object->parent = parent;
        parent->children.push_back(std::move(owned));
    } else {
        AddRoot(std::move(owned));
    }
    // The value passed is the activity of whatever is above the object, and a root has nothing
    // above it, hence true. It is set before JoinAgain, whose enabled-state refresh comes last for
    // each component.
    object->SetActivityQuietly(parent != nullptr ? parent->ActiveInHierarchy() : true);
    // DestroyNow took the whole subtree out of the tag index, and BuildRetired never put it in.
    IndexSubtree(object);
    return object;
}

void Scene::DiscardRetired(SceneObject* object) {
    // The flag is read from the object itself, so the pointer must lead to an object that still
    // exists.
    if (object != nullptr && object->retired) {
        TakeOwned(retired, object).reset();
    }
}

// As AttachComponent does for each new component, in the order they first came.
void Scene::JoinAgain(SceneObject& object) {
    // Each component is reset, registered, woken and enabled before the next one starts, so an
    // Awake finds the earlier components already running again.
    for (Component* component : object.joinOrder) {
        component->ForgetLifecycle();
        manager.Register(component);
        component->RunAwake();
        component->RefreshEnabledState();
    }
}

SceneObject* Scene::BuildRetired(const Template& recipe) {
    auto owned = std::make_unique<SceneObject>(*this, recipe.name);
    SceneObject* object = owned.get();
    // Marked retired and inactive before the build, so that the components are added to an object
    // that is already switched off.
    object->retired = true;
    object->activeSelf = false;
    object->SetActivityQuietly(false);
    // Set just for the length of the build; IndexTag checks it and leaves the tags for
    // TakeBackRetired to index.
    buildingRetired = object;
    RunBuild(recipe, *object);
    buildingRetired = nullptr;
    retired.push_back(std::move(owned));
    return object;
}

void Scene::ReserveDestroys(std::size_t destroys) {
    manager.ReserveDestroys(destroys);
}

void Scene::ReserveMoreComponents(std::size_t count) {
    manager.ReserveMoreComponents(count);
}

bool Scene::Revive(SceneObject* object, SceneObject* parent) {
    if (TakeBackRetired(object, parent) == nullptr) {
        return false;
    }
    JoinAgain(*object);
    return true;
}

bool Scene::Revive(SceneObject* object, Vector2 position, float rotationDegrees, SceneObject* parent) {
    if (TakeBackRetired(object, parent) == nullptr) {
        return false;
    }
    // Set before the components wake so their hooks see the new place, and again afterwards in
    // case a hook moved the object.
    SetPose(*object, position, rotationDegrees);
    JoinAgain(*object);
    SetPose(*object, position, rotationDegrees);
    return true;
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->IsDestroyed()) {
        return;
    }
    manager.QueueDestroy(component);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    // The full walk gives tree order, so the front is the first match from the first root down.
    if (tag == untagged) {
        std::vector<SceneObject*> all = FindObjectsWithTag(tag);
        return all.empty() ? nullptr : all.front();
    }
    if (const auto* slots = tagIndex.Slots(tag)) {
        // Removed objects leave null entries in the list, and inactive ones stay indexed, so both
        // are passed over here.
        for (SceneObject* object : *slots) {
            if (object != nullptr && IsLive(object)) {
                return object;
            }
        }
    }
    return nullptr;
}

// Untagged objects come in tree order, others in the order of their index slots; an unknown tag
// gives an empty list.
std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    if (tag == untagged) {
        for (const auto& root : roots) {
            CollectWithTag(root.get(), tag, found);
        }
        return found;
    }
    if (const auto* slots = tagIndex.Slots(tag)) {
        for (SceneObject* object : *slots) {
            if (object != nullptr && IsLive(object)) {
                found.push_back(object);
            }
        }
    }
    return found;
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    if (nameOrPath.front() == '/') {
        // For "/UI/Canvas/Background" the root name becomes "UI" and the path left to follow
        // "Canvas/Background". Roots sharing the name are tried in turn until one leads to the
        // end.
        std::string_view path = nameOrPath.substr(1);
        std::string_view rootName = TakeSegment(path);
        for (const auto& root : roots) {
            if (root->Name() == rootName && IsLive(root.get())) {
                if (SceneObject* found = FollowActivePath(root.get(), path)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // "A/B" splits into "A" and "B"; a plain name leaves the rest empty, so the first live object
    // of that name is the answer.
    std::string_view rest = nameOrPath;
    std::string_view first = TakeSegment(rest);
    for (const auto& root : roots) {
        if (SceneObject* found = FindByPathAnywhere(root.get(), first, rest)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> result;
    result.reserve(roots.size());
    for (const auto& root : roots) {
        result.push_back(root.get());
    }
    return result;
}

SceneObject* Scene::Root(int index) const {
    if (index < 0 || index >= RootCount()) {
        return nullptr;
    }
    return roots[static_cast<std::size_t>(index)].get();
}

void Scene::AddRoot(std::unique_ptr<SceneObject> object) {
    object->parent = nullptr;
    roots.push_back(std::move(object));
}

// Ownership passes to the caller: dropping the result frees the object.
std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject* object) {
    return TakeOwned(roots, object);
}

void Scene::IndexTag(SceneObject* object) {
    // An object that already holds a slot is skipped, so indexing a subtree twice adds no
    // duplicates.
    if (object->Tag() == untagged || object->tagSlot != TagIndex::NoSlot || buildingRetired != nullptr) {
        return;
    }
    tagIndex.Add(object, object->Tag(), object->tagSlot);
}

// The tag is passed in because the removal needs the one the object was indexed under.
void Scene::UnindexTag(SceneObject* object, const std::string& oldTag) {
    if (object->tagSlot != TagIndex::NoSlot) {
        tagIndex.Remove(object, oldTag, object->tagSlot);
    }
}

void Scene::UnindexSubtree(SceneObject* object) {
    UnindexTag(object, object->Tag());
    for (int i = 0; i < object->ChildCount(); ++i) {
        UnindexSubtree(object->Child(i));
    }
}

void Scene::IndexSubtree(SceneObject* object) {
    IndexTag(object);
    for (int i = 0; i < object->ChildCount(); ++i) {
        IndexSubtree(object->Child(i));
    }
}

void Scene::DestroyNow(SceneObject* object) {
    // Stops a second pass when a hook asks to destroy an object whose destruction is already
    // running.
    if (object == nullptr || object->destroying) {
        return;
    }
    if (object->keepForReuse) {
        // Taken before the hooks run; JoinAgain replays this order on revival.
        object->RecordJoinOrder();
    }
    object->MarkDestroyPending();
    object->RunDestroyHooks();
    // A hook may have moved the object; free it from wherever it is now.
    Scene& home = object->GetScene();
    std::unique_ptr<SceneObject> owned =
        object->parent != nullptr ? object->parent->ReleaseChild(object) : home.ReleaseRoot(object);
    // The owning pointer above keeps the object and its children alive while their tags are
    // removed.
    home.UnindexSubtree(object);
    if (owned != nullptr && object->keepForReuse) {
        // The mark lasts for one retirement: after a revival, a plain Destroy frees the object
        // unless Retire is called again.
        object->keepForReuse = false;
        object->retired = true;
        object->parent = nullptr;
        object->SetActivityQuietly(false);
        // It waits in the scene it was in after its hooks ran, so Revive has to be called on that
        // scene.
        home.retired.push_back(std::move(owned));
        return;
    }
    owned.reset();
}

void Scene::DestroyNow(Component* component) {
    if (component == nullptr || component->destroying) {
        return;
    }
    SceneObject* owner = &component->GameObject();
    component->RunDestroyHooks();
    // The manager must drop its pointer before the component is freed below.
    manager.Unregister(component);
    std::unique_ptr<Component> owned = owner->ReleaseComponent(component);
    owned.reset();
}

void Scene::DestroyAllNow(bool keepMarked) {
    std::size_t index = 0;
    while (index < roots.size()) {
        SceneObject* root = roots[index].get();
        // A root already being destroyed further up the call stack has to be stepped over:
        // DestroyNow would return at once and leave it in the list, and the loop would never end.
        if ((keepMarked && root->keepOnLoad) || root->destroying) {
            ++index;
            continue;
        }
        // The index stays put because the removal brings another root to this position. With A
        // kept, then B and C, the index stops at 1 while B and then C are removed. The size is
        // read anew each round, so roots added by hooks are handled too.
        DestroyNow(root);
    }
}

}  // namespace Engine
