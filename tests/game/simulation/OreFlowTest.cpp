#include "tests/game/simulation/MainSceneFixture.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/OreTemplateFactory.h"
#include "game/simulation/OreDebris.h"

#include <algorithm>
#include <set>
#include <vector>

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

class OreFlowTest : public MainSceneFixture {
  protected:
    static constexpr Size Sizes[] = {Size::BIG_ORE, Size::MEDIUM_ORE, Size::SMALL_ORE};

    std::vector<Engine::Handle<Engine::SceneObject>> Pieces(Size size) {
        return {Pool().Objects(size).begin(), Pool().Objects(size).end()};
    }
    std::set<const Engine::SceneObject*> AllPieces() {
        std::set<const Engine::SceneObject*> pieces;
        for (const Size size : Sizes) {
            for (const auto& handle : Pool().Objects(size)) {
                pieces.insert(handle.Get());
            }
        }
        return pieces;
    }
    int Pooled() { return static_cast<int>(AllPieces().size()); }
    static int Bodies() { return Engine::PhysicsWorld::Current().Box2DWorld().GetBodyCount(); }

    // Every piece the pool holds and every ore piece in play has the ore's look, and a small shard its pay.
    void ExpectEveryPieceOf(const Core::Ore& ore) {
        for (const Size size : Sizes) {
            for (const auto& handle : Pool().Objects(size)) {
                ASSERT_NE(handle.Get(), nullptr);
                EXPECT_FALSE(handle.Get()->IsDestroyed());
                EXPECT_EQ(handle.Get()->GetComponent<Engine::SpriteRenderer>()->Sprite(),
                          OreTemplateFactory::SpriteOf(ore, size));
                if (const auto* debris = handle.Get()->GetComponent<OreDebris>()) {
                    EXPECT_EQ(debris->currentOre.get(), &ore);
                }
            }
        }
        const auto pieces = AllPieces();
        for (Engine::SceneObject* inPlay : Scene().FindObjectsWithTag("Ore")) {
            EXPECT_TRUE(pieces.count(inPlay)) << inPlay->Name() << " is in play but not in the pool";
        }
    }
};

TEST_F(OreFlowTest, AFreshGameCrushesAndPaysEveryCollectedShardOnce) {
    Core::Player& player = StartMainScene();
    const auto paidBefore = OreDebris::PaidCount();
    const Engine::BigInteger creditedBefore = OreDebris::CreditedMoney();

    Runtime().RunFor(60);

    EXPECT_GE(Generator().LumpsDropped(), 1);
    EXPECT_GE(Generator().ShardsSpawned(Size::MEDIUM_ORE), 1) << "no lump broke on a tooth";
    const auto paid = OreDebris::PaidCount() - paidBefore;
    EXPECT_GT(paid, 0) << "no shard reached the collect zone";
    // Each paid shard is a distinct small shard placed by a break.
    EXPECT_LE(paid, Generator().ShardsSpawned(Size::SMALL_ORE));
    // Nothing but shards earned money, so what Collect credited is exactly the money gained.
    EXPECT_EQ(OreDebris::CreditedMoney() - creditedBefore, player.playerMoney);
    EXPECT_GT(player.crushedAmount, 0.0);
}

TEST_F(OreFlowTest, PoolsStopGrowingOnceTheFlowIsSteady) {
    StartMainScene();
    Runtime().RunFor(120);
    int mostSmallInUse = Pool().Count(Size::SMALL_ORE);
    int mostMediumInUse = Pool().Count(Size::MEDIUM_ORE);
    // Every frame: the pool may grow only when every shard it holds is in use at once.
    const int frames = static_cast<int>(240 / Runtime().FrameTime());
    for (int frame = 0; frame < frames; ++frame) {
        Runtime().RunFrames(1);
        mostSmallInUse = std::max(mostSmallInUse, Pool().ActiveCount(Size::SMALL_ORE));
        mostMediumInUse = std::max(mostMediumInUse, Pool().ActiveCount(Size::MEDIUM_ORE));
    }
    EXPECT_EQ(Pool().Count(Size::BIG_ORE), 1) << "MaxCount 1 allows one lump in all";
    // A steady flow reuses shards; a leak would keep creating new ones while old ones sit unused.
    EXPECT_EQ(Pool().Count(Size::SMALL_ORE), mostSmallInUse);
    EXPECT_EQ(Pool().Count(Size::MEDIUM_ORE), mostMediumInUse);
    // And the most in use stays what a fresh machine's line carries: a few lumps' worth.
    EXPECT_LE(mostSmallInUse, 96);
}

