/*
 * Hands out ore pieces of three sizes, reusing idle ones before it builds more. A request searches
 * the size's list for an inactive piece, by idle marks where the pieces can report and by a plain
 * walk otherwise, and grows the pool when none is free. The templates for medium and small pieces
 * are learned from the remains of the bigger pieces as those are created. A change of ore empties
 * the lists and retires their pieces into per-template stores, from which later growth takes them
 * back before instantiating anything. The piece lists, their source templates and the reporters
 * run in parallel, so one index must mean the same piece in all of them.
 */
#include "game/simulation/ObjectPool.h"

#include <algorithm>
#include <bit>

#include "engine/core/KeepRoom.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreDebris.h"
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

std::vector<const Engine::Template*>& ObjectPool::BuiltFrom(OreSize size) {
    switch (size) {
        case OreSize::MEDIUM_ORE:
            return _MediumFrom;
        case OreSize::BIG_ORE:
            return _BigFrom;
        default:
            return _SmallFrom;
    }
}

int ObjectPool::KeptCount() const {
    std::size_t kept = 0;
    for (const KeptPieces& entry : _Kept) {
        kept += entry.pieces.size();
    }
    return static_cast<int>(kept);
}

// Counts pieces in play. A piece that is itself active under an inactive parent does not count,
// which is the same test IsFree uses.
int ObjectPool::ActiveCount(OreSize size) const {
    int active = 0;
    for (const auto& handle : List(size)) {
        if (Engine::SceneObject* object = handle.Get(); object != nullptr && object->ActiveInHierarchy()) {
            ++active;
        }
    }
    return active;
}

// The piece comes back inactive and is not reserved: until the caller activates it, another
// request for that size can return the same one. The result is nullptr during a change of ore, or
// when the pool can't grow.
Engine::SceneObject* ObjectPool::GetObjectFromPool(OreSize size) {
    if (_CleaningPool) {
        return nullptr;
    }
    const ObjectList& list = List(size);
    IdleMarks& marks = Marks(size);
    // Marks are trusted only while each piece of this size has a reporter. A piece without one
    // could go idle unnoticed, and the pool would grow instead of reusing it.
    Engine::SceneObject* free =
        marks.everyPieceReports ? FirstFreeByMarks(list, marks) : FirstFreeByWalk(list);
    return free != nullptr ? free : ExpandPool(size);
}

bool ObjectPool::IsFree(const Engine::SceneObject* object) {
    return object != nullptr && !object->IsDestroyed() && !object->ActiveInHierarchy();
}

Engine::SceneObject* ObjectPool::FirstFreeByWalk(const ObjectList& list) {
    for (const auto& handle : list) {
        if (Engine::SceneObject* object = handle.Get(); IsFree(object)) {
            return object;
        }
    }
    return nullptr;
}

// Visits marked pieces in ascending index, so the lowest marked free one wins. Marks are hints,
// checked against the piece itself, and stale ones are cleared on the way.
Engine::SceneObject* ObjectPool::FirstFreeByMarks(const ObjectList& list, IdleMarks& marks) {
    for (std::size_t word = 0; word < marks.words.size(); ++word) {
        // Works on a copy of the word, dropping its lowest set bit each round, so Unmark can
        // change the stored word meanwhile. Bits 1010 in word 1 give indexes 65 and then 67.
        for (std::uint64_t bits = marks.words[word]; bits != 0; bits &= bits - 1) {
            const std::size_t index = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
            Engine::SceneObject* object = list[index].Get();
            if (IsFree(object)) {
                // Its mark stays: taken now, it is found in use and unmarked by a later search.
                return object;
            }
            // In use (or gone for good): it reports again when it goes idle, unless its reporting part
            // is switched off on its own and could not; such a piece keeps its mark.
            Engine::Component* reporter = marks.reporters[index].Get();
            if (object == nullptr || object->IsDestroyed() ||
                (reporter != nullptr && reporter->IsActiveAndEnabled())) {
                marks.Unmark(index);
            }
        }
    }
    return nullptr;
}

