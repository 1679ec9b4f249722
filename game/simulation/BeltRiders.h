#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/simulation/ObjectPool.h"

namespace Stonvik {

class OreBreak;
class OreDebris;

// Small shards lying on the belt ride it outside the physics solver. Such a shard stays where it lies
// (or rolls on as the solver would roll it, slowing) until the face of a collector tooth reaches it,
// then moves with that tooth, and is paid when it
// enters the collect zone, or when the tooth touches it while the turbo runs: the same reactions the
// physics would deliver, so the shard is paid exactly once either way. Small shards never touch one
// another, and the belt under them does not move, so along the line only the teeth act on them; a shard
// goes back to the solver when anything else comes near it (the press head, a lump or a medium shard).
// A late machine keeps a few hundred shards on its line, and carried this way they cost no contacts.
//
// Medium shards lying on the belt ride too. One lying still stays where it lies, with the still small
// shards beside it riding, until anything else comes near (a tooth about to break it, a falling piece,
// a moving shard). One that a tooth pushes through the small shards between them rides once the solver
// has it moving steadily with the tooth: the whole cluster (the tooth's small shards, the medium shard
// and the small shards it moves on) goes on rigidly with the tooth, keeping the spacing the solver gave
// it, and a still small shard its front reaches joins it where the two outlines meet. Medium shards
// touching one another ride as a group, whole or not at all. Anything else coming near sends a group
// back to the solver; in the collect zone a medium shard vanishes unpaid, as it would in the solver.
class BeltRiders {
  public:
    // A collector tooth as it will stand after the coming physics step.
    struct Tooth {
        Engine::SceneObject* object = nullptr;
        float x = 0;
        // Put back at the start of the line this step: it left the shard it pushed.
        bool jumped = false;
    };

    // The line's layout, as the scene built it.
    struct Line {
        // The top of the belt.
        float surfaceY = 0;
        // Where a collector tooth comes back onto the line.
        float startX = 0;
        // Half a collector tooth's width: its face is this far ahead of its centre.
        float toothHalfWidth = 0;
        // World units per second, and how far a tooth moves in the coming step.
        float toothSpeed = 0;
        float toothTravel = 0;
        // The physics step's length in seconds.
        float stepSeconds = 0;
        // How much speed gravity adds in one step.
        float fallPerStep = 0;
        // How often the teeth were rebuilt; a shard pushed by a tooth of an older build is pushed no more.
        int teethBuild = 0;
        // The collect zone (a box trigger) and the press head (a box, present only while it works).
        Engine::SceneObject* zone = nullptr;
        Engine::SceneObject* pressHead = nullptr;
        // How far from its centre a lump or medium shard can reach.
        float oreReach = 0;
    };

    // Boards the shards that have come to rest on the belt, carries the riders one step, pays those
    // that reach the zone and sends back to the solver those that something else comes near.
    void Step(ObjectPool& pool, const Line& line, const std::vector<Tooth>& teeth);

    // Shards carried after the last step.
    int Count() const { return count; }

  private:
    struct Span {
        float from = 0;
        float to = 0;
        // The lowest the piece reaches.
        float bottom = 0;
        // The medium shard or lump it belongs to, nullptr for the press head.
        const Engine::SceneObject* owner = nullptr;
        // A riding medium shard: its cluster and the still shards beside it pass it by (it tells
        // itself when anything else comes near); other medium shards do not.
        bool riding = false;
        // The medium shard's place among this step's candidates, -1 for none.
        int candidate = -1;
    };
    struct Box {
        Engine::Vector2 min;
        Engine::Vector2 max;
    };
    // What the riders read of the pool's small object at one index, looked up once per object: its shard
    // part, that shard's body and its radius (neither changes while the shard lives).
    struct Slot {
        const Engine::SceneObject* object = nullptr;
        Engine::Handle<OreDebris> shard;
        Engine::Handle<Engine::Rigidbody2D> body;
        float radius = 0;
    };

    // What the riders read of the pool's medium object at one index: its break part, its body and its
    // outline (a medium shard's outline has a handful of corners).
    struct MediumSlot {
        const Engine::SceneObject* object = nullptr;
        Engine::Handle<OreBreak> piece;
        Engine::Handle<Engine::Rigidbody2D> body;
        std::array<Engine::Vector2, 8> corners{};
        int cornerCount = 0;
    };
    // A medium shard's outline where it stands.
    struct Outline {
        Engine::Vector2 at;
        std::array<Engine::Vector2, 8> corners{};
        int cornerCount = 0;
        Box bounds;
    };
    // A small shard low over the belt, as a medium shard's cluster sees it.
    struct BeltSmall {
        OreDebris* shard = nullptr;
        Engine::Vector2 at;
        Engine::Vector2 velocity;
        float radius = 0;
        bool riding = false;
    };

