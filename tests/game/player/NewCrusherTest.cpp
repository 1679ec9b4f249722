/*
 * Checks what a new crusher resets and what it keeps, by changing a running player, calling
 * ResetPlayer with an ore and reading the result at once. Machines and money return to their
 * starting values, while crushed amount, level, timers, wheel skin and journal progress stay or
 * grow. No frames run after the reset in these tests, so whatever they check must be done by the
 * call itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Vector2.h"
#include "engine/platform/Log.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Journal;
using Core::Player;
using Engine::BigInteger;

class NewCrusherTest : public GameFixture {
  protected:
    // Buys one upgrade of every kind, paying with money granted for it.
    static void BuyOneOfEverything(Player& player) {
        // Enough for all the purchases below, so none can be refused for lack of money. A failed
        // ASSERT leaves just this helper, and the calling test goes on.
        player.playerMoney = BigInteger(int64_t{1'000'000'000});
        auto& wheel = player.Wheel;
        auto& generator = player.Generator;
        auto& line = player.ProductionLine;
        ASSERT_TRUE(
            player.BuyElement(wheel.SpeedUpgradeCost(), [&wheel](bool c) { wheel.UpgradeRotationSpeed(c); }));
        ASSERT_TRUE(player.BuyElement(wheel.ToothCountUpgradeCost(),
                                      [&wheel](bool c) { wheel.UpgradeToothCount(c); }));
        ASSERT_TRUE(
            player.BuyElement(wheel.TurboPowerUpgradeCost(), [&wheel] { wheel.UpgradeTurboPower(); }));
        ASSERT_TRUE(
            player.BuyElement(generator.SpeedUpgradeCost(), [&generator] { generator.UpgradeSpeed(); }));
        ASSERT_TRUE(
            player.BuyElement(generator.GravityUpgradeCost(), [&generator] { generator.UpgradeGravity(); }));
        ASSERT_TRUE(player.BuyElement(line.ValueCost(), [&line] { line.UpgradeValueLevel(); }));
    }
};

TEST_F(NewCrusherTest, ResetStartsTheMachinesAndMoneyOverButKeepsLongTermProgress) {
    Player& player = StartGame();
    BuyOneOfEverything(player);
    player.crushedAmount = 12345.0;
    player.Level = 7;
    player.AdRemainingTime = 300.0f;
    player.GenerationBoostTime = 40.0f;
    const auto wheelSkin = player.selectedWheel;
    const int moves = Journal::GetAchievement("Always in the move")->value;
    const int collector = Journal::GetAchievement("The Collector")->value;

    player.ResetPlayer(player.AllAvailableOres.at(3));

    // Freshly built machines give the expected levels, while the fixed prices below pin the
    // starting costs themselves.
    const Core::Wheel freshWheel;
    const Core::Generator freshGenerator;
    const Core::ProductionLine freshLine;
    EXPECT_EQ(player.Wheel.GetLevels(), freshWheel.GetLevels());
    EXPECT_EQ(player.Generator.GetLevels(), freshGenerator.GetLevels());
    EXPECT_EQ(player.ProductionLine.GetLevels(), freshLine.GetLevels());
    EXPECT_EQ(player.Wheel.SpeedUpgradeCost(), BigInteger(60));
    EXPECT_EQ(player.Generator.CountUpgradeCost(), BigInteger(5240));
    EXPECT_EQ(player.ProductionLine.ValueCost(), BigInteger(1000));
    EXPECT_EQ(player.Wheel.RotationSpeed, 100.0f);
    EXPECT_EQ(player.playerMoney, BigInteger(0));

    EXPECT_EQ(player.crushedAmount, 12345.0);
    EXPECT_EQ(player.Level, 7);
    EXPECT_EQ(player.AdRemainingTime, 300.0f);
    EXPECT_EQ(player.GenerationBoostTime, 40.0f);
    EXPECT_EQ(player.selectedWheel, wheelSkin);
    EXPECT_EQ(player.CurrentOre(), player.AllAvailableOres.at(3));
    EXPECT_EQ(Journal::GetAchievement("Always in the move")->value, moves + 1);
    // One reset adds one step, even though the ore jumped from the first to the fourth.
    EXPECT_EQ(Journal::GetAchievement("The Collector")->value, collector + 1);
}

TEST_F(NewCrusherTest, AFurtherOreRaisesTheLastUnlockedOreAndAnEarlierOneDoesNot) {
    Player& player = StartGame();
    EXPECT_FALSE(player.TurboAvailable());

    player.ResetPlayer(player.AllAvailableOres.at(5));
    EXPECT_EQ(player.LastUnlockedOre, player.AllAvailableOres.at(5));
    EXPECT_TRUE(player.TurboAvailable());
    EXPECT_FALSE(player.PressAvailable());

    // Going back to an earlier ore changes the current ore but not the furthest one, and turbo
    // stays because it depends on the furthest ore unlocked.
    player.ResetPlayer(player.AllAvailableOres.at(2));
    EXPECT_EQ(player.CurrentOre(), player.AllAvailableOres.at(2));
    EXPECT_EQ(player.LastUnlockedOre, player.AllAvailableOres.at(5));
    EXPECT_TRUE(player.TurboAvailable());

    player.ResetPlayer(player.AllAvailableOres.at(9));
    EXPECT_TRUE(player.PressAvailable());
}

TEST_F(NewCrusherTest, TheWorldGravityFollowsTheFreshGenerator) {
    Player& player = StartGame();
    BuyOneOfEverything(player);
    ASSERT_EQ(player.Generator.Gravity, 1.2f);
    // The purchase has already changed the world: 1.2 times -9.8 is about -11.76. The test repeats
    // the float product, so the comparison can be exact.
    EXPECT_EQ(Physics().Gravity().y, 1.2f * -9.8f);

    player.ResetPlayer(player.AllAvailableOres.at(1));
    EXPECT_EQ(player.Generator.Gravity, 1.0f);
    EXPECT_EQ(Physics().Gravity(), (Engine::Vector2{0.0f, -9.8f}));
}

TEST_F(NewCrusherTest, NothingIsSavedByTheResetItself) {
    Player& player = StartGame();
    // Captured after the start, so saves made earlier don't count. A caller that wants the reset
    // stored right away has to save it.
    Engine::Log::Capture log;
    player.ResetPlayer(player.AllAvailableOres.at(1));
    EXPECT_FALSE(log.Contains("--SAVE--"));
}

}  // namespace
}  // namespace Stonvik::Testing