// Grows the words on demand: index 130 falls in word 2, bit 2, so a shorter list is first extended
// to three words with the new ones zero.
void ObjectPool::IdleMarks::Mark(std::size_t index) {
    if (index / 64 >= words.size()) {
        words.resize(index / 64 + 1, 0);
    }
    words[index / 64] |= std::uint64_t{1} << (index % 64);
}

void ObjectPool::IdleMarks::Unmark(std::size_t index) {
    words[index / 64] &= ~(std::uint64_t{1} << (index % 64));
}

// An empty pool has no piece that fails to report, so marks are trusted again until CreateInPool
// adds one without a reporter.
void ObjectPool::IdleMarks::Clear() {
    words.clear();
    reporters.clear();
    everyPieceReports = true;
}

void ObjectPool::Slot::NoteIdle() const {
    if (ObjectPool* owner = pool.Get()) {
        owner->NoteIdle(size, index);
    }
}

void ObjectPool::NoteIdle(OreSize size, int index) {
    // A piece of an ore switched away from may still report while it is taken down: its index may
    // name another piece or none, and a mark too many only costs a look.
    IdleMarks& marks = Marks(size);
    // There is one reporter per pooled piece, so this bound also keeps the search from reading
    // past the end of the piece list.
    if (index >= 0 && static_cast<std::size_t>(index) < marks.reporters.size()) {
        marks.Mark(static_cast<std::size_t>(index));
    }
}

// Adds one piece of the given size, or returns nullptr when its template is unknown. Sizes open up
// in order: the first big piece supplies the medium templates and the first medium piece the small
// ones, so a small piece can't be created before a medium one.
Engine::SceneObject* ObjectPool::ExpandPool(OreSize size) {
    switch (size) {
        case OreSize::BIG_ORE: {
            OreGenerator* generator = OreGenerator::Instance;
            // The cap counts idle lumps as well as those in play, and is one when there is no
            // generator. Medium and small pieces have no cap.
            int cap = generator != nullptr ? generator->maxItemsCount : 1;
            if (_BigOreTemplate == nullptr || static_cast<int>(_BigOres.size()) >= cap) {
                return nullptr;
            }
            Engine::SceneObject* created = CreateInPool(*_BigOreTemplate, OreSize::BIG_ORE);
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
                CreateInPool(*_MediumOreTemplates[_MediumListIterator], OreSize::MEDIUM_ORE);
            NoteBreak(*created, _MediumBreaks);
            // New pieces take the templates in turn: with three of them the order is 0, 1, 2, 0.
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
            Engine::SceneObject* created =
                CreateInPool(*_SmallOreTemplates[_SmallListIterator], OreSize::SMALL_ORE);
            _SmallListIterator = NextIndex(_SmallListIterator, _SmallOreTemplates.size());
            return created;
        }
    }
}

// Prefers a kept piece from the same template to a new one, then enters it in the parallel lists.
// The index is read before the piece is appended, so it is the piece's own place.
Engine::SceneObject* ObjectPool::CreateInPool(const Engine::Template& objectTemplate, OreSize size) {
    ObjectList& list = List(size);
    IdleMarks& marks = Marks(size);
    KeptPieces& kept = KeptFrom(&objectTemplate);
    Engine::SceneObject* created = BringBackKept(kept);
    if (created == nullptr) {
        created = GameObject().GetScene().Instantiate(objectTemplate, &GameObject());
        created->KeepRoomToRetire();
        ++piecesBuilt;
    }
    const int index = static_cast<int>(list.size());
    list.emplace_back(created);
    BuiltFrom(size).push_back(&objectTemplate);
    Engine::Component* reporter = GiveSlot(*created, size, index);
    marks.reporters.emplace_back(reporter);
    if (reporter == nullptr) {
        marks.everyPieceReports = false;
    }
    // Free until someone takes it: inactive and parked under the pool.
    created->SetActive(false);
    // Marked directly, without relying on a report: a piece brought back was inactive already, so
    // switching it off may change nothing.
    marks.Mark(static_cast<std::size_t>(index));
    // Files the template's pieces under the current ore's lump template, which FreeKeptPiecesBut
    // later compares to decide what stays.
    kept.ore = _BigOreTemplate;
    ++kept.inPool;
    KeepRoomFor(kept);
    return created;
}

