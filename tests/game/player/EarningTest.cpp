/*
 * Checks how crushed ore becomes money, tonnage, level progress and achievement values, and how
 * money is spent, granted as a bonus or doubled for a time. Most tests start a game, write the
 * player's fields straight into the wanted state, make one call such as Collect or BuyElement, and
 * compare exact results. Player, the static Journal list, Consts and the key-value store are
 * shared state, so a case table has to rewrite each input it depends on before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/BigInteger.h"
#include "engine/platform/KeyValueStore.h"
#include "game/achievements/Journal.h"
#include "game/catalogue/Ore.h"
#include "game/core/Calculations.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Journal;
using Core::Consts;
using Core::Ore;
using Core::Player;
using Engine::BigInteger;

// Builds an ore from the three fields these tests vary; the others keep their defaults. The name
// matters: "Pumpkin" sends the weight to the event's tonnage, while "Stone" counts as ordinary
// tonnage.
Ore MakeOre(std::string name, int64_t value, float weight) {
    Ore ore;
    ore.name = std::move(name);
    ore.oreValue = value;
    ore.weight = weight;
    return ore;
}

class EarningTest : public GameFixture {};

struct CollectCase {
    const char* label;
    int toothCount;
    float productionValue;
    bool turbo;
    float adBonus;
    float xpMultiplier;
    int64_t expectedMoney;
    float expectedKg;
    // Last and with a default, so the rows that don't concern speed can leave it out and run at
    // factor 1.
    float rotationSpeed = 100.0f;
};

// Three teeth make one whole factor, so 5 teeth still count once and 6 count twice. Speed divided
// by 100 scales both money and kilograms, turbo and the ad bonus scale money alone, and the xp
// multiplier scales kilograms alone. The last row gives 10 x 2 x 1.5 x 1.5 = 45 money and 2 x 2 x
// 1.5 = 6 kg. Money is truncated: 13.2 pays 13.
TEST_F(EarningTest, CollectCreditsMoneyAndKilogramsByTheMachinesFactors) {
    // Ore worth 10 weighing 2 kg, wheel at speed 100 (factor 1) unless told, turbo power 1.5.
    const CollectCase cases[] = {
        {"three teeth", 3, 1.0f, false, 1.0f, 1.0f, 10, 2.0f},
        {"five teeth still one factor", 5, 1.0f, false, 1.0f, 1.0f, 10, 2.0f},
        {"six teeth double", 6, 1.0f, false, 1.0f, 1.0f, 20, 4.0f},
        {"turbo raises money only", 3, 1.0f, true, 1.0f, 1.0f, 15, 2.0f},
        {"double income", 3, 1.0f, false, 2.0f, 1.0f, 20, 2.0f},
        {"worth 0.9 truncates to nothing", 3, 0.09f, false, 1.0f, 1.0f, 0, 2.0f},
        {"xp multiplier on kilograms", 3, 1.0f, false, 1.0f, 1.5f, 10, 3.0f},
        {"speed 150 raises money and kilograms by half", 3, 1.0f, false, 1.0f, 1.0f, 15, 3.0f, 150.0f},
        {"speed 132 in single precision", 3, 1.0f, false, 1.0f, 1.0f, 13, 2.64f, 132.0f},
        {"speed with turbo and six teeth", 6, 1.0f, true, 1.0f, 1.0f, 45, 6.0f, 150.0f},
    };
    Player& player = StartGame();
    const Ore ore = MakeOre("Stone", 10, 2.0f);
    for (const CollectCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Totals accumulate across calls to Collect, so they go back to zero for each row;
        // otherwise a row would also see the earnings of the rows before it.
        player.playerMoney = BigInteger(0);
        player.crushedAmount = 0;
        player.MoneyInCurrentPlay = 0;
        player.CrushedInCurrentPlay = 0;
        player.Wheel.ToothCount = c.toothCount;
        player.Wheel.RotationSpeed = c.rotationSpeed;
        player.ProductionLine.ProductionValue = c.productionValue;
        player.TurboActive = c.turbo;
        player.AdBonus = c.adBonus;
        Consts::XpMultiplier = c.xpMultiplier;

        player.Collect(ore);

        EXPECT_EQ(player.playerMoney, BigInteger(c.expectedMoney));
        EXPECT_EQ(player.MoneyInCurrentPlay, static_cast<uint64_t>(c.expectedMoney));
        // The expected float is widened to double, so the amount must have been worked out in
        // single precision: 2.64f widened is not the same number as the double 2.64.
        EXPECT_EQ(player.crushedAmount, static_cast<double>(c.expectedKg));
        EXPECT_EQ(player.CrushedInCurrentPlay, c.expectedKg);
    }
}

TEST_F(EarningTest, EventOreEarnsMoneyButNoTonnage) {
    Player& player = StartGame();
    player.Collect(MakeOre("Pumpkin", 10, 2.0f));
    EXPECT_EQ(player.playerMoney, BigInteger(10));
    EXPECT_EQ(player.crushedAmount, 0.0);
    EXPECT_EQ(player.pumpkinCrushedAmount, 2.0);
}

TEST_F(EarningTest, TonnageAchievementsFollowTheCrushedAmountEvenPastTheIntegerRange) {
    Player& player = StartGame();
    // Converting a double this large straight to int is undefined in C++, so the amount has to be
    // limited before it becomes an achievement value. The test expects exactly neededValue.
    player.crushedAmount = 1.0e12;  // beyond 2147483647 kg
    player.Collect(MakeOre("Stone", 0, 1.0f));
    for (const char* title :
         {"Crushing Apprentice", "Crushing Novice", "Advanced Crusher", "Crushing Master"}) {
        SCOPED_TRACE(title);
        const auto* achievement = Journal::GetAchievement(title);
        ASSERT_NE(achievement, nullptr);
        EXPECT_TRUE(achievement->completed);
        EXPECT_EQ(achievement->value, achievement->neededValue);
    }
}

// Paying a shard reports to the tonnage achievements found in the journal's list; when the list is
// built again (in another order, so old places now hold other achievements), the new ones are told.
TEST_F(EarningTest, TonnageAchievementsFollowTheJournalsListWhenItIsBuiltAgain) {
    Player& player = StartGame();
    player.crushedAmount = 10;
    player.Collect(MakeOre("Stone", 0, 1.0f));
    ASSERT_EQ(Journal::GetAchievement("Crushing Apprentice")->value, static_cast<int>(player.crushedAmount));

    // A full copy, taken before Clear empties the list it reads from. Reversing moves achievements
    // to other places, so a position or pointer remembered from the first Collect would no longer
    // lead to the right entry.
    std::vector<Achievements::Achievement> reversed(Journal::achievementMaster.rbegin(),
                                                    Journal::achievementMaster.rend());
    // Starting from zero makes a later value traceable to the second Collect alone.
    for (auto& achievement : reversed) {
        achievement.value = 0;
        achievement.completed = false;
    }
    Journal::Clear();
    for (const auto& achievement : reversed) {
        Journal::Create(achievement);
    }
    player.crushedAmount = 20;
    player.Collect(MakeOre("Stone", 0, 1.0f));
    const int crushed = static_cast<int>(player.crushedAmount);
    ASSERT_GE(crushed, 20);
    int tonnageReported = 0;
    for (const Achievements::Achievement& achievement : Journal::achievementMaster) {
        const bool tonnage =
            achievement.title == "Crushing Apprentice" || achievement.title == "Crushing Novice" ||
            achievement.title == "Advanced Crusher" || achievement.title == "Crushing Master";
        SCOPED_TRACE(achievement.title);
        if (tonnage) {
            // The report is capped at what the achievement needs, so the smaller of the two
            // numbers is expected, whatever the individual targets are.
            EXPECT_EQ(achievement.value, std::min(crushed, achievement.neededValue));
            ++tonnageReported;
        } else {
            EXPECT_EQ(achievement.value, 0) << "a payment reported to an achievement not about tonnage";
        }
    }
    // Guards the loop itself: a renamed or lost tonnage title would otherwise fall into the other
    // branch and could go unnoticed.
    EXPECT_EQ(tonnageReported, 4);
}

TEST_F(EarningTest, LevelProgressFollowsTheLevelTable) {
    struct Case {
        int level;
        double crushedKg;
        double expected;
    };
    // The table's unit is a thousand kilograms, while crushedAmount is in kilograms, hence the
    // factor 1000.
    const double level0Target = Util::Calculations::LevelExperience(0) * 1000.0;  // 100 kg
    // Progress is the share of the span between the previous level's target and this one's. At
    // level 1 with 200 kg that is (200 - 100) / (300 - 100) = 0.5. Amounts beyond the target stay
    // at 1, and the zero-length span of level 141 must give 1 instead of dividing zero by zero.
    const Case cases[] = {
        {0, 0.0, 0.0},
        {0, 50.0, 50.0 / level0Target},
        {0, level0Target, 1.0},
        {0, 5000.0, 1.0},
        {1, level0Target, 0.0},
        // Level 1 runs from 100 kg to 300 kg.
        {1, level0Target + 100.0, 0.5},
        // Levels 140 and 141 need the same tonnage: an empty span counts as complete at once.
        {141, Util::Calculations::LevelExperience(140) * 1000.0, 1.0},
    };
    Player& player = StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " at " + std::to_string(c.crushedKg) + " kg");
        player.Level = c.level;
        player.crushedAmount = c.crushedKg;
        EXPECT_NEAR(player.LevelProgress(), c.expected, 1e-6);
    }
    player.Level = 0;
    // Stays in the table's unit, not kilograms. The expected value is the float 0.1 widened to
    // double, which differs from the double 0.1.
    EXPECT_EQ(player.NextLevelRequired(), static_cast<double>(0.1f));
}

TEST_F(EarningTest, LevelModeHoldsTonnageAtTheLevelTargetUntilTheLevelUp) {
    Consts::LvlProgression = true;
    Player& player = StartGame();
    const Ore ore = MakeOre("Stone", 10, 30.0f);
    const double target = Util::Calculations::LevelExperience(0) * 1000.0;
    player.crushedAmount = 80.0;

    player.Collect(ore);  // 80 + 30 would pass the 100 kg target
    // 110 kg is cut to the target rather than refused, so the level shows as exactly full.
    EXPECT_EQ(player.crushedAmount, target);
    EXPECT_EQ(player.LevelProgress(), 1.0);

    player.Collect(ore);  // full: money still comes, tonnage waits
    EXPECT_EQ(player.crushedAmount, target);
    EXPECT_EQ(player.playerMoney, BigInteger(20));
    // The run's own counter takes both shards in full, 2 x 30 kg, although the level tonnage
    // accepted just 20 kg of them.
    EXPECT_EQ(player.CrushedInCurrentPlay, 60.0f);

    // Raising the level opens the next span, up to 300 kg, so the following shard counts in full
    // again. The 40 kg held back earlier are not added afterwards.
    player.Level = 1;  // the level-up was claimed
    player.Collect(ore);
    EXPECT_EQ(player.crushedAmount, target + 30.0);
}

TEST_F(EarningTest, BuyElementPaysOnlyWhenTheMoneyCoversThePrice) {
    Player& player = StartGame();
    // Kept as a copy, because the price depends on the level and changes once the upgrade has run.
    // It is 20 x 3 = 60 at the first level.
    const BigInteger price = player.Wheel.SpeedUpgradeCost();
    ASSERT_EQ(price, BigInteger(60));
    const int before = Journal::GetAchievement("Ultra Fast cutters")->value;

    // One short of the price: the purchase must neither run the callback nor take money. With
    // exactly 60 it goes through and leaves zero.
    player.playerMoney = BigInteger(59);
    bool ran = false;
    EXPECT_FALSE(player.BuyElement(price, [&ran](bool) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_EQ(player.playerMoney, BigInteger(59));

    player.playerMoney = BigInteger(60);
    EXPECT_TRUE(
        player.BuyElement(price, [&player](bool counts) { player.Wheel.UpgradeRotationSpeed(counts); }));
    EXPECT_EQ(player.playerMoney, BigInteger(0));
    EXPECT_EQ(player.Wheel.RotationSpeed, 108.0f);
    // Bought upgrades count towards their achievement.
    EXPECT_EQ(Journal::GetAchievement("Ultra Fast cutters")->value, before + 1);

    player.playerMoney = BigInteger(5240);
    // This callback takes no argument, unlike the one above, which is handed a flag for whether
    // the upgrade counts towards achievements. BuyElement has to accept both forms. The price is
    // 30 x 8 + 5000 = 5240.
    EXPECT_TRUE(player.BuyElement(player.Generator.CountUpgradeCost(),
                                  [&player] { player.Generator.UpgradeMaxCount(); }));
    EXPECT_EQ(player.playerMoney, BigInteger(0));
    EXPECT_EQ(player.Generator.MaxCount, 2);
}

TEST_F(EarningTest, BonusMoneyUsesThisRunsRateOrElseTheLastRunsRate) {
    struct Case {
        const char* label;
        float playTime;
        uint64_t earnedThisRun;
        float storedIncomeRate;
        int32_t seconds;
        uint64_t expected;
    };
    // The rate is money earned divided by play time: 5000 / 100 = 50 a second, times 150 seconds
    // is 7500. With nothing earned yet the stored rate steps in, 12.5 x 150 = 1875. Zero play time
    // gives 0 even though a stored rate exists, which also keeps the division from running on
    // zero.
    const Case cases[] = {
        {"this run's rate", 100.0f, 5000, 3.0f, 150, 7500},
        {"before any shard: last run's rate", 100.0f, 0, 12.5f, 150, 1875},
        {"no play time yet", 0.0f, 5000, 12.5f, 150, 0},
        {"chest", 50.0f, 1000, 0.0f, 30, 600},
    };
    Player& player = StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::KeyValueStore::SetFloat("income_s", c.storedIncomeRate);
        player.PlayTime = c.playTime;
        player.MoneyInCurrentPlay = c.earnedThisRun;
        EXPECT_EQ(player.CalculateBonusMoney(c.seconds), c.expected);
    }
}

TEST_F(EarningTest, DoubleIncomeAddsUpAndEndsOnTheFrameTheTimerRunsOut) {
    Player& player = StartGame();
    EXPECT_EQ(player.AdBonus, 1.0f);
    player.AddBonusFromAd();
    player.AddBonusFromAd();
    // The two ads together add 1.0 to the factor and 1200 seconds to the timer, so both the bonus
    // and the time add up.
    EXPECT_EQ(player.AdBonus, 2.0f);
    EXPECT_EQ(player.AdRemainingTime, 1200.0f);

    // The first frame takes the timer below zero but leaves the bonus in force. The next frame
    // finds it expired, sets it back to exactly 0 and returns the bonus to 1. The order of these
    // two checks pins down that one-frame delay.
    player.AdRemainingTime = 0.01f;  // less than one frame left
    Runtime().RunFrames(1);
    EXPECT_LT(player.AdRemainingTime, 0.0f);
    EXPECT_EQ(player.AdBonus, 2.0f);
    Runtime().RunFrames(1);
    EXPECT_EQ(player.AdRemainingTime, 0.0f);
    EXPECT_EQ(player.AdBonus, 1.0f);
}

TEST_F(EarningTest, FinishedWheelConditionsSurviveANewCrusherAndARestart) {
    Player& player = StartGame();
    EXPECT_FALSE(Player::SpecialConditionsFinished(Enums::WheelCondition::BrastowLink));
    Player::FinishCondition(Enums::WheelCondition::BrastowLink);
    // The condition is stored under its own name, with 2 as the finished value. Living in the
    // key-value store rather than in the player is what lets it outlast both steps below.
    EXPECT_EQ(Engine::KeyValueStore::GetInt("BrastowLink", 0), 2);

    player.ResetPlayer(player.AllAvailableOres.at(1));
    // From here on the test reads through the returned reference, which belongs to the restarted
    // game. The two conditions left unfinished must still be false, so neither the reset nor the
    // restart may mark them.
    Player& restarted = RestartGame();
    EXPECT_TRUE(restarted.SpecialConditionsFinished(Enums::WheelCondition::BrastowLink));
    EXPECT_FALSE(restarted.SpecialConditionsFinished(Enums::WheelCondition::MarrowindLink));
    EXPECT_FALSE(restarted.SpecialConditionsFinished(Enums::WheelCondition::FacebookLink));
}

}  // namespace
}  // namespace Stonvik::Testing