TEST_F(OreFlowTest, SwitchingOreClearsEveryOreObjectAndDropsAtOnce) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(8);
    ASSERT_GT(ActiveOre(), 0);
    const auto dropped = Generator().LumpsDropped();

    player.SetCurrentOre(player.AllAvailableOres.at(1));

    EXPECT_EQ(Pool().Count(Size::SMALL_ORE), 0);
    EXPECT_EQ(Pool().Count(Size::MEDIUM_ORE), 0);
    EXPECT_EQ(Pool().Count(Size::BIG_ORE), 1) << "the first lump of the new ore";
    EXPECT_EQ(ActiveOre(), 1);
    EXPECT_EQ(Generator().LumpsDropped(), dropped + 1);
    Runtime().RunFrames(1);
    EXPECT_EQ(Generator().generableOre->name, player.AllAvailableOres.at(1)->name);
}

// The pieces of the ore left wait whole out of the game, their bodies out of the physics world; switching
// back brings them in again as the pool grows, instead of building new ones, and they play as new ones.
TEST_F(OreFlowTest, SwitchingBackBringsTheLeftOresPiecesBackInstead) {
    Core::Player& player = StartMainScene();
    const auto& stone = player.AllAvailableOres.at(0);
    const auto& wood = player.AllAvailableOres.at(1);
    Runtime().RunFor(30);
    const std::set<const Engine::SceneObject*> stonePieces = AllPieces();
    const int stonePooled = Pooled();
    ASSERT_GT(Pool().Count(Size::SMALL_ORE), 10);
    const int bodiesOnStone = Bodies();
    const int keptOnStone = Pool().KeptCount();

    player.SetCurrentOre(wood);
    Runtime().RunFrames(1);

    EXPECT_EQ(Pool().KeptCount(), keptOnStone + stonePooled - 1) << "every stone piece kept, wood's lump in";
    for (const Engine::SceneObject* piece : stonePieces) {
        EXPECT_TRUE(piece->IsRetired());
        EXPECT_FALSE(piece->ActiveInHierarchy());
    }
    ExpectEveryPieceOf(*wood);
    EXPECT_EQ(Bodies(), bodiesOnStone - stonePooled + Pooled()) << "a kept piece's body stayed in the world";

    Runtime().RunFor(30);
    const int woodPooled = Pooled();
    const auto builtBefore = Pool().PiecesBuilt();
    const auto broughtBefore = Pool().PiecesBroughtBack();
    const auto paidBefore = OreDebris::PaidCount();
    const double crushedBefore = player.crushedAmount;
    const int keptOnWood = Pool().KeptCount();
    player.SetCurrentOre(stone);
    Runtime().RunFor(30);

    int broughtBack = 0;
    for (const Engine::SceneObject* piece : AllPieces()) {
        broughtBack += stonePieces.count(piece) ? 1 : 0;
    }
    EXPECT_GT(broughtBack, 10);
    EXPECT_EQ(Pool().PiecesBroughtBack() - broughtBefore, broughtBack);
    EXPECT_EQ(Pool().PiecesBuilt() - builtBefore, Pooled() - broughtBack);
    EXPECT_EQ(Pool().PiecesBuilt() - builtBefore, std::max(0, Pooled() - stonePooled))
        << "a piece was built while kept ones of its kind waited";
    ExpectEveryPieceOf(*stone);
    EXPECT_EQ(Pool().KeptCount(), keptOnWood + woodPooled - broughtBack);
    // The pieces brought back break on the teeth and pay as stone.
    EXPECT_GT(OreDebris::PaidCount(), paidBefore + 10);
    EXPECT_GT(player.crushedAmount, crushedBefore);
}

// A third ore frees the shards of the first for good (the memory kept is the ore left and the one
// switched to), but keeps its lumps: the first thing a switch back takes is one.
TEST_F(OreFlowTest, AThirdOreFreesTheFirstOresShardsAndKeepsItsLumps) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(30);
    const auto stoneLumps = Pieces(Size::BIG_ORE);
    auto stoneShards = Pieces(Size::SMALL_ORE);
    const auto stoneMediums = Pieces(Size::MEDIUM_ORE);
    stoneShards.insert(stoneShards.end(), stoneMediums.begin(), stoneMediums.end());
    ASSERT_FALSE(stoneLumps.empty());
    player.SetCurrentOre(player.AllAvailableOres.at(1));
    Runtime().RunFor(30);
    const int woodPooled = Pooled();
    const int keptOnWood = Pool().KeptCount();

    player.SetCurrentOre(player.AllAvailableOres.at(2));
    Runtime().RunFrames(1);

    for (const auto& shard : stoneShards) {
        EXPECT_EQ(shard.Get(), nullptr) << "a shard of the first ore is still kept";
    }
    for (const auto& lump : stoneLumps) {
        ASSERT_NE(lump.Get(), nullptr);
        EXPECT_TRUE(lump.Get()->IsRetired());
    }
    EXPECT_EQ(Pool().KeptCount(), keptOnWood - static_cast<int>(stoneShards.size()) + woodPooled - 1)
        << "the first ore's shards freed, the second's pieces kept, the third's lump in";

    Runtime().RunFor(10);
    const auto built = Pool().PiecesBuilt();
    player.SetCurrentOre(player.AllAvailableOres.at(0));
    EXPECT_EQ(Pool().PiecesBuilt(), built) << "the first lump of the switch was built, not brought back";
    ASSERT_EQ(Pool().Count(Size::BIG_ORE), 1);
    EXPECT_EQ(Pool().Objects(Size::BIG_ORE).front().Get(), stoneLumps.back().Get());
    EXPECT_TRUE(Pool().Objects(Size::BIG_ORE).front().Get()->ActiveInHierarchy()) << "dropped at once";
}