// Tells the piece where to report when it goes idle and returns the component that will do so.
// With neither component the result is nullptr, which moves the whole size to the plain walk.
Engine::Component* ObjectPool::GiveSlot(Engine::SceneObject& created, OreSize size, int index) {
    Slot* slot = nullptr;
    Engine::Component* reporter = nullptr;
    if (auto* debris = created.GetComponent<OreDebris>()) {
        slot = &debris->poolSlot;
        reporter = debris;
    } else if (auto* piece = created.GetComponent<OreBreak>()) {
        slot = &piece->poolSlot;
        reporter = piece;
    }
    if (slot != nullptr) {
        slot->pool = Engine::Handle<ObjectPool>(this);
        slot->size = size;
        slot->index = index;
    }
    return reporter;
}

// Every pooled piece may be parked here at once, in play at once among the scene's roots, or leave the
// game at once in a switch of ore: a new peak of returns, of shards in play or of pieces kept must not
// grow a list in a warm frame.
void ObjectPool::KeepRoomFor(KeptPieces& kept) {
    const std::size_t pooled = _BigOres.size() + _MediumOres.size() + _SmallOres.size();
    Engine::Scene& scene = GameObject().GetScene();
    GameObject().ReserveChildren(static_cast<int>(pooled));
    scene.ReserveRoots(pooled);
    scene.ReserveRetired(pooled);
    scene.ReserveDestroys(pooled);
    // Only pieces from this template can end up in its store, so it needs room for their number
    // and not for the whole pool.
    Engine::KeepRoomFor(kept.pieces, kept.inPool);
}

// Takes the latest kept piece first. An entry leaves the store before the revival is tried, so one
// that is gone or can't be revived is dropped and the next is tried.
Engine::SceneObject* ObjectPool::BringBackKept(KeptPieces& kept) {
    while (!kept.pieces.empty()) {
        Engine::SceneObject* piece = kept.pieces.back().Get();
        kept.pieces.pop_back();
        // As the template would build it: it joins the scene under the pool, woken anew, inactive as it
        // left.
        if (piece != nullptr && GameObject().GetScene().Revive(piece, &GameObject())) {
            ++piecesBroughtBack;
            return piece;
        }
    }
    return nullptr;
}

ObjectPool::KeptPieces& ObjectPool::KeptFrom(const Engine::Template* from) {
    for (KeptPieces& entry : _Kept) {
        if (entry.from == from) {
            return entry;
        }
    }
    KeptPieces& added = _Kept.emplace_back();
    added.from = from;
    return added;
}

// Builds one retired lump ahead for each ore whose template is found, so the first lump after a
// switch needs no instantiating. A store that already holds a piece is skipped, so ores sharing a
// template, or a repeated call, add no second one.
void ObjectPool::KeepALumpOfEach(const std::vector<std::shared_ptr<const Core::Ore>>& ores) {
    Engine::Scene& scene = GameObject().GetScene();
    for (const auto& ore : ores) {
        const Engine::Template* lump = ore != nullptr ? OreTemplates::Find(ore->bigOre) : nullptr;
        if (lump == nullptr) {
            continue;
        }
        KeptPieces& kept = KeptFrom(lump);
        if (!kept.pieces.empty()) {
            continue;
        }
        // Equal from and ore mark this store as lumps, which FreeKeptPiecesBut leaves alone.
        kept.ore = lump;
        kept.pieces.emplace_back(scene.BuildRetired(*lump));
        ++piecesBuilt;
    }
}

// Limits kept shards to the ore being left and the one coming next, while lumps stay for all ores.
// Going from A to B and then to C, the second switch discards A's shards and keeps those of B and
// C.
void ObjectPool::FreeKeptPiecesBut(const Engine::Template* oreLeft, const Engine::Template* oreNext) {
    Engine::Scene& scene = GameObject().GetScene();
    for (KeptPieces& entry : _Kept) {
        const bool lumps = entry.from == entry.ore;
        if (lumps || entry.ore == oreLeft || entry.ore == oreNext) {
            continue;
        }
        for (const auto& handle : entry.pieces) {
            scene.DiscardRetired(handle.Get());
        }
        // Room comes back as its ore's pool grows again.
        ObjectList().swap(entry.pieces);
    }
}

