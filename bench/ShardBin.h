#pragma once

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/simulation/ObjectPool.h"
#include "game/simulation/OreGenerator.h"
#include "game/simulation/PlayAreaGuard.h"

// A bin above the wheels filled with `count` small shards of the current ore, placed through the
// generator as breaks place them: the steady pile the frame and render benchmarks measure.
// Drops stop first, and every ore object already in play goes back to the pool.
inline void FillShardBin(Engine::Scene& scene, int count) {
    using Size = Stonvik::ObjectPool::OreSize;
    constexpr float floorY = 2.65f;
    constexpr float halfWidth = 2.7f;
    constexpr float spacing = 0.23f;
    Stonvik::OreGenerator& generator = *Stonvik::OreGenerator::Instance;
    generator.StopGeneration();
    Engine::SceneObject* floor = scene.CreateObject("BenchBinFloor");
    floor->Transform().SetPosition({0, floorY - 0.05f});
    floor->AddComponent<Engine::BoxCollider2D>()->SetSize({halfWidth * 2 + 0.4f, 0.1f});
    // A tall pile reaches above the play area's top; it is ore in play, not a stray.
    if (auto* guard = scene.FindObjectOfType<Stonvik::PlayAreaGuard>()) {
        guard->max.y = 40;
    }
    // One medium shard made by hand gives the pool its small-shard templates, as a break does; it and
    // the lump dropped at the start leave the play before the bin is filled.
    generator.SpawnOreShards(Size::MEDIUM_ORE, {0, 30}, 0, 1);
    generator.Pool()->ReturnStrays({0, 0}, {0, 0});
    const int columns = static_cast<int>(halfWidth * 2 / spacing);
    for (int i = 0; i < count; ++i) {
        float x = -halfWidth + spacing * (0.5f + static_cast<float>(i % columns));
        float y = floorY + spacing * (0.5f + static_cast<float>(i / columns));
        generator.SpawnOreShards(Size::SMALL_ORE, {x, y}, 37.0f * static_cast<float>(i), 1);
    }
}
