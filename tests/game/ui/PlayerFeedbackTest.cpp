/*
 * Checks the main screen's hints to the player: price colours, the income rate, the ore name and
 * the arrow to the first upgrade. A test changes Player directly, lets the read-outs look at it
 * through Poll, and then reads labels, colours and positions from the scene. Most of these widgets
 * refresh on a timer, so a check made without running time first would see the old state.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/BigInteger.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Extensions.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/ui/DisplayIncomeRate.h"
#include "game/ui/DisplayOreName.h"
#include "game/ui/FirstUpgradeHint.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

// What the main screen tells a player beyond the rules' own read-outs: the price's colour and coin, the
// income per second, the ore's name and the first-minute pointer.
class PlayerFeedbackTest : public MainScreenFixture {
  protected:
    // The hint component sits on a host object apart from the arrow it shows, so HintShown looks
    // at the arrow's object and this one at the host.
    static UI::FirstUpgradeHint& Hint() { return Get<UI::FirstUpgradeHint>("FirstUpgradeHintHost"); }
    static bool HintShown() { return Object("FirstUpgradeHint").ActiveInHierarchy(); }
    // Three tenths of a second is longer than the tenth of a second in which the upgrade buttons
    // look at the money.
    void Poll() { Runtime().RunFor(0.3f); }
};

TEST_F(PlayerFeedbackTest, PricesWearACoinAndTheirColourSaysWhetherTheyAreAffordable) {
    Core::Player& player = StartScreen();
    player.playerMoney = Engine::BigInteger(0);
    Poll();
    const Engine::Color unaffordable = Get<Engine::Label>("WheelSpeed/PriceStrip/Cost").Color();
    EXPECT_FLOAT_EQ(Opacity("WheelSpeed"), UI::UpgradeButton::UnaffordableAlpha) << "the opacity rule stays";
    EXPECT_EQ(unaffordable, UI::UpgradeButton::UnaffordablePriceColor);

    player.playerMoney = Engine::BigInteger(1000000);
    Poll();
    EXPECT_FLOAT_EQ(Opacity("WheelSpeed"), UI::UpgradeButton::AffordableAlpha);
    EXPECT_EQ(Get<Engine::Label>("WheelSpeed/PriceStrip/Cost").Color(),
              UI::UpgradeButton::AffordablePriceColor);
    // If both constants were the same colour, the two colour checks above would pass without the
    // price ever changing.
    EXPECT_NE(UI::UpgradeButton::AffordablePriceColor, UI::UpgradeButton::UnaffordablePriceColor);
    EXPECT_EQ(CostText("WheelSpeed"), "60") << "the price text itself is as the rules make it";
    EXPECT_TRUE(Object("WheelSpeed/PriceStrip/CostCoin").ActiveInHierarchy());
}

TEST_F(PlayerFeedbackTest, IncomePerSecondIsTheRunsRateTheBonusesAndIdleIncomeUse) {
    Core::Player& player = StartScreen();
    Poll();
    EXPECT_EQ(LabelText("IncomeRate"), "") << "nothing earned yet";

    // 5000 over 40 s is 125 a second. Play time goes on while frames run, which the tolerance of
    // 1.5 below allows for: after 0.3 s more the rate is 5000 / 40.3, about 124.
    player.PlayTime = 40;
    player.MoneyInCurrentPlay = 5000;
    // Frame by frame up to the read-out's next look, so the rate it used is the one read here.
    for (int frame = 0; frame < 60 && LabelText("IncomeRate").empty(); ++frame) {
        Runtime().RunFrames(1);
    }
    const uint64_t perSecond = player.CalculateBonusMoney(1);
    EXPECT_NEAR(static_cast<double>(perSecond), 125, 1.5) << "5000 over about 40 s";
    // No frame runs between the label's refresh and this line, so the current rate is still the
    // one the label was written from.
    EXPECT_EQ(LabelText("IncomeRate"), UI::DisplayIncomeRate::RateText(UI::DisplayIncomeRate::CurrentRate()));
    EXPECT_NE(LabelText("IncomeRate").find("+" + Extensions::Compact(Engine::BigInteger(perSecond))),
              std::string::npos)
        << LabelText("IncomeRate");
}

// Needs no screen, because RateText is given the rate as an argument. The space after "+0.6"
// proves that 0.62 is cut to one decimal, and a rate of zero gives an empty text.
TEST_F(PlayerFeedbackTest, AYoungMachinesRateShowsItsTenthsAndABigOneIsCompact) {
    EXPECT_EQ(UI::DisplayIncomeRate::RateText(0), "");
    EXPECT_NE(UI::DisplayIncomeRate::RateText(0.62f).find("+0.6 "), std::string::npos);
    EXPECT_NE(UI::DisplayIncomeRate::RateText(2500000.0f)
                  .find("+" + Extensions::Compact(Engine::BigInteger(2500000))),
              std::string::npos);
}

TEST_F(PlayerFeedbackTest, TheOreNameFollowsTheOreOnTheMachine) {
    Core::Player& player = StartScreen();
    Poll();
    EXPECT_EQ(LabelText("OreName"), UI::DisplayOreName::NameText(player.AllAvailableOres.at(0)->name));
    // Resetting onto the second ore changes the machine's ore at once, but the label follows only
    // at its next look.
    player.ResetPlayer(player.AllAvailableOres.at(1));
    Poll();
    EXPECT_EQ(LabelText("OreName"), UI::DisplayOreName::NameText(player.AllAvailableOres.at(1)->name));
}

TEST_F(PlayerFeedbackTest, TheHintPointsAtTheFirstAffordableUpgradeUntilTheFirstPurchase) {
    Core::Player& player = StartScreen();
    Poll();
    EXPECT_FALSE(HintShown()) << "nothing is affordable yet";

    player.playerMoney = Engine::BigInteger(95);  // the wheel speed (60) and the teeth (90), not the size
    Poll();
    ASSERT_TRUE(HintShown());
    // With more than one upgrade within reach, the arrow must pick the first.
    EXPECT_EQ(Hint().Target(), &Upgrade("WheelSpeed"));
    const Engine::Rect button = Get<Engine::RectTransform>("WheelSpeed").WorldRect();
    const Engine::Rect arrow = Get<Engine::RectTransform>("FirstUpgradeHint").WorldRect();
    // Here y grows downwards: the arrow's YMax is its lower tip and the button's y is its upper
    // edge, and the two may differ by at most 8 units.
    EXPECT_NEAR(arrow.YMax(), button.y, 8) << "the arrow's point touches the button's top";
    EXPECT_GE(arrow.x, 0);

    Tap("WheelSpeed");
    Poll();
    EXPECT_FALSE(HintShown()) << "the first purchase ends the hint";
    // With plenty of money again, a hidden arrow can no longer be explained by nothing being
    // affordable.
    player.playerMoney = Engine::BigInteger(1000000);
    Poll();
    EXPECT_FALSE(HintShown()) << "and it does not come back";
}

TEST_F(PlayerFeedbackTest, AGameLoadedWithUpgradesNeverShowsTheHint) {
    Core::Player& player = StartScreen();
    player.playerMoney = Engine::BigInteger(95);
    Tap("WheelSpeed");
    // Saved before the run ends, so that the next run has a bought upgrade to load.
    Core::Saving::PlayerDataLogic::SavePlayer();

    ui.reset();
    EndRun();
    BeginRun();
    ui = std::make_unique<Engine::UiInput>(Runtime());
    Core::Player& loaded = StartScreen();
    // Confirms that the upgrade really came back from the save; on a fresh machine the check below
    // would be testing the wrong case.
    ASSERT_FALSE(UI::FirstUpgradeHint::FreshMachine());
    loaded.playerMoney = Engine::BigInteger(1000000);
    Poll();
    EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace Stonvik::Testing
