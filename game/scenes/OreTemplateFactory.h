#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "game/catalogue/Ore.h"
#include "game/simulation/ObjectPool.h"

namespace Stonvik {

// Builds the object templates of every ore: the big lump named by the ore's definition, two medium
// shard shapes its break lists, and two small shard shapes each medium shard lists, each small shard
// paying for its ore. Registered with OreTemplates so the pool finds them by name.
class OreTemplateFactory {
  public:
    // Shards per break: a lump gives this many medium shards, a medium shard this many small ones.
    static constexpr int MediumShardsPerLump = 4;
    static constexpr int SmallShardsPerMedium = 4;
    // Shape sizes (world units, outer radius of the polygon).
    static constexpr float LumpRadius = 0.42f;
    static constexpr float MediumRadius = 0.22f;
    static constexpr float SmallRadius = 0.11f;
    // A small shard touches as a circle a little inside its picture's outline.
    static constexpr float SmallCollisionRadius = 0.1f;
    static constexpr float SmallAngularDamping = 2.0f;
    // How far from a break's centre its shards start: each inside the outline of the piece it broke off.
    static constexpr float MediumShardSpread = LumpRadius - MediumRadius;
    static constexpr float SmallShardSpread = MediumRadius - SmallCollisionRadius;

    // The picture of a piece: the ore's own for the lump, "<sprite>Medium" and "<sprite>Small" for shards.
    static std::string SpriteOf(const Core::Ore& ore, ObjectPool::OreSize size);

    static void RegisterAll(const std::vector<std::shared_ptr<const Core::Ore>>& ores);
    static void Register(const std::shared_ptr<const Core::Ore>& ore);
};

}  // namespace Stonvik
