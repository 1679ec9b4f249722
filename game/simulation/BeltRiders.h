#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/simulation/ObjectPool.h"

namespace Stonvik {

class OreDebris;

// Small shards lying on the belt ride it outside the physics solver. Such a shard stays where it lies
// (or rolls on as the solver would roll it, slowing) until the face of a collector tooth reaches it,
// then moves with that tooth, and is paid when it
// enters the collect zone, or when the tooth touches it while the turbo runs: the same reactions the
// physics would deliver, so the shard is paid exactly once either way. Small shards never touch one
// another, and the belt under them does not move, so along the line only the teeth act on them; a shard
// goes back to the solver when anything else comes near it (the press head, a lump or a medium shard).
// A late machine keeps a few hundred shards on its line, and carried this way they cost no contacts.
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

    // Binds `slot` to the small object standing at its index now; its shard part, nullptr for none.
    static OreDebris* Bind(Slot& slot, Engine::SceneObject& object);
    // The body of the slot's shard, found again should it have been replaced.
    static Engine::Rigidbody2D* BodyOf(Slot& slot, OreDebris& shard);
    void FindObstacles(ObjectPool& pool, const Line& line);
    bool NearObstacle(float x, float radius) const;
    // Takes a shard resting on the belt, or pushed along it by a tooth, out of the solver.
    bool Board(OreDebris& shard, Engine::Rigidbody2D& body, float radius, const Line& line,
               const std::vector<Tooth>& teeth);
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

    std::vector<Span> obstacles;
    std::vector<Slot> slots;
    int count = 0;
};

}  // namespace Stonvik