void ObjectPool::NoteBreak(Engine::SceneObject& created, std::vector<Engine::Handle<OreBreak>>& into) {
    into.emplace_back(created.GetComponent<OreBreak>());
}

void ObjectPool::LetOreMeetSmallShardsBelow(float y) {
    MeetBelow(_BigBreaks, y);
    MeetBelow(_MediumBreaks, y);
}

// Switches on the meeting once per piece, for active pieces strictly below y; one exactly at y
// waits for a later call.
void ObjectPool::MeetBelow(const std::vector<Engine::Handle<OreBreak>>& breaks, float y) {
    for (const auto& handle : breaks) {
        OreBreak* piece = handle.Get();
        if (piece != nullptr && !piece->MeetsSmallShards() && piece->GameObject().ActiveInHierarchy() &&
            piece->Transform().Position().y < y) {
            piece->MeetSmallShards();
        }
    }
}

// Null remains are skipped but repeats are kept, and so act as weights: remains A, A, B make two
// of every three new pieces from A.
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

// Empties the pool for another ore; new pieces are created only as they are asked for. If the lump
// template isn't found the switch still goes through, and the pool then hands out nothing in any
// size.
void ObjectPool::ChangePooledResource(const Core::Ore* ore) {
    if (ore == nullptr) {
        return;
    }
    // Deactivating pieces below can run their own code, and a request made from there must not add
    // to a list that is being emptied.
    _CleaningPool = true;
    // Read before it is overwritten, because the pieces retired below are filed under the ore they
    // came from.
    const Engine::Template* oreLeft = _BigOreTemplate;
    _BigOreTemplate = OreTemplates::Find(ore->bigOre);
    if (_BigOreTemplate == nullptr) {
        Engine::Log::Error("Ore pool: no big lump template named \"" + ore->bigOre + "\" for ore " +
                           ore->name);
    }
    FreeKeptPiecesBut(oreLeft, _BigOreTemplate);
    _MediumOreTemplates.clear();
    _SmallOreTemplates.clear();
    // The next ore may have fewer templates, and an index left over from this one could lie past
    // the end of its list.
    _MediumListIterator = 0;
    _SmallListIterator = 0;
    RetireAll(OreSize::SMALL_ORE, oreLeft);
    RetireAll(OreSize::MEDIUM_ORE, oreLeft);
    RetireAll(OreSize::BIG_ORE, oreLeft);
    for (KeptPieces& entry : _Kept) {
        entry.inPool = 0;
    }
    // Cleared after the pieces are retired, since those may still report while being deactivated
    // and would leave marks for an empty list.
    for (IdleMarks& marks : idleMarks) {
        marks.Clear();
    }
    _MediumBreaks.clear();
    _BigBreaks.clear();
    _CleaningPool = false;
}

// Returns active pieces outside the rectangle to the pool and tells how many there were. The edges
// count as inside: with max.x at 5, a piece at x 5 stays and one at 5.01 is returned.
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

// Moves this size's pieces into the stores of the templates they were built from, filed under the
// given ore.
void ObjectPool::RetireAll(OreSize size, const Engine::Template* ore) {
    ObjectList& list = List(size);
    std::vector<const Engine::Template*>& from = BuiltFrom(size);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (Engine::SceneObject* object = list[i].Get(); object != nullptr && !object->IsDestroyed()) {
            // Leaving waits for the end of the frame; deactivating now makes the ore vanish at once and
            // keeps a doomed shard from being paid meanwhile.
            object->SetActive(false);
            KeptPieces& kept = KeptFrom(from[i]);
            kept.ore = ore;
            kept.pieces.emplace_back(object);
            // Destroyed at the end of the frame like any discarded object, but kept whole.
            GameObject().GetScene().Retire(object);
        }
    }
    // The lists keep their room for the next ore.
    list.clear();
    // Emptied together with the list, so that the next piece gets index 0 in both.
    from.clear();
}

}  // namespace Stonvik
