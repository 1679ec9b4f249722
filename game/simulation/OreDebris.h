#pragma once

#include <cstdint>
#include <memory>

#include "engine/BigInteger.h"

#include "engine/scene/Component.h"
#include "game/catalogue/Ore.h"

namespace Stonvik {

// On a small shard: paid for once when it reaches the collect zone, or at once when it touches a wheel
// tooth while the turbo is held; then it goes back to the pool.
//
// Shards of one break start at one pose, so while falling they push each other apart. Once a shard has
// landed on the belt it no longer touches other small shards: the pile lies as one layer the collector
// teeth push along, and the many shard-on-shard contacts of a full belt are not paid for every step.
class OreDebris : public Engine::Component {
  public:
    // Collision layers of small shards (the machine, lumps and medium shards keep the default layer).
    static constexpr std::uint16_t FallingShardLayer = 0x0002;
    static constexpr std::uint16_t LandedShardLayer = 0x0004;
    // The object's tag that lands a shard.
    static constexpr const char* BeltTag = "Belt";

    // The ore this shard is paid as.
    std::shared_ptr<const Core::Ore> currentOre;

    // Pays for the shard and returns it to the pool.
    void DestroyDebris();

    // Shards paid since the process started (read-out for the runner and tests).
    static std::int64_t PaidCount() { return paidCount; }
    // Money those payments credited, summed.
    static const Engine::BigInteger& CreditedMoney() { return creditedMoney; }

    // Whether the shard has touched the belt since it last left the pool.
    bool Landed() const { return landed; }

  protected:
    void OnEnable() override;
    void OnCollisionEnter(Engine::SceneObject& other) override;
    void OnTriggerEnter(Engine::SceneObject& other) override;

  private:
    void SetLanded(bool value);

    bool landed = false;
    static inline std::int64_t paidCount = 0;
    static inline Engine::BigInteger creditedMoney;
};

}  // namespace Stonvik
