#include "game/simulation/ObjectPool.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreGenerator.h"
#include "game/simulation/OreTemplates.h"

namespace Stonvik {

ObjectPool::ObjectList& ObjectPool::List(OreSize size) {
    switch (size) {
        case OreSize::MEDIUM_ORE:
            return _MediumOres;
        case OreSize::BIG_ORE:
            return _BigOres;
        default:
            return _SmallOres;
    }
}

const ObjectPool::ObjectList& ObjectPool::List(OreSize size) const {
    return const_cast<ObjectPool*>(this)->List(size);
}

int ObjectPool::ActiveCount(OreSize size) const {
    int active = 0;
    for (const auto& handle : List(size)) {
        if (Engine::SceneObject* object = handle.Get(); object != nullptr && object->ActiveInHierarchy()) {
            ++active;
        }
    }
    return active;
}

Engine::SceneObject* ObjectPool::GetObjectFromPool(OreSize size) {
    if (_CleaningPool) {
        return nullptr;
    }
    for (const auto& handle : List(size)) {
        Engine::SceneObject* object = handle.Get();
        if (object != nullptr && !object->IsDestroyed() && !object->ActiveInHierarchy()) {
            return object;
        }
    }
    return ExpandPool(size);
}

Engine::SceneObject* ObjectPool::ExpandPool(OreSize size) {
    switch (size) {
        case OreSize::BIG_ORE: {
            OreGenerator* generator = OreGenerator::Instance;
            int cap = generator != nullptr ? generator->maxItemsCount : 1;
            if (_BigOreTemplate == nullptr || static_cast<int>(_BigOres.size()) >= cap) {
                return nullptr;
            }
            Engine::SceneObject* created = CreateInPool(*_BigOreTemplate, _BigOres);
            NoteBreak(*created, _BigBreaks);
            if (_MediumOreTemplates.empty()) {
                CopyRemainsInto(*created, _MediumOreTemplates);
            }
            return created;
        }
        case OreSize::MEDIUM_ORE: {
            if (_MediumOreTemplates.empty()) {
                return nullptr;
            }
            Engine::SceneObject* created =
                CreateInPool(*_MediumOreTemplates[_MediumListIterator], _MediumOres);
            NoteBreak(*created, _MediumBreaks);
            _MediumListIterator = NextIndex(_MediumListIterator, _MediumOreTemplates.size());
            if (_SmallOreTemplates.empty()) {
                CopyRemainsInto(*created, _SmallOreTemplates);
            }
            return created;
        }
        default: {
            if (_SmallOreTemplates.empty()) {
                return nullptr;
            }
            Engine::SceneObject* created = CreateInPool(*_SmallOreTemplates[_SmallListIterator], _SmallOres);
            _SmallListIterator = NextIndex(_SmallListIterator, _SmallOreTemplates.size());
            return created;
        }
    }
}

Engine::SceneObject* ObjectPool::CreateInPool(const Engine::Template& objectTemplate, ObjectList& list) {
    Engine::SceneObject* created = GameObject().GetScene().Instantiate(objectTemplate, &GameObject());
    // Free until someone takes it: inactive and parked under the pool.
    created->SetActive(false);
    list.emplace_back(created);
    // Every pooled piece may be parked here at once, or in play at once among the scene's roots: a new
    // peak of returns or of shards in play must not grow either list.
    const std::size_t pooled = _BigOres.size() + _MediumOres.size() + _SmallOres.size();
    GameObject().ReserveChildren(static_cast<int>(pooled));
    GameObject().GetScene().ReserveRoots(pooled);
    return created;
}

void ObjectPool::NoteBreak(Engine::SceneObject& created, std::vector<Engine::Handle<OreBreak>>& into) {
    into.emplace_back(created.GetComponent<OreBreak>());
}

void ObjectPool::LetOreMeetSmallShardsBelow(float y) {
    MeetBelow(_BigBreaks, y);
    MeetBelow(_MediumBreaks, y);
}

void ObjectPool::MeetBelow(const std::vector<Engine::Handle<OreBreak>>& breaks, float y) {
    for (const auto& handle : breaks) {
        OreBreak* piece = handle.Get();
        if (piece != nullptr && !piece->MeetsSmallShards() && piece->GameObject().ActiveInHierarchy() &&
            piece->Transform().Position().y < y) {
            piece->MeetSmallShards();
        }
    }
}

void ObjectPool::CopyRemainsInto(Engine::SceneObject& created, std::vector<const Engine::Template*>& into) {
    if (auto* oreBreak = created.GetComponent<OreBreak>()) {
        for (const Engine::Template* remain : oreBreak->remains) {
            if (remain != nullptr) {
                into.push_back(remain);
            }
        }
    }
}

int ObjectPool::NextIndex(int index, std::size_t count) {
    int next = index + 1;
    return next < static_cast<int>(count) ? next : 0;
}

void ObjectPool::ChangePooledResource(const Core::Ore* ore) {
    if (ore == nullptr) {
        return;
    }
    _CleaningPool = true;
    _BigOreTemplate = OreTemplates::Find(ore->bigOre);
    if (_BigOreTemplate == nullptr) {
        Engine::Log::Error("Ore pool: no big lump template named \"" + ore->bigOre + "\" for ore " +
                           ore->name);
    }
    _MediumOreTemplates.clear();
    _SmallOreTemplates.clear();
    _MediumListIterator = 0;
    _SmallListIterator = 0;
    DestroyAll(_SmallOres);
    DestroyAll(_MediumOres);
    DestroyAll(_BigOres);
    _MediumBreaks = {};
    _BigBreaks = {};
    _CleaningPool = false;
}

int ObjectPool::ReturnStrays(Engine::Vector2 min, Engine::Vector2 max) {
    return ReturnStraysOf(_BigOres, min, max) + ReturnStraysOf(_MediumOres, min, max) +
           ReturnStraysOf(_SmallOres, min, max);
}

int ObjectPool::ReturnStraysOf(ObjectList& list, Engine::Vector2 min, Engine::Vector2 max) {
    int returned = 0;
    for (const auto& handle : list) {
        Engine::SceneObject* object = handle.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        Engine::Vector2 at = object->Transform().Position();
        if (at.x < min.x || at.x > max.x || at.y < min.y || at.y > max.y) {
            object->SetActive(false);
            object->SetParent(&GameObject(), true);
            ++returned;
        }
    }
    return returned;
}

void ObjectPool::DestroyAll(ObjectList& list) {
    Engine::Scene& scene = GameObject().GetScene();
    for (const auto& handle : list) {
        if (Engine::SceneObject* object = handle.Get(); object != nullptr && !object->IsDestroyed()) {
            // Destruction waits for the end of the frame; deactivating now makes the ore vanish at once
            // and keeps a doomed shard from being paid meanwhile.
            object->SetActive(false);
            scene.Destroy(object);
        }
    }
    list = ObjectList();
}

}  // namespace Stonvik
