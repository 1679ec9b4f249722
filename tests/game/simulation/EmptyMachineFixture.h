#pragma once

#include "game/simulation/OreDebris.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {

// The main scene with no ore in it after a first break: the generator stopped and everything it dropped
// back in the pool, so each test places its own pieces.
class EmptyMachineFixture : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        StartMainScene();
        // Long enough for a lump to break down to small shards, so the pool knows how to make them.
        Runtime().RunFor(30);
        ASSERT_GT(Generator().ShardsSpawned(ObjectPool::OreSize::SMALL_ORE), 0);
        Generator().StopGeneration();
        // A box no ore lies in: every active piece counts as a stray and goes back.
        Pool().ReturnStrays({1000, 1000}, {1000, 1000});
        ASSERT_EQ(ActiveOre(), 0);
    }

    // A pooled piece of the given size placed at `at`, at rest.
    Engine::SceneObject& Place(ObjectPool::OreSize size, Engine::Vector2 at) {
        Engine::SceneObject* piece = Pool().GetObjectFromPool(size);
        EXPECT_NE(piece, nullptr);
        piece->SetParent(nullptr, false);
        piece->Transform().SetPosition(at);
        piece->Transform().SetRotation(0);
        piece->SetActive(true);
        return *piece;
    }

    OreDebris& DropShard(Engine::Vector2 at) {
        return *Place(ObjectPool::OreSize::SMALL_ORE, at).GetComponent<OreDebris>();
    }
};

}  // namespace Stonvik::Testing
