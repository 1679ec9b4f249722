#pragma once

#include <cstdint>
#include <memory>

#include "engine/BigInteger.h"

#include "engine/scene/Component.h"
#include "game/catalogue/Ore.h"

namespace Stonvik {

// On a small shard: paid for once when it reaches the collect zone, or at once when it touches a wheel
// tooth while the turbo is held; then it goes back to the pool.
class OreDebris : public Engine::Component {
  public:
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
