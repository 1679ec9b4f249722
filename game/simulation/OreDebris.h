#pragma once

#include <cstdint>
#include <memory>

#include "engine/BigInteger.h"
#include "engine/physics/Collider2D.h"

#include "engine/scene/Component.h"
#include "game/catalogue/Ore.h"

namespace Stonvik {

// On a small shard: paid for once when it reaches the collect zone, or at once when it touches a wheel
// tooth while the turbo is held; then it goes back to the pool.
//
// Small shards never touch one another: the shards of a break start apart, and the pile on the belt
// lies as one layer the collector teeth push along, so the many shard-on-shard contacts of a busy
// machine are not paid for every step.
class OreDebris : public Engine::Component {
  public:
    // The collision layer of small shards (the machine, lumps and medium shards keep the default layer)
    // and what they touch: everything but each other.
    static constexpr std::uint16_t SmallShardLayer = 0x0002;
    static constexpr std::uint16_t SmallShardMask = Engine::Collider2D::AllLayers & ~SmallShardLayer;
    // The belt's tag.
    static constexpr const char* BeltTag = "Belt";

    // The ore this shard is paid as.
    std::shared_ptr<const Core::Ore> currentOre;

    // Pays for the shard and returns it to the pool.
    void DestroyDebris();

    // Shards paid since the process started (read-out for the runner and tests).
    static std::int64_t PaidCount() { return paidCount; }
    // Money those payments credited, summed.
    static const Engine::BigInteger& CreditedMoney() { return creditedMoney; }

  protected:
    void OnCollisionEnter(Engine::SceneObject& other) override;
    void OnTriggerEnter(Engine::SceneObject& other) override;

  private:
    static inline std::int64_t paidCount = 0;
    static inline Engine::BigInteger creditedMoney;
};

}  // namespace Stonvik
