/*
 * Checks the upgrade buttons from the player's side: the stat and price texts, what a purchase
 * changes, when a button dims, and how locked or capped upgrades behave. SetUp starts the screen,
 * and the tests then set money or ores directly on Player, tap buttons and compare texts with
 * models. Two rhythms matter: texts are redrawn at once by a purchase or a reset, while opacity
 * and the unlock swaps follow polls and need RunFor first. Models changed without a button need
 * PanelRegistry::RedrawAll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/BigInteger.h"
#include "game/achievements/Journal.h"
#include "game/core/Extensions.h"
#include "game/ui/GeneratorBonusPanel.h"
#include "game/ui/LineBonusPanel.h"
#include "game/ui/PanelRegistry.h"
#include "game/ui/WheelBonusPanel.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Engine::BigInteger;

class UpgradePanelsTest : public MainScreenFixture {
  protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        player = &StartScreen();
    }

    // Shows the page of a tab, as the player's tap on it does.
    void OpenTab(std::string_view tab) { Tap(tab); }

    // Refers to the player that StartScreen returned; the fixture does not own it.
    Core::Player* player = nullptr;
};

// The value is the label's raw text, so size tags and line breaks are part of what must match.
struct FirstGameStat {
    const char* button;
    const char* value;
};

TEST_F(UpgradePanelsTest, AFirstGameShowsEveryStatWithItsUnit) {
    // Wheel speed is shown as RotationSpeed / 5: the starting 100 reads 20 rev/min, and after one
    // upgrade 108 reads 21.6.
    const std::vector<FirstGameStat> stats = {
        {"WheelSpeed", "20\n<size=70%> rev/min"},
        {"WheelTeeth", "3"},
        {"ToothSize", "1<size=70%> m"},
        {"TurboPower", "x1.5\n"},
        {"TurboRecharge", "6\n<size=70%> s/min"},
        {"TurboTime", "5<size=70%> s"},
        {"GeneratorSpeed", "24<size=70%> /min"},
        {"GeneratorCount", "1"},
        {"GeneratorGravity", "9.81\n<size=70%> m/s2"},
        {"PressTime", "10<size=70%>s"},
        {"PressRegen", "6\n<size=70%> s/min"},
        {"PressSpeed", "1<size=70%>m/s"},
        {"LineSpeed", "0.5<size=70%> m/s"},
        {"LineTeeth", "1"},
        {"LineToothSize", "1.3<size=70%> m"},
        {"LineValue", "x1"},
    };
    // No tab is opened here, so this also shows that hidden pages already have their texts.
    for (const auto& stat : stats) {
        EXPECT_EQ(ValueText(stat.button), stat.value) << stat.button;
    }
}

TEST_F(UpgradePanelsTest, PricesAreCompactAndMatchTheButtonsComparison) {
    struct Price {
        const char* button;
        const char* text;
        int64_t amount;
    };
    // Level-1 prices of the curve: 20 x 3, 30 x 8 + 5000, 20 x 4, 200 x 5.
    const std::vector<Price> prices = {
        {"WheelSpeed", "60", 60},
        {"GeneratorCount", "5.2 k", 5240},
        {"LineSpeed", "80", 80},
        {"LineValue", "1 k", 1000},
    };
    for (const auto& price : prices) {
        EXPECT_EQ(CostText(price.button), price.text) << price.button;
        // The text is rounded but the comparison is not: "5.2 k" stands for 5240, and a player
        // with 5200 could not buy.
        EXPECT_EQ(Upgrade(price.button).UpgradeCost(), BigInteger(price.amount)) << price.button;
    }
}

TEST_F(UpgradePanelsTest, BuyingWithExactMoneyPaysRedrawsTheStatAndDimsWithinATenthOfASecond) {
    player->playerMoney = BigInteger(25);  // the first tooth-size upgrade costs 25 x 1
    // Read before the tap, because the purchase raises the cost and the old price is needed for
    // the comparison afterwards.
    const BigInteger price = player->Wheel.ToothSizeUpgradeCost();
    // Exactly the price is the boundary case: equal money must count as enough and leave zero.
    player->playerMoney = price;
    Runtime().RunFor(0.1f);
    EXPECT_FLOAT_EQ(Opacity("ToothSize"), 1.0f);

    Tap("ToothSize");

    EXPECT_EQ(player->playerMoney, BigInteger(0));
    // 1 + 0.035 in single precision is 1.03499996; it still reads 1.04.
    EXPECT_EQ(ValueText("ToothSize"), "1.04<size=70%> m");
    EXPECT_EQ(CostText("ToothSize"), Extensions::Compact(player->Wheel.ToothSizeUpgradeCost()));
    EXPECT_NE(Upgrade("ToothSize").UpgradeCost(), price);
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), 1);
    // Opacity is not touched by the purchase itself; the next poll finds no money and dims the
    // button.
    Runtime().RunFor(0.1f);
    EXPECT_FLOAT_EQ(Opacity("ToothSize"), 0.6f);
}

TEST_F(UpgradePanelsTest, PressingADimmedButtonChangesNothing) {
    // One short of the price of 60.
    player->playerMoney = BigInteger(59);
    Runtime().RunFor(0.1f);
    ASSERT_FLOAT_EQ(Opacity("WheelSpeed"), 0.6f);

    // A dimmed button still takes the tap, as Tap's own CanPress check confirms, so it is the
    // purchase that must refuse.
    Tap("WheelSpeed");

    EXPECT_EQ(player->playerMoney, BigInteger(59));
    EXPECT_FLOAT_EQ(player->Wheel.RotationSpeed, 100.0f);
    EXPECT_EQ(ValueText("WheelSpeed"), "20\n<size=70%> rev/min");
    EXPECT_EQ(CostText("WheelSpeed"), "60");
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), 0);
}

TEST_F(UpgradePanelsTest, WithVibrationOffAPurchaseGivesNoPulse) {
    player->vibrationEnabled = false;
    player->playerMoney = BigInteger(1000);
    Tap("WheelSpeed");
    // 1000 - 60 = 940 proves that the purchase went through, so the missing pulse is due to the
    // setting and not to a refused tap.
    EXPECT_EQ(player->playerMoney, BigInteger(940));
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), 0);
}

TEST_F(UpgradePanelsTest, BuyingWheelSpeedAndTeethAdvancesTheirAchievementsOnce) {
    // The starting values are kept and compared as differences, so the test does not depend on the
    // journal beginning at zero.
    const float speedBefore = Achievements::Journal::GetAchievementValue("Ultra Fast cutters");
    const float jawsBefore = Achievements::Journal::GetAchievementValue("Like the Jaws");
    player->playerMoney = BigInteger(1'000'000);
    Tap("WheelSpeed");
    Tap("WheelTeeth");
    EXPECT_FLOAT_EQ(Achievements::Journal::GetAchievementValue("Ultra Fast cutters"), speedBefore + 1);
    EXPECT_FLOAT_EQ(Achievements::Journal::GetAchievementValue("Like the Jaws"), jawsBefore + 1);
    EXPECT_EQ(ValueText("WheelSpeed"), "21.6\n<size=70%> rev/min");
    EXPECT_EQ(ValueText("WheelTeeth"), "4");

    // Leaving and coming back rebuilds the models from the saved levels; that is no new purchase.
    Runtime().SendApplicationPause(true);
    Runtime().SendApplicationPause(false);
    // Makes sure the levels were restored; only then do unchanged achievement values show that the
    // rebuild was not counted as buying.
    ASSERT_FLOAT_EQ(player->Wheel.RotationSpeed, 108.0f);
    ASSERT_EQ(player->Wheel.ToothCount, 4);
    EXPECT_FLOAT_EQ(Achievements::Journal::GetAchievementValue("Ultra Fast cutters"), speedBefore + 1);
    EXPECT_FLOAT_EQ(Achievements::Journal::GetAchievementValue("Like the Jaws"), jawsBefore + 1);
}

TEST_F(UpgradePanelsTest, GeneratorValuesAreShownAsRates) {
    player->playerMoney = BigInteger(1'000'000);
    OpenTab("ProductionTab");
    Tap("GeneratorSpeed");
    Tap("GeneratorGravity");
    // 60 / (2.5 x 0.94) and 1.2 x 9.81, both in single precision.
    EXPECT_EQ(ValueText("GeneratorSpeed"), "25.53<size=70%> /min");
    EXPECT_EQ(ValueText("GeneratorGravity"), "11.77\n<size=70%> m/s2");
    EXPECT_EQ(ValueText("WheelSpeed"), "20\n<size=70%> rev/min") << "only the bought stat changes";
}

TEST_F(UpgradePanelsTest, CollectorTeethStopAtTwelveWithMaxAndComeBackAfterANewCrusher) {
    // Ten upgrades take the count from 1 to 11, one below the cap, so that the last one can be
    // bought by tap.
    for (int i = 0; i < 10; ++i) {
        player->ProductionLine.UpgradeToothCount();
    }
    // The loop went past the buttons, so the label would still show the old count without this.
    UI::PanelRegistry::RedrawAll();
    OpenTab("LineTab");
    ASSERT_EQ(ValueText("LineTeeth"), "11");
    player->playerMoney = player->ProductionLine.CountUpgradeCost();

    Tap("LineTeeth");

    EXPECT_EQ(player->ProductionLine.ToothCount, 12);
    EXPECT_EQ(ValueText("LineTeeth"), "12");
    EXPECT_EQ(CostText("LineTeeth"), "Max");
    auto& button = Get<Engine::Button>("LineTeeth");
    EXPECT_FALSE(button.Interactable());
    const BigInteger moneyAtCap = player->playerMoney;
    // Clicks without going through Tap, which would first assert that the button can be pressed.
    Engine::UiQuery::Click(Runtime(), button);
    EXPECT_EQ(player->ProductionLine.ToothCount, 12) << "a tap on the capped button buys nothing";
    EXPECT_EQ(player->playerMoney, moneyAtCap);

    // The opacity still follows whether the next (unsold) price would be affordable.
    player->playerMoney = Upgrade("LineTeeth").UpgradeCost();
    Runtime().RunFor(0.1f);
    EXPECT_FLOAT_EQ(Opacity("LineTeeth"), 1.0f);
    player->playerMoney = BigInteger(0);
    Runtime().RunFor(0.1f);
    EXPECT_FLOAT_EQ(Opacity("LineTeeth"), 0.6f);

    // A new crusher starts again at one tooth, so the same button must leave its capped state. The
    // checks that follow run no frames, so the redraw has to be part of the reset.
    player->ResetPlayer(player->AllAvailableOres.front());
    EXPECT_EQ(ValueText("LineTeeth"), "1");
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(CostText("LineTeeth"), Extensions::Compact(player->ProductionLine.CountUpgradeCost()));
}

TEST_F(UpgradePanelsTest, AHiddenPageDoesNotPollAndCatchesUpWithinATenthOfASecondOfBeingShown) {
    player->playerMoney = BigInteger(0);
    // Twice the polling interval, so a button that did poll would already have dimmed with no
    // money.
    Runtime().RunFor(0.2f);
    // Full opacity is the value the button started with, not a sign that it is affordable.
    ASSERT_FLOAT_EQ(Opacity("LineSpeed"), 1.0f) << "never polled while its page was hidden";
    EXPECT_FALSE(Upgrade("LineSpeed").statsCoroutine.IsRunning());
    OpenTab("LineTab");
    Runtime().RunFor(0.1f);
    EXPECT_FLOAT_EQ(Opacity("LineSpeed"), 0.6f);
    // The polling coroutine is tied to the page being shown: stopped while hidden, running again
    // after the tab opens.
    EXPECT_TRUE(Upgrade("LineSpeed").statsCoroutine.IsRunning());
}

TEST_F(UpgradePanelsTest, ThePanelsAreReachableAndRedrawnAfterTheModelsAreReplaced) {
    ASSERT_NE(UI::WheelBonusPanel::Instance, nullptr);
    ASSERT_NE(UI::GeneratorBonusPanel::Instance, nullptr);
    ASSERT_NE(UI::LineBonusPanel::Instance, nullptr);
    player->playerMoney = BigInteger(1'000'000);
    Tap("WheelSpeed");
    OpenTab("LineTab");
    Tap("LineValue");
    // Confirms that the purchase changed the value, so the return to "x1" below is a real redraw
    // and not a text that never moved.
    ASSERT_EQ(ValueText("LineValue"), "x1.2");

    player->ResetPlayer(player->AllAvailableOres.front());

    EXPECT_EQ(ValueText("WheelSpeed"), "20\n<size=70%> rev/min");
    EXPECT_EQ(CostText("WheelSpeed"), "60");
    EXPECT_EQ(ValueText("LineValue"), "x1");
    EXPECT_EQ(CostText("LineValue"), "1 k");
}

// The turbo upgrades come with the sixth ore, the press with the tenth.
TEST_F(UpgradePanelsTest, TurboUpgradesSwapInWithinAQuarterSecondOfTheTurboOre) {
    auto& turbo = Object("TurboUpgrades");
    auto& requirement = Object("TurboRequirement");
    EXPECT_FALSE(turbo.ActiveSelf());
    EXPECT_TRUE(requirement.ActiveSelf());

    // The ore is set directly, so nothing announces the unlock and the swap has to come from the
    // panel's own poll.
    player->LastUnlockedOre = player->AllAvailableOres.at(5);
    ASSERT_TRUE(player->TurboAvailable());
    Runtime().RunFor(0.25f);
    EXPECT_TRUE(turbo.ActiveSelf());
    EXPECT_FALSE(requirement.ActiveSelf());
    Tap("TurboPower");  // now reachable; too little money, so nothing is bought
    EXPECT_FLOAT_EQ(player->Wheel.TurboPower, 1.5f);
}

TEST_F(UpgradePanelsTest, PressUpgradesSwapInWithinTwoSecondsOfThePressOre) {
    // The page is opened first, so the guard's two seconds are counted from about here.
    OpenTab("ProductionTab");
    auto& press = Object("PressUpgrades");
    auto& requirement = Object("PressRequirement");
    EXPECT_FALSE(press.ActiveSelf());
    EXPECT_TRUE(requirement.ActiveSelf());

    player->LastUnlockedOre = player->AllAvailableOres.at(9);
    ASSERT_TRUE(player->PressAvailable());
    Runtime().RunFor(1.0f);
    EXPECT_FALSE(press.ActiveSelf()) << "looked at only every 2 s";
    // The second run brings the total to two seconds, when the guard looks for the first time.
    Runtime().RunFor(1.0f);
    EXPECT_TRUE(press.ActiveSelf());
    EXPECT_FALSE(requirement.ActiveSelf());
}

TEST_F(UpgradePanelsTest, APressGuardFindingBothShownLeavesThemShown) {
    auto& press = Object("PressUpgrades");
    auto& requirement = Object("PressRequirement");
    // Creates a state the guard does not produce itself: upgrades and requirement visible together
    // before its page is opened.
    press.SetActive(true);
    OpenTab("ProductionTab");
    player->LastUnlockedOre = player->AllAvailableOres.at(9);
    // Long enough for the looks at two and four seconds, so the second one is shown to change
    // nothing either.
    Runtime().RunFor(4.5f);
    EXPECT_TRUE(press.ActiveSelf());
    EXPECT_TRUE(requirement.ActiveSelf());
}

}  // namespace
}  // namespace Stonvik::Testing
