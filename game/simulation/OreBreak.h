#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreDebris.h"

namespace Stonvik {

// On a big lump or a medium shard: a touch of a wheel tooth breaks it into smaller shards taken from the
// pool; reaching the collect zone unbroken makes it vanish unpaid.
//
// Among the wheels a lump or medium shard passes through the small shards: that is where they are broken
// off, a dense cloud around every break, and their boxes overlapping the bigger piece's were half of a
// busy machine's contacts, few of them ever touching. Once it comes down below the wheels it meets the
// small shards for good (until it goes back to the pool), so on the slope and the belt it rests on them
// and pushes them as before.
class OreBreak : public Engine::Component {
  public:
    static constexpr std::uint16_t Layer = 0x0004;
    static constexpr std::uint16_t MaskAmongTheWheels =
        Engine::Collider2D::AllLayers & ~OreDebris::SmallShardLayer;
    static constexpr std::uint16_t MaskBelowTheWheels = Engine::Collider2D::AllLayers;

    // Templates of the next smaller size; the pool copies them once into its shard templates.
    std::vector<const Engine::Template*> remains;
    // Set by the generator on every big lump it drops.
    bool limited = false;
    // How many shards one break produces, and of which size.
    std::int32_t ShardsAmount = 3;
    ObjectPool::OreSize ShardSize = ObjectPool::OreSize::MEDIUM_ORE;
    // Its place in the pool, told when it goes idle.
    ObjectPool::Slot poolSlot;

    // From now on until it is pooled it touches the small shards too.
    void MeetSmallShards();
    bool MeetsSmallShards() const { return meetsSmallShards; }

    // A medium shard lying on the belt, pushed along it by a collector tooth through the small shards
    // between them, rides outside the solver (see BeltRiders): its body is switched off meanwhile. One
    // that leaves play gets its body back for its next use.
    bool Riding() const { return riding; }
    void StartRiding();
    // Back into the solver where it lies, moving at `velocity`.
    void StopRiding(Engine::Vector2 velocity);
    // The tooth pushing a rider (its index among the line's teeth of the given build) and how far ahead
    // of that tooth's centre the rider's centre stays.
    int pushedBy = -1;
    int pushedInBuild = 0;
    float pushOffset = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(Engine::SceneObject& other) override;
    void OnTriggerEnter(Engine::SceneObject& other) override;

  private:
    void ReturnToPool();
    void SetMask(std::uint16_t mask);
    Engine::Rigidbody2D* Body();

    Engine::Handle<Engine::Collider2D> collider;
    Engine::Handle<Engine::Rigidbody2D> body;
    bool meetsSmallShards = false;
    bool riding = false;
};

}  // namespace Stonvik
