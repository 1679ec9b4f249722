/*
 * Checks the texts, bars and buttons around the game view, and the level-up reward from button to
 * payout. The tests write straight into the player's fields, let a short time pass so the displays
 * catch up, and then read the labels. For rewards, the usual order is to start level mode, fill
 * the level, let the button appear, set the money, and then level up and answer the dialog. The
 * two time formats are tested on their own, as they need no screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/BigInteger.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiQuery.h"
#include "game/core/Consts.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/DisplayAdBonus.h"
#include "game/ui/DisplayOreGeneratorBonus.h"
#include "sdk/ads/RewardedVideo.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Engine::BigInteger;

struct TimeCase {
    float seconds;
    const char* text;
};

TEST(BonusTimeTextTest, DoubleIncomeTimeRoundsItsSecondsAndWritesWholeMinutesWithDecimals) {
    // Rounded seconds do not carry into the minutes: 59.6 s is 0 minutes and 60 seconds, hence
    // "00:60". Times that come out at zero seconds use the other form, the plain number of seconds
    // with two decimals and a thousands separator, so 1200 s reads "1,200.00".
    const std::vector<TimeCase> cases = {
        {605.2f, "10:05"}, {3725.0f, "01:02:05"}, {0.5f, "0.50"}, {600.0f, "600.00"},
        {59.6f, "00:60"},  {1200.0f, "1,200.00"}, {0.0f, "0.00"}, {61.0f, "01:01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UI::DisplayAdBonus::GetTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST(BonusTimeTextTest, GenerationBoostTimeRoundsItsSecondsDownAndReadsZeroBelowOneSecond) {
    // Here the fraction is cut off, so 605.9 s reads 10:05 and 59.6 s reads 00:59, and whole
    // minutes keep the clock form: 600 s is 10:00.
    const std::vector<TimeCase> cases = {
        {605.9f, "10:05"}, {0.5f, "00:00"}, {600.0f, "10:00"}, {59.6f, "00:59"}, {3725.5f, "01:02:05"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UI::DisplayOreGeneratorBonus::GetTimeText(c.seconds), c.text) << c.seconds;
    }
}

class HudDisplaysTest : public MainScreenFixture {
  protected:
    // The mode is a global switch, set before the screen starts so that the screen comes up with
    // its level panel.
    Core::Player& StartLevelMode() {
        Core::Consts::LvlProgression = true;
        return StartScreen();
    }

    // Fills the current level's tonnage so the level-up button shows.
    static void CompleteLevel(Core::Player& player) {
        // NextLevelRequired is in tons and crushedAmount in thousandths of a ton, hence the factor
        // 1000.
        player.crushedAmount = player.NextLevelRequired() * 1000.0;
    }

    // 5000 earned in 100 s of this run: the level-up reward is 150 s of that, 7500.
    static void EarnAtFiftyPerSecond(Core::Player& player) {
        player.PlayTime = 100;
        player.MoneyInCurrentPlay = 5000;
    }

    // Taps the level-up button with the run's rate fixed at the moment of the tap (the press takes a
    // frame, in which play time moves on).
    void TapLevelUp(Core::Player& player) {
        // The button has to be showing already, so callers fill the level and let time pass first.
        // The click counts on release, which is why the rate is set between press and release.
        auto& button = Get<Engine::Button>("LevelUpButton");
        ASSERT_TRUE(Engine::UiQuery::CanPress(button));
        Engine::UiQuery::PressDown(Runtime(), button);
        EarnAtFiftyPerSecond(player);
        Engine::UiQuery::Release(Runtime(), Engine::UiQuery::ScreenCenter(button));
    }

    Engine::Button& DialogButton(std::string_view name) { return Get<Engine::Button>(name); }
};

TEST_F(HudDisplaysTest, TheCounterShowsFullMoneyAndTonsWithThreeDecimals) {
    Core::Player& player = StartScreen();
    player.playerMoney = BigInteger(1234567);
    player.crushedAmount = 2500;
    Runtime().RunFor(0.1f);
    // LabelText returns the raw markup, while TextAt gives the text as read: the sprite becomes
    // its name in brackets and the size tags vanish.
    EXPECT_EQ(LabelText("Cash"),
              "<sprite=\"gold_coin\" index=0> <size=100%>1234567\n<size=70%>2.500 <size=40%>T");
    EXPECT_EQ(Engine::UiQuery::TextAt("Cash"), "[gold_coin] 1234567\n2.500 T");

    // 1234567.8 divided by 1000 is 1234.5678, shown rounded to three decimals and with a
    // separator; the money above it gets none.
    player.crushedAmount = 1234567.8;
    Runtime().RunFor(0.1f);
    EXPECT_EQ(Engine::UiQuery::TextAt("Cash"), "[gold_coin] 1234567\n1,234.568 T");
}

TEST_F(HudDisplaysTest, TheTurboLabelShowsItsFactorWhileHeldAndClearsWithinHalfASecond) {
    Core::Player& player = StartScreen();
    EXPECT_EQ(LabelText("TurboBonus"), "");
    player.TurboActive = true;
    Runtime().RunFor(0.5f);
    EXPECT_EQ(LabelText("TurboBonus"), "Turbo Bonus\r\n<size=125%><color=\"green\"><b>x1.50</b>\r\n");
    player.TurboActive = false;
    Runtime().RunFor(0.5f);
    EXPECT_EQ(LabelText("TurboBonus"), "");
}

TEST_F(HudDisplaysTest, BonusTimersShowOnlyWhileTheyRun) {
    Core::Player& player = StartScreen();
    player.AdBonus = 2;
    player.AdRemainingTime = 605.2f;
    player.GenerationBoostTime = 605.9f;
    Runtime().RunFor(0.5f);
    // Both timers run down with play time; read what they show now.
    EXPECT_EQ(LabelText("AdBonus"), "<size=280%><sprite=\"speed_bonus\" index=0>\n<size=100%>" +
                                        UI::DisplayAdBonus::GetTimeText(player.AdRemainingTime));
    EXPECT_EQ(
        Engine::UiQuery::TextAt("GenerationBonus"),
        "[generation_bonus] \n " + UI::DisplayOreGeneratorBonus::GetTimeText(player.GenerationBoostTime));
    // Half a second of countdown leaves about 604.7 s, so the last digit may vary and only "10:0"
    // is looked for.
    EXPECT_NE(Engine::UiQuery::TextAt("AdBonus").find("10:0"), std::string::npos);

    // The income label goes by the factor: at 1 it clears even though AdRemainingTime still has
    // minutes left. The generation label goes by its time.
    player.AdBonus = 1;
    player.GenerationBoostTime = 0;
    Runtime().RunFor(0.5f);
    EXPECT_EQ(LabelText("AdBonus"), "");
    EXPECT_EQ(LabelText("GenerationBonus"), "");
}

TEST_F(HudDisplaysTest, TheLevelPanelShowsOnlyInLevelMode) {
    StartScreen();
    EXPECT_FALSE(Object("LevelPanel").ActiveSelf()) << "tonnage mode is the default";
}

TEST_F(HudDisplaysTest, TheLevelBarFollowsTonnageAndTheButtonShowsWhenTheLevelIsFull) {
    Core::Player& player = StartLevelMode();
    player.Level = 4;
    Runtime().RunFor(0.1f);
    EXPECT_EQ(Engine::UiQuery::TextAt("LevelText"), "Level 4");
    EXPECT_FALSE(Object("LevelUpButton").ActiveSelf());

    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    EXPECT_FLOAT_EQ(Get<Engine::Slider>("LevelProgress").Value(), 1.0f);
    EXPECT_TRUE(Object("LevelUpButton").ActiveInHierarchy());
}

TEST_F(HudDisplaysTest, OkTakesThePlainRewardAfterTheLevelHasAlreadyRisen) {
    Core::Player& player = StartLevelMode();
    player.Level = 4;
    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    player.playerMoney = BigInteger(100);

    TapLevelUp(player);

    EXPECT_EQ(player.Level, 5) << "the level rises before the player answers";
    auto* dialog = UI::ConfirmationDialog::Instance;
    ASSERT_TRUE(dialog->DialogVisible());
    EXPECT_EQ(dialog->dialogTitle.Get()->Text(), "Level Up!");
    EXPECT_EQ(
        dialog->dialogDescription.Get()->Text(),
        "Grab your <size=110%><b>level up</b><size=100%> bonus! \n\n<sprite=\"gold_coin\" index=0> 7500");
    EXPECT_EQ(dialog->acceptText.Get()->Text(), "x2 Income");
    EXPECT_EQ(dialog->cancelText.Get()->Text(), "Ok");
    // The reward is paid by the answer and not by the level-up itself, so the money is still 100
    // here; Ok then adds 7500 to make 7600.
    EXPECT_EQ(player.playerMoney, BigInteger(100));

    Tap("Cancel");
    EXPECT_EQ(player.playerMoney, BigInteger(7600));
    EXPECT_FALSE(dialog->DialogVisible());
    // The new level starts from the tonnage held at the old target: empty again, button gone.
    Runtime().RunFor(0.1f);
    EXPECT_FALSE(Object("LevelUpButton").ActiveSelf());
}

TEST_F(HudDisplaysTest, DoubleIncomeWithALoadedVideoGrantsTwiceAndPlaysIt) {
    Core::Player& player = StartLevelMode();
    LoadRewardedVideo();
    int opened = 0;
    Sdk::RewardedVideo::Instance().OnAdOpening.AddListener([&opened] { ++opened; });
    player.Level = 4;
    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    player.playerMoney = BigInteger(0);
    // The counter may already hold earlier pulses, so only the difference is checked: one pulse
    // for the whole level-up and answer.
    const int pulsesBefore = Sdk::Haptics::SelectionCount();

    TapLevelUp(player);
    Tap("Accept");

    EXPECT_EQ(player.playerMoney, BigInteger(15000));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), pulsesBefore + 1);
}

// A reward past half the 64-bit range must double to its true amount, not wrap round to a small one.
TEST_F(HudDisplaysTest, DoubleIncomeOfAHugeRewardIsTwiceItsFullAmount) {
    Core::Player& player = StartLevelMode();
    LoadRewardedVideo();
    player.Level = 4;
    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    player.playerMoney = BigInteger(0);
    // All the money is earned in the same 150 s that the reward covers, so the reward comes close
    // to the full 64-bit maximum.
    player.PlayTime = 150;
    player.MoneyInCurrentPlay = std::numeric_limits<uint64_t>::max();
    const uint64_t bonusMoney = player.CalculateBonusMoney(150);
    // Makes sure the case is large enough to matter: doubled in 64 bits, a reward of 2^63 would
    // wrap to 0.
    ASSERT_GT(bonusMoney, std::numeric_limits<uint64_t>::max() / 2);

    // Clicks directly, because TapLevelUp would overwrite these figures with its own 50 per
    // second.
    Get<Engine::Button>("LevelUpButton").SimulateClick();
    Tap("Accept");

    // Converted before multiplying, so the expected value cannot wrap either.
    EXPECT_EQ(player.playerMoney, BigInteger(bonusMoney) * BigInteger(2));
    EXPECT_GT(player.playerMoney, BigInteger(std::numeric_limits<uint64_t>::max()));
}

TEST_F(HudDisplaysTest, DoubleIncomeWithoutAVideoGrantsNothingButTheLevelStays) {
    Core::Player& player = StartLevelMode();
    Sdk::RewardedVideo::Instance().SetForceFailure(true);
    player.Level = 4;
    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    player.playerMoney = BigInteger(0);
    ASSERT_FALSE(Sdk::RewardedVideo::Instance().IsLoaded());

    TapLevelUp(player);
    Tap("Accept");

    // The level rose before the question was answered, so the missing video does not take it back;
    // neither the double nor the plain reward is paid.
    EXPECT_EQ(player.Level, 5);
    EXPECT_EQ(player.playerMoney, BigInteger(0));
}

TEST_F(HudDisplaysTest, WithNoIncomeMeasuredTheLevelRisesWithoutADialog) {
    Core::Player& player = StartLevelMode();
    player.Level = 4;
    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    // With no play time there is no rate to work out a reward from. The direct click lets no frame
    // pass in between that would move play time on from 0.
    player.PlayTime = 0;
    player.MoneyInCurrentPlay = 0;

    Get<Engine::Button>("LevelUpButton").SimulateClick();

    EXPECT_EQ(player.Level, 5);
    EXPECT_FALSE(UI::ConfirmationDialog::Instance->DialogVisible());
}

// The same key is pressed twice, first with the level unfilled and then with it full, so the
// button's visibility is what decides. The one log capture spans both presses: the line must be
// absent after the first and present after the second.
TEST_F(HudDisplaysTest, TheUKeyLevelsUpOnlyWhileTheButtonShows) {
    Core::Player& player = StartLevelMode();
    player.Level = 4;
    Runtime().RunFor(0.1f);
    Engine::Log::Capture log;

    Engine::Input::QueueKeyDown(Engine::Key::U);
    Runtime().RunFrames(1);
    Engine::Input::QueueKeyUp(Engine::Key::U);
    Runtime().RunFrames(1);
    EXPECT_EQ(player.Level, 4);
    EXPECT_FALSE(log.Contains("U - lvl up"));

    CompleteLevel(player);
    Runtime().RunFor(0.1f);
    Engine::Input::QueueKeyDown(Engine::Key::U);
    Runtime().RunFrames(1);
    EXPECT_EQ(player.Level, 5);
    EXPECT_TRUE(log.Contains("U - lvl up"));
}

}  // namespace
}  // namespace Stonvik::Testing