// Every ore's first lump is built with the scene and waits out of the game, so a switch to an ore not
// crushed before in this game drops one at once without building it, with that ore's look.
TEST_F(OreFlowTest, ASwitchToAnOreNeverCrushedDropsALumpBuiltAhead) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(5);
    const auto& ore = player.AllAvailableOres.at(4);
    const auto built = Pool().PiecesBuilt();
    const auto broughtBack = Pool().PiecesBroughtBack();

    player.SetCurrentOre(ore);

    EXPECT_EQ(Pool().PiecesBuilt(), built);
    EXPECT_EQ(Pool().PiecesBroughtBack(), broughtBack + 1);
    ASSERT_EQ(Pool().Count(Size::BIG_ORE), 1);
    const Engine::SceneObject* lump = Pool().Objects(Size::BIG_ORE).front().Get();
    EXPECT_TRUE(lump->ActiveInHierarchy()) << "dropped at once";
    Runtime().RunFor(10);
    ExpectEveryPieceOf(*ore);
    EXPECT_GT(Pool().Count(Size::MEDIUM_ORE), 0) << "the lump built ahead broke on the teeth";
}

TEST_F(OreFlowTest, SettingTheSameOreChangesNothing) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(8);
    const int active = ActiveOre();
    const int small = Pool().Count(Size::SMALL_ORE);
    const auto dropped = Generator().LumpsDropped();

    player.SetCurrentOre(player.AllAvailableOres.at(0));

    EXPECT_EQ(ActiveOre(), active);
    EXPECT_EQ(Pool().Count(Size::SMALL_ORE), small);
    EXPECT_EQ(Generator().LumpsDropped(), dropped);
    EXPECT_TRUE(Generator().Generating());
}

TEST_F(OreFlowTest, WithMaxCountOneNoSecondLumpWhileTheFirstIsWhole) {
    StartMainScene();
    for (int frame = 0; frame < 60 * 30; ++frame) {
        Runtime().RunFrames(1);
        ASSERT_LE(Pool().ActiveCount(Size::BIG_ORE), 1) << "frame " << frame;
    }
}

TEST_F(OreFlowTest, ARaisedMaxCountLetsSeveralLumpsExist) {
    Core::Player& player = StartMainScene();
    player.Generator.MaxCount = 3;
    player.Generator.Speed = 0.3f;
    int most = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Runtime().RunFrames(1);
        most = std::max(most, Pool().ActiveCount(Size::BIG_ORE));
    }
    EXPECT_GT(most, 1);
    EXPECT_LE(Pool().Count(Size::BIG_ORE), 3);
}

TEST_F(OreFlowTest, GenerationBoostShortensTheIntervalAndPlaysParticles) {
    Core::Player& player = StartMainScene();
    player.Generator.Speed = 3.0f;
    player.GenerationBoostTime = 5;
    Runtime().RunFor(0.2f);
    EXPECT_FLOAT_EQ(Generator().generationTime, 2.0f);
    EXPECT_TRUE(Generator().boostParticles->IsPlaying());

    Runtime().RunFor(5.2f);
    EXPECT_FLOAT_EQ(Generator().generationTime, 3.0f);
    EXPECT_FALSE(Generator().boostParticles->IsPlaying());
}

TEST_F(OreFlowTest, IntervalChangesOfAThousandthOrLessAreIgnored) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(0.2f);
    const float before = Generator().generationTime;
    player.Generator.Speed = before + 0.001f;
    Runtime().RunFor(0.2f);
    EXPECT_EQ(Generator().generationTime, before);
    player.Generator.Speed = before + 0.01f;
    Runtime().RunFor(0.2f);
    EXPECT_FLOAT_EQ(Generator().generationTime, before + 0.01f);
}

}  // namespace
}  // namespace Stonvik::Testing
