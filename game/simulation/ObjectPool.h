#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
//
// A discarded piece leaves the game whole (retired: out of the scene, its body out of the physics world)
// and waits, with the template it was built from, for the crusher to come back to its ore: the pool then
// brings it in instead of building a new one from that template, so a player switching back and forth
// between ores built before allocates nothing. Kept are the pieces of the ore just left and of the ore
// switched to, and the lumps of every ore crushed before (the first thing a switch drops); the rest is
// freed at the switch.
class OreBreak;

class ObjectPool : public Engine::Component {
  public:
    enum class OreSize : std::int32_t {
        SMALL_ORE = 0,   // the piece that is collected for money
        MEDIUM_ORE = 1,  // broken off a big lump
        BIG_ORE = 2,     // dropped by the generator
    };

    // Where a pooled piece sits in its pool. The piece's breaking or paying part tells its slot when the
    // piece goes idle, so the search for a free piece looks only at pieces that went idle since it last
    // looked instead of walking every piece in play (hundreds late in the game, for every shard placed).
    class Slot {
      public:
        void NoteIdle() const;

      private:
        friend class ObjectPool;
        Engine::Handle<ObjectPool> pool;
        OreSize size = OreSize::SMALL_ORE;
        int index = -1;
    };

    // The first free (inactive) object of the given size in order of creation, growing the pool when
    // none is free; nullptr while the ore is being switched, at the big-lump cap, or when the size has
    // no template yet.
    Engine::SceneObject* GetObjectFromPool(OreSize size);
    // Creates one more object of the given size (see GetObjectFromPool for when it gives none).
    Engine::SceneObject* ExpandPool(OreSize size);
    // Makes the pool produce the given ore and discards every pooled object, in use or not.
    void ChangePooledResource(const Core::Ore* ore);
    // Builds one lump of each ore ahead, kept out of the game like a piece of an ore left: the first lump
    // a switch of ore drops, to an ore never crushed in this game too, is brought in instead of built
    // in the switch's frame.
    void KeepALumpOfEach(const std::vector<std::shared_ptr<const Core::Ore>>& ores);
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

    // Objects built from a template so far, and kept pieces brought back instead (read-outs for tests).
    std::int64_t PiecesBuilt() const { return piecesBuilt; }
    std::int64_t PiecesBroughtBack() const { return piecesBroughtBack; }
    // Pieces of ores crushed before waiting out of the game.
    int KeptCount() const;

  private:
    // Per size, one bit per object: set for every object that may be free. Every free object's bit is
    // set (on creation, and by its slot when it goes idle); a set bit whose object turns out to be in
    // use is cleared by the search. Sizes whose pieces have no slot to report through are walked whole.
    struct IdleMarks {
        std::vector<std::uint64_t> words;
        // The part of each object that reports through its slot, in list order.
        std::vector<Engine::Handle<Engine::Component>> reporters;
        bool everyPieceReports = true;
        void Mark(std::size_t index);
        void Unmark(std::size_t index);
        void Clear();
    };

    // The kept pieces built from one template; `ore` is the lump template of their ore. Room is made as
    // the pool grows for every piece of the template in the pool, so keeping them allocates nothing.
    struct KeptPieces {
        const Engine::Template* from = nullptr;
        const Engine::Template* ore = nullptr;
        ObjectList pieces;
        std::size_t inPool = 0;
    };

    ObjectList& List(OreSize size);
    const ObjectList& List(OreSize size) const;
    IdleMarks& Marks(OreSize size) { return idleMarks[static_cast<int>(size)]; }
    Engine::SceneObject* FirstFreeByMarks(const ObjectList& list, IdleMarks& marks);
    static Engine::SceneObject* FirstFreeByWalk(const ObjectList& list);
    static bool IsFree(const Engine::SceneObject* object);
    Engine::SceneObject* CreateInPool(const Engine::Template& objectTemplate, OreSize size);
    Engine::Component* GiveSlot(Engine::SceneObject& created, OreSize size, int index);
    void NoteIdle(OreSize size, int index);
    std::vector<const Engine::Template*>& BuiltFrom(OreSize size);
    Engine::SceneObject* BringBackKept(KeptPieces& kept);
    void KeepRoomFor(KeptPieces& kept);
    KeptPieces& KeptFrom(const Engine::Template* from);
    // Frees the kept pieces of every ore but these two, lumps apart.
    void FreeKeptPiecesBut(const Engine::Template* oreLeft, const Engine::Template* oreNext);
    static void NoteBreak(Engine::SceneObject& created, std::vector<Engine::Handle<OreBreak>>& into);
    static void MeetBelow(const std::vector<Engine::Handle<OreBreak>>& breaks, float y);
    static void CopyRemainsInto(Engine::SceneObject& created, std::vector<const Engine::Template*>& into);
    static int NextIndex(int index, std::size_t count);
    // Every object of a size leaves the game, kept as a piece of `ore`.
    void RetireAll(OreSize size, const Engine::Template* ore);
    int ReturnStraysOf(ObjectList& list, Engine::Vector2 min, Engine::Vector2 max);

    ObjectList _BigOres;
    ObjectList _MediumOres;
    ObjectList _SmallOres;
    // The template each object of the lists above was built from, in the same order.
    std::vector<const Engine::Template*> _BigFrom;
    std::vector<const Engine::Template*> _MediumFrom;
    std::vector<const Engine::Template*> _SmallFrom;
    // One entry a template pooled so far.
    std::vector<KeptPieces> _Kept;
    std::int64_t piecesBuilt = 0;
    std::int64_t piecesBroughtBack = 0;
    // The breaking part of each lump and medium shard, in the order of the lists above.
    std::vector<Engine::Handle<OreBreak>> _BigBreaks;
    std::vector<Engine::Handle<OreBreak>> _MediumBreaks;
    const Engine::Template* _BigOreTemplate = nullptr;
    std::vector<const Engine::Template*> _MediumOreTemplates;
    std::vector<const Engine::Template*> _SmallOreTemplates;
    std::int32_t _MediumListIterator = 0;
    std::int32_t _SmallListIterator = 0;
    bool _CleaningPool = false;
    IdleMarks idleMarks[3];
};

}  // namespace Stonvik
