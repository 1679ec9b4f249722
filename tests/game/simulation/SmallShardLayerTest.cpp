#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreDebris.h"
#include "tests/game/simulation/EmptyMachineFixture.h"

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

class SmallShardLayerTest : public EmptyMachineFixture {
  protected:
    std::vector<Engine::Vector2> ActiveSmallShardPositions() {
        std::vector<Engine::Vector2> found;
        for (Engine::SceneObject* root : Scene().RootObjects()) {
            if (root->ActiveInHierarchy() && root->GetComponent<OreDebris>() != nullptr) {
                found.push_back(root->Transform().Position());
            }
        }
        return found;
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
constexpr float BeltTopY = -3.2f;

TEST_F(SmallShardLayerTest, SmallShardsPassThroughEachOtherButRestOnTheBelt) {
    OreDebris& first = DropShard({OverTheBelt.x, -1.4f});
    EXPECT_EQ(ColliderOf(first).CategoryBits(), OreDebris::SmallShardLayer);
    EXPECT_EQ(ColliderOf(first).MaskBits() & OreDebris::SmallShardLayer, 0);
    EXPECT_NE(ColliderOf(first).MaskBits() & MachineLayer(), 0);

    // Two shards deep in each other in the air stay so while they fall and once they lie on the belt.
    const float overlapped = 0.04f;
    OreDebris& second = DropShard({OverTheBelt.x + overlapped, -1.4f});
    Runtime().RunFrames(5);
    EXPECT_LT((PositionOf(first) - PositionOf(second)).Length(), 2 * overlapped)
        << "falling small shards pushed each other apart";

    Runtime().RunFor(1.5f);
    for (OreDebris* shard : {&first, &second}) {
        EXPECT_GT(PositionOf(*shard).y, BeltTopY) << "a small shard fell into the belt";
        EXPECT_LT(PositionOf(*shard).y, BeltTopY + 0.2f) << "a small shard did not come down to the belt";
    }
    EXPECT_LT((PositionOf(first) - PositionOf(second)).Length(), 2 * overlapped)
        << "small shards on the belt pushed each other apart";
}

TEST_F(SmallShardLayerTest, CollectorTeethPushTheShardsOnTheBeltIntoTheCollectZone) {
    const auto paidBefore = OreDebris::PaidCount();
    // Shards spread over the line, two of them lying in one another.
    DropShard({-1.5f, -2.6f});
    DropShard({-0.3f, -2.6f});
    DropShard({-0.28f, -2.6f});
    DropShard({0.8f, -2.6f});

    Runtime().RunFor(120.0f);

    EXPECT_EQ(OreDebris::PaidCount() - paidBefore, 4) << "a shard was left on the belt";
    EXPECT_EQ(Pool().ActiveCount(Size::SMALL_ORE), 0);
}

struct SpreadCase {
    const char* name;
    float spread;
    int amount;
    float rotationDegrees;
};

class BreakSpreadTest : public SmallShardLayerTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(BreakSpreadTest, TheShardsOfABreakStartEvenlyRoundItsCentre) {
    const SpreadCase c = GetParam();
    const Engine::Vector2 centre{0.4f, 30.0f};
    Generator().SetShardSpread(Size::SMALL_ORE, c.spread);
    Generator().SpawnOreShards(Size::SMALL_ORE, centre, c.rotationDegrees, c.amount);

    const std::vector<Engine::Vector2> at = ActiveSmallShardPositions();
    ASSERT_EQ(static_cast<int>(at.size()), c.amount);
    const float expectedRadius = c.amount > 1 ? c.spread : 0.0f;
    // Neighbours on a circle of n points are 2 r sin(180 / n) apart.
    const float neighbourGap =
        2 * expectedRadius * std::sin(3.14159265f / static_cast<float>(std::max(c.amount, 2)));
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_NEAR((at[i] - centre).Length(), expectedRadius, 1e-4f) << "shard " << i;
        for (std::size_t j = i + 1; j < at.size(); ++j) {
            EXPECT_GE((at[i] - at[j]).Length(), neighbourGap - 1e-4f) << "shards " << i << " and " << j;
        }
    }
    if (c.amount > 1 && c.spread > 0) {
        // The first shard sits in the direction the broken piece was turned to.
        const float radians = c.rotationDegrees * 0.017453292f;
        EXPECT_NEAR(at[0].x, centre.x + std::cos(radians) * c.spread, 1e-4f);
        EXPECT_NEAR(at[0].y, centre.y + std::sin(radians) * c.spread, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, BreakSpreadTest,
                         ::testing::Values(SpreadCase{"FourRound", 0.12f, 4, 0},
                                           SpreadCase{"FourTurned", 0.12f, 4, 33},
                                           SpreadCase{"ThreeWide", 0.3f, 3, 90},
                                           SpreadCase{"OneStaysAtTheCentre", 0.12f, 1, 45},
                                           SpreadCase{"NoSpreadIsOnePoint", 0.0f, 4, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BiggerPieceCase {
    const char* name;
    Size size;
    // From its centre to the nearest point of its outline.
    float innerReach;
};

class BiggerPieceTest : public SmallShardLayerTest, public ::testing::WithParamInterface<BiggerPieceCase> {
  protected:
    // A small shard placed deep inside a lump or medium shard at `at`; gives how far apart they are
    // after a few steps of falling together.
    float GapAfterFallingFrom(Engine::Vector2 at, Engine::SceneObject*& piece) {
        piece = &Place(GetParam().size, at);
        OreDebris& shard = DropShard({at.x + Overlap, at.y});
        Runtime().RunFrames(5);
        return (piece->Transform().Position() - PositionOf(shard)).Length();
    }

    static constexpr float Overlap = 0.05f;
};

// Far above the machine: no wheel tooth or wall is near.
constexpr Engine::Vector2 HighAbove{0.4f, 30.0f};

TEST_P(BiggerPieceTest, PassesThroughSmallShardsAmongTheWheelsAndMeetsThemBelow) {
    Engine::SceneObject* piece = nullptr;
    EXPECT_LT(GapAfterFallingFrom(HighAbove, piece), 2 * Overlap) << "a small shard was pushed out up high";
    EXPECT_FALSE(piece->GetComponent<OreBreak>()->MeetsSmallShards());
    piece->SetActive(false);
    Pool().ReturnStrays({1000, 1000}, {1000, 1000});

    EXPECT_GT(GapAfterFallingFrom(OverTheBelt, piece), 2 * Overlap)
        << "a small shard stayed inside the piece below the wheels";
    EXPECT_TRUE(piece->GetComponent<OreBreak>()->MeetsSmallShards());
    Pool().ReturnStrays({1000, 1000}, {1000, 1000});

    // Back out of the pool it passes through them again up high.
    EXPECT_LT(GapAfterFallingFrom(HighAbove, piece), 2 * Overlap)
        << "a reused piece kept meeting small shards";
}

TEST_P(BiggerPieceTest, RestsOnASmallShardLyingOnTheBelt) {
    OreDebris& lying = DropShard({OverTheBelt.x, BeltTopY + 0.1f});
    Runtime().RunFor(0.5f);
    Engine::SceneObject& piece = Place(GetParam().size, {OverTheBelt.x, -1.8f});
    Runtime().RunFrames(40);
    // Resting on the shard (or pushing it along) the piece's lowest point stays above the shard's centre;
    // come down through it, the piece would lie on the belt with the shard inside it.
    EXPECT_GT(piece.Transform().Position().y - GetParam().innerReach, PositionOf(lying).y)
        << "the piece came down through the shard";
}

INSTANTIATE_TEST_SUITE_P(Pieces, BiggerPieceTest,
                         ::testing::Values(BiggerPieceCase{"MediumShard", Size::MEDIUM_ORE, 0.16f},
                                           BiggerPieceCase{"Lump", Size::BIG_ORE, 0.35f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stonvik::Testing
