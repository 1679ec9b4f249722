#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/catalogue/Ore.h"

namespace Stonvik {

// Keeps every ore object of the current ore: big lumps, medium shards and small shards. Objects are
// created from the ore's templates only when the pool runs dry, reused by deactivation, and discarded
// only when the crusher switches to another ore. Idle objects are children of the pool's object.
class OreBreak;

class ObjectPool : public Engine::Component {
  public:
    enum class OreSize : std::int32_t {
        SMALL_ORE = 0,   // the piece that is collected for money
        MEDIUM_ORE = 1,  // broken off a big lump
        BIG_ORE = 2,     // dropped by the generator
    };

    // A free (inactive) object of the given size, growing the pool when none is free; nullptr while
    // the ore is being switched, at the big-lump cap, or when the size has no template yet.
    Engine::SceneObject* GetObjectFromPool(OreSize size);
    // Creates one more object of the given size (see GetObjectFromPool for when it gives none).
    Engine::SceneObject* ExpandPool(OreSize size);
    // Makes the pool produce the given ore and discards every pooled object, in use or not.
    void ChangePooledResource(const Core::Ore* ore);
    // True once a big-lump template is known.
    bool PoolStateValid() const { return _BigOreTemplate != nullptr; }

    // Returns to the pool, unpaid, every object in use whose position left the given world rectangle
    // (a shard flung over a wall). Gives how many came back.
    int ReturnStrays(Engine::Vector2 min, Engine::Vector2 max);

    // Every lump and medium shard in use lower than `y` touches the small shards from now on (see
    // OreBreak).
    void LetOreMeetSmallShardsBelow(float y);

    // Read-outs for the runner, tests and the metrics overlay.
    int Count(OreSize size) const { return static_cast<int>(List(size).size()); }
    int ActiveCount(OreSize size) const;

    using ObjectList = std::vector<Engine::Handle<Engine::SceneObject>>;
    // Every object of a size, in use or free, in order of creation.
    const ObjectList& Objects(OreSize size) const { return List(size); }

  private:
    ObjectList& List(OreSize size);
    const ObjectList& List(OreSize size) const;
    Engine::SceneObject* CreateInPool(const Engine::Template& objectTemplate, ObjectList& list);
    static void NoteBreak(Engine::SceneObject& created, std::vector<Engine::Handle<OreBreak>>& into);
    static void MeetBelow(const std::vector<Engine::Handle<OreBreak>>& breaks, float y);
    static void CopyRemainsInto(Engine::SceneObject& created, std::vector<const Engine::Template*>& into);
    static int NextIndex(int index, std::size_t count);
    void DestroyAll(ObjectList& list);
    int ReturnStraysOf(ObjectList& list, Engine::Vector2 min, Engine::Vector2 max);

    ObjectList _BigOres;
    ObjectList _MediumOres;
    ObjectList _SmallOres;
    // The breaking part of each lump and medium shard, in the order of the lists above.
    std::vector<Engine::Handle<OreBreak>> _BigBreaks;
    std::vector<Engine::Handle<OreBreak>> _MediumBreaks;
    const Engine::Template* _BigOreTemplate = nullptr;
    std::vector<const Engine::Template*> _MediumOreTemplates;
    std::vector<const Engine::Template*> _SmallOreTemplates;
    std::int32_t _MediumListIterator = 0;
    std::int32_t _SmallListIterator = 0;
    bool _CleaningPool = false;
};

}  // namespace Stonvik
