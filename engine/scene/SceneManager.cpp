#include "engine/scene/SceneManager.h"

#include <cstring>
#include <exception>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
// Destroys requested from inside destroy hooks are handled in the same frame, a bounded number of rounds.
constexpr int maxDestroyRounds = 64;
constexpr double dueTolerance = 1e-5;
}  // namespace

SceneManager::SceneManager() : active(std::make_unique<Scene>(*this, "Untitled")) {
    // Room for the destroys that wait a while (a burst chest, an ore's animation), so the first one of a
    // game does not grow the list mid-frame.
    delayed.reserve(16);
}

SceneManager::~SceneManager() {
    DestroyEverything();
    active.reset();
}

void SceneManager::RegisterScene(std::string name, std::function<void(Scene&)> build) {
    builders[std::move(name)] = std::move(build);
}

bool SceneManager::HasScene(std::string_view name) const {
    return builders.find(name) != builders.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene \"" + std::string(name) +
                   "\" cannot be loaded: no scene of that name is registered");
        return;
    }
    if (!loadedOnce) {
        LoadNow(std::string(name));
        return;
    }
    pendingLoad = std::string(name);
}

void SceneManager::DontDestroyOnLoad(SceneObject* object) {
    if (object == nullptr) {
        return;
    }
    if (object->Parent() != nullptr) {
        object->SetParent(nullptr, true);
    }
    object->keepOnLoad = true;
}

void SceneManager::LoadNow(std::string name) {
    loadedOnce = true;
    pendingLoad.clear();

    active->DestroyAllNow(true);
    std::vector<std::unique_ptr<SceneObject>> kept;
    while (!active->roots.empty()) {
        SceneObject* root = active->roots.back().get();
        active->UnindexSubtree(root);
        kept.push_back(active->ReleaseRoot(root));
    }
    if (unloadedListener) {
        unloadedListener(*active);
    }

    active = std::make_unique<Scene>(*this, name);
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        SceneObject* root = it->get();
        active->AddRoot(std::move(*it));
        root->scene = active.get();
        // Children keep pointing at the freed scene until moved; MoveToScene would unindex from it.
        std::vector<SceneObject*> stack{root};
        while (!stack.empty()) {
            SceneObject* object = stack.back();
            stack.pop_back();
            object->scene = active.get();
            for (auto& child : object->children) {
                stack.push_back(child.get());
            }
        }
        active->IndexSubtree(root);
    }

    auto builder = builders.find(name);
    if (builder == builders.end() || !builder->second) {
        return;
    }
    try {
        builder->second(*active);
    } catch (const std::exception& error) {
        Log::Error("Building scene \"" + name + "\" failed");
        Log::Exception(error);
    }
}

void SceneManager::QueueDestroy(SceneObject* object, float delaySeconds, double scaledTime) {
    if (delaySeconds > 0) {
        delayed.push_back({Handle<SceneObject>(object), scaledTime + delaySeconds});
        return;
    }
    object->MarkDestroyPending();
    pendingObjects.emplace_back(object);
}

void SceneManager::QueueDestroy(Component* component) {
    component->destroyPending = true;
    pendingComponents.emplace_back(component);
}

void SceneManager::ProcessEndOfFrame(double scaledTime) {
    RunDueDelayedDestroys(scaledTime);
    RunPendingDestroys();
    if (!pendingLoad.empty()) {
        LoadNow(pendingLoad);
        RunPendingDestroys();
    }
    if (registryHoles > 0) {
        CompactRegistry();
    }
}

