#include "tests/game/simulation/MainSceneFixture.h"

#include "game/simulation/OreDebris.h"

#include <algorithm>

namespace Stonvik::Testing {
namespace {

using Size = ObjectPool::OreSize;

class OreFlowTest : public MainSceneFixture {};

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
