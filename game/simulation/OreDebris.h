#pragma once

#include <cstdint>
#include <memory>

#include "engine/BigInteger.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Handle.h"

#include "engine/scene/Component.h"
#include "game/catalogue/Ore.h"
#include "game/simulation/ObjectPool.h"

namespace Stonvik {

// On a small shard: paid for once when it reaches the collect zone, or at once when it touches a wheel
// tooth while the turbo is held; then it goes back to the pool.
//
// Small shards never touch one another: the shards of a break start apart, and the pile on the belt
// lies as one layer the collector teeth push along, so the many shard-on-shard contacts of a busy
// machine are not paid for every step.
class OreDebris : public Engine::Component {
  public:
    // The collision layer of small shards (the machine keeps the default layer, lumps and medium shards
    // have their own, see OreBreak) and what they touch: everything but each other.
    static constexpr std::uint16_t SmallShardLayer = 0x0002;
    static constexpr std::uint16_t SmallShardMask = Engine::Collider2D::AllLayers & ~SmallShardLayer;
    // The belt's tag.
    static constexpr const char* BeltTag = "Belt";

    // The ore this shard is paid as.
    std::shared_ptr<const Core::Ore> currentOre;
    // Its place in the pool, told when it goes idle.
    ObjectPool::Slot poolSlot;

    // Pays for the shard and returns it to the pool.
    void DestroyDebris();

    // Lying on the belt outside the solver, carried by the collector teeth (see BeltRiders): its body is
    // switched off meanwhile. A shard that leaves play gets its body back for its next use.
    bool Riding() const { return riding; }
    void StartRiding();
    // Back into the solver where it lies, moving at `velocity` and turning at `degreesPerSecond`.
    void StopRiding(Engine::Vector2 velocity, float degreesPerSecond = 0);
    // The collector tooth pushing a rider (its index among the line's teeth of the given build), -1 for
    // none.
    int pushedBy = -1;
    int pushedInBuild = 0;
    // A rider rolling along the belt on its own: its speed (world units per second, 0 when it lies
    // still or a tooth pushes it), what is left of that speed after each step, and how far below its
    // centre it touches the belt.
    float rollSpeed = 0;
    float rollKeptPerStep = 0;
    float rollArm = 0;
    // A rider in a pushed cluster (a medium shard pushed through small shards, and the small shards
    // it pushes in turn): how far ahead of its tooth's centre it stays; 0 for a shard touching the
    // tooth alone, which rides on the tooth's face.
    float chainOffset = 0;
    // Its collision radius.
    float Radius();
    Engine::Rigidbody2D* Body();

    // Shards paid since the process started (read-out for the runner and tests).
    static std::int64_t PaidCount() { return paidCount; }
    // Money those payments credited, summed.
    static const Engine::BigInteger& CreditedMoney() { return creditedMoney; }

  protected:
    void OnCollisionEnter(Engine::SceneObject& other) override;
    void OnTriggerEnter(Engine::SceneObject& other) override;
    void OnDisable() override;

  private:
    Engine::Handle<Engine::Rigidbody2D> body;
    float radius = -1;
    bool riding = false;

    static inline std::int64_t paidCount = 0;
    static inline Engine::BigInteger creditedMoney;
};

}  // namespace Stonvik