void SceneManager::RunDueDelayedDestroys(double scaledTime) {
    for (std::size_t i = 0; i < delayed.size();) {
        if (delayed[i].due <= scaledTime + dueTolerance) {
            if (SceneObject* object = delayed[i].object.Get(); object != nullptr && !object->IsDestroyed()) {
                QueueDestroy(object, 0, scaledTime);
            }
            delayed.erase(delayed.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void SceneManager::RunPendingDestroys() {
    // A hook that asks for this again leaves its destroys to the rounds already running.
    if (runningDestroys) {
        return;
    }
    runningDestroys = true;
    for (int round = 0; round < maxDestroyRounds && (!pendingObjects.empty() || !pendingComponents.empty());
         ++round) {
        // This round's lists trade places with last round's, so both keep their storage; destroys asked
        // for by the hooks land in the emptied lists for the next round.
        std::vector<Handle<SceneObject>>& objects = destroyingObjects;
        std::vector<Handle<Component>>& components = destroyingComponents;
        objects.swap(pendingObjects);
        components.swap(pendingComponents);
        pendingObjects.clear();
        pendingComponents.clear();
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                component->GameObject().GetScene().DestroyNow(component);
            }
        }
        for (const auto& handle : objects) {
            if (SceneObject* object = handle.Get()) {
                object->GetScene().DestroyNow(object);
            }
        }
        objects.clear();
        components.clear();
    }
    runningDestroys = false;
}

void SceneManager::Register(Component* component) {
    component->registryIndex = static_cast<int>(registry.size());
    registry.push_back(component);
    registryHooks.push_back(FrameHookBits(*component));
    if (!component->Revived()) {
        KeepRoomForRevived();
    }
    NoteFrameMembershipChanged();
    NoteHierarchyChanged();
    ++componentsVersion;
}

void SceneManager::Unregister(Component* component) {
    int index = component->registryIndex;
    if (index >= 0 && index < static_cast<int>(registry.size()) &&
        registry[static_cast<std::size_t>(index)] == component) {
        registry[static_cast<std::size_t>(index)] = nullptr;
        registryHooks[static_cast<std::size_t>(index)] = 0;
        ++registryHoles;
        NoteFrameMembershipChanged();
        NoteHierarchyChanged();
        ++componentsVersion;
    }
    component->registryIndex = -1;
}

void SceneManager::SnapshotLiveComponents(std::vector<Handle<Component>>& into) const {
    into.clear();
    for (Component* component : registry) {
        if (component != nullptr) {
            into.emplace_back(component);
        }
    }
}

std::uint8_t SceneManager::FrameHookBit(FrameHook hook) {
    return hook == FrameHook::Update ? 1 : 2;
}

std::uint8_t SceneManager::FrameHookBits(const Component& component) {
    if (!component.live) {
        return 0;
    }
    return static_cast<std::uint8_t>((component.WantsFrameHook(FrameHook::Update) ? 1 : 0) |
                                     (component.WantsFrameHook(FrameHook::FixedUpdate) ? 2 : 0));
}

void SceneManager::NoteFrameHookState(const Component& component) {
    const int index = component.registryIndex;
    if (index >= 0 && index < static_cast<int>(registry.size()) &&
        registry[static_cast<std::size_t>(index)] == &component) {
        registryHooks[static_cast<std::size_t>(index)] = FrameHookBits(component);
    }
}

void SceneManager::SnapshotFrameComponents(std::vector<Handle<Component>>& into, FrameHook hook) const {
    into.clear();
    // Room for as many components as the registry has room for: a screen opened for the first time (its
    // components all wait for their start) must not grow the walk in its frame. The registry's room
    // grows only in the frames that build components, and this with it.
    if (into.capacity() < registry.capacity()) {
        into.reserve(registry.capacity());
    }
    const std::uint8_t bit = FrameHookBit(hook);
    const std::uint64_t inAnyOfEight = bit * 0x0101010101010101ull;
    const std::uint8_t* hooks = registryHooks.data();
    Component* const* components = registry.data();
    const std::size_t count = registry.size();
    std::size_t i = 0;
    while (i < count) {
        // Most bytes are naught (pooled ore, components with no per-frame work): eight at a time.
        if (std::uint64_t eight = 0; i + 8 <= count) {
            std::memcpy(&eight, hooks + i, sizeof eight);
            if ((eight & inAnyOfEight) == 0) {
                i += 8;
                continue;
            }
        }
        // The byte holds `live` (kept in step with active-and-enabled by every activity change) and the
        // hook's work; only the components it names are visited for the full test.
        if ((hooks[i] & bit) != 0 && components[i]->ShouldRunFrameHooks()) {
            into.emplace_back(components[i]);
        }
        ++i;
    }
}

void SceneManager::CompactRegistry() {
    std::size_t write = 0;
    for (std::size_t read = 0; read < registry.size(); ++read) {
        if (Component* component = registry[read]) {
            component->registryIndex = static_cast<int>(write);
            registryHooks[write] = registryHooks[read];
            registry[write++] = component;
        }
    }
    registry.resize(write);
    registryHooks.resize(write);
    registryHoles = 0;
}

void SceneManager::DestroyEverything() {
    pendingLoad.clear();
    delayed.clear();
    active->DestroyAllNow(false);
    RunPendingDestroys();
    active->DestroyAllNow(false);
    pendingObjects.clear();
    pendingComponents.clear();
}

Scene& ActiveScene() {
    return Runtime::Current().SceneManager().ActiveScene();
}

void DontDestroyOnLoad(SceneObject* object) {
    Runtime::Current().SceneManager().DontDestroyOnLoad(object);
}

}  // namespace Engine
