#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/catalogue/Ore.h"
#include "game/simulation/ObjectPool.h"

namespace Stonvik {

// Drops one big lump of the current ore above the wheels every generationTime seconds and follows the
// generator model (interval, lumps at once) and the generation boost. There is one; it must be created
// before Player, which uses Instance while it is itself being created.
class OreGenerator : public Engine::Component {
  public:
    static OreGenerator* Instance;

    // The ore being dropped; kept equal to the player's current ore by the stats routine.
    std::shared_ptr<const Core::Ore> generableOre;
    // Plays while the generation boost runs (may be absent).
    Engine::Handle<Engine::ParticleEmitter> boostParticles;
    // Seconds between two drop cycles.
    float generationTime = 2;
    // Most big lumps that may exist in the pool, in use or free.
    std::int32_t maxItemsCount = 1;

    // Called once by Player when the game starts.
    void MyStart();
    // Starts the drop and stats routines unless they already run; a lump drops inside this call.
    void StartGeneration();
    void StopGeneration();
    bool Generating() const;
    // Places `amount` pooled objects of `size` around one pose (world units, degrees); fewer if the pool
    // is exhausted. With a spread of 0 (the default) they all start at the pose itself.
    void SpawnOreShards(ObjectPool::OreSize size, Engine::Vector2 position, float rotationDegrees,
                        int amount);
    // The shards of one break start this far from the break's centre, evenly round a circle turned
    // with the broken piece, instead of all at one point.
    void SetShardSpread(ObjectPool::OreSize size, float radius) {
        shardSpread[static_cast<int>(size)] = radius;
    }
    float ShardSpread(ObjectPool::OreSize size) const { return shardSpread[static_cast<int>(size)]; }
    // Returns a dropped big lump to the pool.
    void DestroyLimitedOre(Engine::SceneObject* oreObject);
    // The scene's pool (found on first use when the scene did not set it).
    ObjectPool* Pool();
    void SetPool(ObjectPool* pool) { _Pool = Engine::Handle<ObjectPool>(pool); }

    // Big lumps dropped since the scene started (read-out for the runner and tests).
    std::int64_t LumpsDropped() const { return lumpsDropped; }
    // Shards of a size placed by breaks since the scene started.
    std::int64_t ShardsSpawned(ObjectPool::OreSize size) const {
        return shardsSpawned[static_cast<int>(size)];
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::Routine Generate();
    Engine::Routine CheckPlayerStats();
    void DropCycle();
    void CheckStatsStep();
    void DropLump(Engine::SceneObject& lump);
    void CheckBoostParticles(bool boosting);

    Engine::Handle<ObjectPool> _Pool;
    Engine::RoutineHandle _Generation;
    Engine::RoutineHandle _CheckStats;
    std::int64_t lumpsDropped = 0;
    std::int64_t shardsSpawned[3] = {0, 0, 0};
    float shardSpread[3] = {0, 0, 0};
};

}  // namespace Stonvik