    // A medium shard worth a closer look this step: one riding, or one low on the belt that lies still
    // or moves with a tooth. Those touching one another of the same kind (and tooth) are a group that
    // rides whole or not at all.
    enum class Kind : std::uint8_t { STILL, PUSHED };
    struct Candidate {
        std::uint32_t index = 0;
        Kind kind = Kind::STILL;
        int tooth = -1;
        bool riding = false;
        bool ok = false;
        Engine::Vector2 at;
        Outline outline;
        // A pushed rider: where the tooth takes it in this step.
        Outline to;
    };
    // What a small shard near a medium shard the tooth pushes is to its cluster.
    enum class Member {
        OUTSIDE,  // not near it
        PUSHER,   // against the tooth's face
        CARRIED,  // moved on by the medium shard, ahead of it or lying on it
        LYING,    // lying still on the belt ahead, not reached yet
        REFUSES,  // anything else: the cluster stays in the solver
    };
    Member MemberOf(const BeltSmall& small, Engine::Vector2 mediumAt, const Outline& outline, float face,
                    int tooth, const Line& line) const;
    // The shard part of the small object at index `i`, bound anew should another object stand there.
    OreDebris* ShardAt(std::size_t i, Engine::SceneObject& object);
    static bool BindMedium(MediumSlot& slot, Engine::SceneObject& object);
    // Boards the medium shards lying still on the belt or pushed steadily by a tooth through small shards,
    // carries the pushed ones one step with their clusters, and sends back to the solver those that
    // anything else comes near.
    void CarryMediums(ObjectPool& pool, const Line& line, const std::vector<Tooth>& teeth, const Box& zone);
    bool FindCandidates(const ObjectPool::ObjectList& mediums, const Line& line,
                        const std::vector<Tooth>& teeth);
    // The nearest tooth behind `x` (as it stood before this step), -1 for none.
    static int ToothBehind(float x, const Line& line, const std::vector<Tooth>& teeth);
    static bool Mates(const Candidate& a, const Candidate& b);
    // Nothing but its group's medium shards near `outline`.
    bool ClearOfOthers(std::size_t c, const Outline& outline) const;
    bool PushedMayRide(std::size_t c, const Line& line, const std::vector<Tooth>& teeth, const Box& zone);
    bool StillMayLie(std::size_t c, const Line& line, const std::vector<Tooth>& teeth) const;
    static bool Near(const BeltSmall& small, const Outline& outline, float above);
    void KeepOnlyWholeGroups();
    void Commit(const Candidate& candidate, const Line& line, const std::vector<Tooth>& teeth,
                const Box& zone);
    void BoardPushed(OreBreak& piece, const Candidate& candidate, const Line& line,
                     const std::vector<Tooth>& teeth);
    void CarryPushed(OreBreak& piece, const Candidate& candidate, const Line& line,
                     const std::vector<Tooth>& teeth, const Box& zone);
    // The small shards low over the belt between `fromX` and `toX`, as they stand now.
    void GatherBeltSmalls(ObjectPool& pool, const Line& line, float fromX, float toX);
    // The small shards a vanished or released medium shard moved on go back to the solver; those
    // against the tooth's face ride on with it.
    void ReleaseClusterAhead(int tooth, const Line& line);
    static Outline OutlineAt(const MediumSlot& slot, Engine::Vector2 at, float degrees);
    // The rightmost centre, at height `y`, of a circle of `radius` touching the outline from its right;
    // lowest float when no circle at that height can touch it.
    static float ContactFromRight(const Outline& outline, float y, float radius);

    // Binds `slot` to the small object standing at its index now; its shard part, nullptr for none.
    static OreDebris* Bind(Slot& slot, Engine::SceneObject& object);
    // The body of the slot's shard, found again should it have been replaced.
    static Engine::Rigidbody2D* BodyOf(Slot& slot, OreDebris& shard);
    void FindObstacles(ObjectPool& pool, const Line& line);
    bool NearObstacle(float x, float radius) const;
    // Takes a shard resting on the belt, or pushed along it by a tooth, out of the solver.
    bool Board(OreDebris& shard, Engine::Rigidbody2D& body, Engine::Vector2 at, float radius,
               const Line& line, const std::vector<Tooth>& teeth);
    // Moves a rider standing `at` (its object's position now) with the tooth that pushes it, or rolls it
    // on, and pays it at a turbo touch or in the zone.
    void Carry(OreDebris& shard, float radius, Engine::Vector2 at, const Line& line,
               const std::vector<Tooth>& teeth, const Box& zone);
    // Rolls a rider one step from `at`, `bumped` set to the tooth ahead it bumped into; false when it
    // went back to the solver instead (it rolled into the corner left of where the teeth come back).
    static bool Roll(OreDebris& shard, float radius, Engine::Vector2& at, const Line& line,
                     const std::vector<Tooth>& teeth, Engine::SceneObject*& bumped);
    // What is left of a shard's speed after one step rolling on the belt (see Board).
    // `armShare`: how far below its centre it touches the belt, as a share of its radius.
    static float RollKeptPerStep(const Engine::Rigidbody2D& body, float armShare, float stepSeconds);
    // The tooth already pushing a shard whose back is at `back`, -1 for none.
    static int ToothPushing(float back, const Line& line, const std::vector<Tooth>& teeth);
    // The nearest tooth behind a shard whose face reaches its back after this step, -1 for none.
    static int ToothReaching(float x, float radius, const Line& line, const std::vector<Tooth>& teeth);
    static Box BoxOf(const Engine::SceneObject& object);
    static void Deliver(Engine::SceneObject& shard, Engine::SceneObject& other, bool trigger);
    static void DeliverTo(Engine::SceneObject& receiver, Engine::SceneObject& other, bool trigger);

    // Pieces low enough to meet a small rider, and those only a riding medium shard must look out for.
    std::vector<Span> obstacles;
    std::vector<Span> highObstacles;
    // Pieces whose bottom is lower than this may meet a small rider.
    float smallObstacleBelowY = 0;
    std::vector<Slot> slots;
    std::vector<MediumSlot> mediumSlots;
    std::vector<BeltSmall> beltSmalls;
    std::vector<Candidate> candidates;
    int count = 0;
};

}  // namespace Stonvik
