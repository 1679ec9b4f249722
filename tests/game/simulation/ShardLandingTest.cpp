#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/simulation/OreDebris.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

// The main scene with no ore in it after a first break: the generator stopped and everything it dropped back
// in the pool, so each test places its own small shards over the belt.
class ShardLandingTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        StartMainScene();
        // Long enough for a lump to break down to small shards, so the pool knows how to make them.
        Runtime().RunFor(30);
        ASSERT_GT(Generator().ShardsSpawned(Size::SMALL_ORE), 0);
        Generator().StopGeneration();
        // A box no ore lies in: every active piece counts as a stray and goes back.
        Pool().ReturnStrays({1000, 1000}, {1000, 1000});
        ASSERT_EQ(ActiveOre(), 0);
    }

    OreDebris& DropShard(Engine::Vector2 at) {
        Engine::SceneObject* shard = Pool().GetObjectFromPool(Size::SMALL_ORE);
        EXPECT_NE(shard, nullptr);
        return TakeOut(*shard, at);
    }

    // What a break does with a pooled shard.
    static OreDebris& TakeOut(Engine::SceneObject& shard, Engine::Vector2 at) {
        shard.SetParent(nullptr, false);
        shard.Transform().SetPosition(at);
        shard.Transform().SetRotation(0);
        shard.SetActive(true);
        return *shard.GetComponent<OreDebris>();
    }

    std::uint16_t MachineLayer() {
        return Scene().FindWithTag(OreDebris::BeltTag)->GetComponent<Engine::Collider2D>()->CategoryBits();
    }

    static Engine::Vector2 PositionOf(OreDebris& shard) { return shard.Transform().Position(); }
    static const Engine::Collider2D& ColliderOf(OreDebris& shard) {
        return *shard.GameObject().GetComponent<Engine::Collider2D>();
    }
};

// Above the middle of the belt, under the gap of the wheels and clear of the slope.
constexpr Engine::Vector2 OverTheBelt{-0.3f, -2.6f};

TEST_F(ShardLandingTest, AShardFallsAsAFallingShardAndLandsOnTheBelt) {
    OreDebris& shard = DropShard(OverTheBelt);
    EXPECT_FALSE(shard.Landed());
    EXPECT_EQ(ColliderOf(shard).CategoryBits(), OreDebris::FallingShardLayer);

    Runtime().RunFor(1.0f);

    ASSERT_TRUE(shard.Landed()) << "the shard never touched the belt, it lies at y " << PositionOf(shard).y;
    const Engine::Collider2D& collider = ColliderOf(shard);
    EXPECT_EQ(collider.CategoryBits(), OreDebris::LandedShardLayer);
    EXPECT_EQ(collider.MaskBits() & (OreDebris::FallingShardLayer | OreDebris::LandedShardLayer), 0);
    // The machine (belt, walls, collector teeth) still holds it.
    EXPECT_NE(collider.MaskBits() & MachineLayer(), 0);
}

TEST_F(ShardLandingTest, FallingShardsPushApartButLandedOnesLieInOneLayer) {
    // Two shards overlapping deeply in the air, as pieces of one break do: falling, they push apart.
    const float overlapped = 0.04f;
    OreDebris& first = DropShard({OverTheBelt.x, -1.4f});
    OreDebris& second = DropShard({OverTheBelt.x + overlapped, -1.4f});
    Runtime().RunFrames(5);
    const Engine::Vector2 apart = PositionOf(first) - PositionOf(second);
    EXPECT_GT(apart.Length(), 3 * overlapped) << "falling shards passed through each other";

    Runtime().RunFor(1.5f);
    ASSERT_TRUE(first.Landed());
    ASSERT_TRUE(second.Landed());

    // Landed shards put just as deep into each other stay so: they no longer touch.
    const Engine::Vector2 resting = PositionOf(first);
    second.Transform().SetPosition({resting.x + overlapped, resting.y});
    Runtime().RunFrames(5);
    const Engine::Vector2 afterOverlap = PositionOf(second) - PositionOf(first);
    EXPECT_LT(afterOverlap.Length(), 2 * overlapped) << "landed shards still pushed each other apart";
}

TEST_F(ShardLandingTest, CollectorTeethStillPushLandedShardsIntoTheCollectZone) {
    const auto paidBefore = OreDebris::PaidCount();
    // Three shards spread over the line, each landing first, then carried to the zone.
    OreDebris& left = DropShard({-1.5f, -2.6f});
    OreDebris& middle = DropShard({-0.3f, -2.6f});
    OreDebris& right = DropShard({0.8f, -2.6f});
    Runtime().RunFor(1.0f);
    ASSERT_TRUE(left.Landed() && middle.Landed() && right.Landed());

    Runtime().RunFor(120.0f);

    EXPECT_EQ(OreDebris::PaidCount() - paidBefore, 3) << "a landed shard was left on the belt";
    EXPECT_EQ(Pool().ActiveCount(Size::SMALL_ORE), 0);
}

TEST_F(ShardLandingTest, AShardBackFromThePoolFallsAgain) {
    OreDebris& shard = DropShard(OverTheBelt);
    Runtime().RunFor(1.0f);
    ASSERT_TRUE(shard.Landed());

    shard.DestroyDebris();
    ASSERT_FALSE(shard.GameObject().ActiveInHierarchy());
    OreDebris& again = TakeOut(shard.GameObject(), OverTheBelt);

    EXPECT_FALSE(again.Landed());
    EXPECT_EQ(ColliderOf(again).CategoryBits(), OreDebris::FallingShardLayer);
    EXPECT_NE(ColliderOf(again).MaskBits() & OreDebris::FallingShardLayer, 0);
}

}  // namespace
}  // namespace Stonvik::Testing
