#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/simulation/ObjectPool.h"

namespace Stonvik {

// On a big lump or a medium shard: a touch of a wheel tooth breaks it into smaller shards taken from the
// pool; reaching the collect zone unbroken makes it vanish unpaid.
class OreBreak : public Engine::Component {
  public:
    // Templates of the next smaller size; the pool copies them once into its shard templates.
    std::vector<const Engine::Template*> remains;
    // Set by the generator on every big lump it drops.
    bool limited = false;
    // How many shards one break produces, and of which size.
    std::int32_t ShardsAmount = 3;
    ObjectPool::OreSize ShardSize = ObjectPool::OreSize::MEDIUM_ORE;

  protected:
    void OnCollisionEnter(Engine::SceneObject& other) override;
    void OnTriggerEnter(Engine::SceneObject& other) override;

  private:
    void ReturnToPool();
};

}  // namespace Stonvik
