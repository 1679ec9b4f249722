/*
 * Checks the income credited for time away by moving the test calendar between a save and the next
 * load or resume. The usual path is to start a game, put per-second rates in the key-value store,
 * quit or pause, advance the calendar, and read money, crushed kilograms and the pending report
 * from the player. Seconds away are capped first and halved second, then multiplied by each rate.
 * The store outlives a run, so a test that plays several cases has to reset what the next case
 * would read.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/ui/ConfirmationDialog.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/analytics/Analytics.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Consts;
using Core::Player;
using Engine::BigInteger;

constexpr double kHour = 3600.0;

// Away-time income with the default tuning and the last run's rates: 10 money and 2 kg per second.
class IdleIncomeTest : public GameFixture {
  protected:
    // The rates go in after the start and before any quit, so the next load finds them as the last
    // run's rates. The expected amounts also rely on the quit save leaving these two keys as they
    // are.
    Player& StartWithStoredRates() {
        Player& player = StartGame(SceneOptions{.withDialogAndAds = true});
        Engine::KeyValueStore::SetFloat("income_s", 10.0f);
        Engine::KeyValueStore::SetFloat("crushed_s", 2.0f);
        return player;
    }

    // Quits (which saves), lets the calendar run, and starts the game again.
    Player& ComeBackAfter(double secondsAway) {
        // The quit has to come before the calendar moves, because time away is counted from that
        // save. Checks must use the returned player, which belongs to the new run, and not a
        // reference taken earlier.
        Runtime().SendApplicationQuit();
        AdvanceCalendar(secondsAway);
        return RestartGame();
    }

    static UI::ConfirmationDialog& Dialog() { return *UI::ConfirmationDialog::Instance; }
};

TEST_F(IdleIncomeTest, TimeAwayIsCreditedCappedAndHalved) {
    struct Case {
        const char* label;
        double away;
        bool cap;
        float adTimeBefore;
        int64_t expectedMoney;
        double expectedKg;
        bool expectDialog;
        float expectedAdTime;
    };
    // For 301 s the credit is 150.5 s, giving 1505 money and 301 kg. For 2 h the cap cuts 7200 s
    // to 1800 s and halving leaves 900 s, giving 9000 and 1800 kg. The running double income loses
    // those same 900 s, so 1000 becomes 100.
    const Case cases[] = {
        {"4 s is no absence", 4.0, true, 0.0f, 0, 0.0, false, 0.0f},
        {"200 s: 100 credited s, no report", 200.0, true, 0.0f, 1000, 200.0, false, 0.0f},
        // The edges of the two thresholds: more than 5 s credits, more than 300 s reports.
        {"5 s is still no absence", 5.0, true, 0.0f, 0, 0.0, false, 0.0f},
        {"6 s credits 3 s", 6.0, true, 0.0f, 30, 6.0, false, 0.0f},
        {"300 s credits but shows no report", 300.0, true, 0.0f, 1500, 300.0, false, 0.0f},
        {"301 s shows the report", 301.0, true, 0.0f, 1505, 301.0, true, 0.0f},
        {"2 h: capped at 30 min, halved", 2 * kHour, true, 0.0f, 9000, 1800.0, true, 0.0f},
        {"2 h without the cap", 2 * kHour, false, 0.0f, 36000, 7200.0, true, 0.0f},
        {"a running double income loses the credited seconds", 2 * kHour, true, 1000.0f, 9000, 1800.0, true,
         100.0f},
        {"a clock set back credits nothing", -kHour, true, 0.0f, 0, 0.0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Consts::OfflineEarningsCap = c.cap;
        Player& before = StartWithStoredRates();
        // Set before the quit, so the value reaches the next run through the save.
        before.AdRemainingTime = c.adTimeBefore;
        Player& player = ComeBackAfter(c.away);

        EXPECT_EQ(player.playerMoney, BigInteger(c.expectedMoney));
        EXPECT_EQ(player.crushedAmount, c.expectedKg);
        EXPECT_EQ(player.IdleDialogPending(), c.expectDialog);
        if (c.expectDialog) {
            EXPECT_EQ(player.PendingIdleBonus(), BigInteger(c.expectedMoney));
            EXPECT_EQ(player.PendingIdleCrushed(), static_cast<float>(c.expectedKg));
        }
        // The scene's first frame has already counted the timer down by one frame.
        EXPECT_NEAR(player.AdRemainingTime, c.expectedAdTime, Runtime().FrameTime() * 1.01f);
        // The run's kilogram counter is for collected ore only.
        EXPECT_EQ(player.CrushedInCurrentPlay, 0.0f);
        // The store is wiped after the run has ended and before the next begins, so no money,
        // rates or ad time carry over into the next case.
        EndRun();
        Engine::KeyValueStore::DeleteAll();
        BeginRun();
    }
}

TEST_F(IdleIncomeTest, EachStepIsLoggedWithItsFixedText) {
    StartWithStoredRates();
    Runtime().SendApplicationQuit();
    AdvanceCalendar(2 * kHour);
    // The restart is done by hand here, so the capture can be set up between the new run and the
    // game start, and sees the load but not the quit.
    EndRun();
    BeginRun();
    Engine::Log::Capture log;
    StartGame(SceneOptions{.withDialogAndAds = true});
    const std::vector<std::string> expected = {
        "[Info] Show Idle Income",
        "[Info] Idle Time : 7200",
        "[Info] Idle seconds 900",
        "[Info] Saved Money Per s : 10",
        "[Info] Saved Crushed Per s : 2 Increasing by : 1800",
        "[Info] Show dialog True bonus : 9000",
    };
    std::vector<std::string> idleLines;
    for (const std::string& line : log.Lines()) {
        for (const std::string& wanted : expected) {
            // Matches on the first 16 characters, which differ for all six expected lines. A line
            // with a wrong number is therefore still collected and shows up in the comparison,
            // which also checks order and repeats.
            if (line.rfind(wanted.substr(0, 16), 0) == 0) {
                idleLines.push_back(line);
                break;
            }
        }
    }
    EXPECT_EQ(idleLines, expected);

    // Without the clear, the line about 900 idle seconds from the first absence would break the
    // last check.
    log.Clear();
    Runtime().SendApplicationPause(true);
    AdvanceCalendar(4.0);
    Runtime().SendApplicationPause(false);
    EXPECT_TRUE(log.Contains("[Info] Idle Time : 4"));
    EXPECT_TRUE(log.Contains("[Info] No idle income"));
    EXPECT_FALSE(log.Contains("Idle seconds"));
}

TEST_F(IdleIncomeTest, NoStoredRatesCreditNothingAndShowNoReport) {
    StartGame(SceneOptions{.withDialogAndAds = true});
    Player& player = ComeBackAfter(2 * kHour);
    EXPECT_EQ(player.playerMoney, BigInteger(0));
    EXPECT_EQ(player.crushedAmount, 0.0);
    EXPECT_FALSE(player.IdleDialogPending());
}

TEST_F(IdleIncomeTest, RatesThatNoRunCanHaveCreditNothingAndAreLogged) {
    struct Case {
        const char* label;
        float moneyRate;
        float crushRate;
        int64_t expectedMoney;
        double expectedKg;
        int warnings;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The two rates are judged separately: an unusable one credits nothing and logs one warning,
    // while the other still counts. With a bad tonnage rate the money goes from 5000 to 14000, and
    // with two bad rates there are two warnings.
    const Case cases[] = {
        {"negative money rate", -50.0f, 2.0f, 5000, 1800.0, 1},
        {"NaN money rate", nan, 2.0f, 5000, 1800.0, 1},
        {"infinite money rate", inf, 2.0f, 5000, 1800.0, 1},
        {"negative infinite money rate", -inf, 2.0f, 5000, 1800.0, 1},
        {"negative tonnage rate", 10.0f, -3.0f, 5000 + 9000, 0.0, 1},
        {"both unusable", -1.0f, nan, 5000, 0.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Player& player = StartGame(SceneOptions{.withDialogAndAds = true});
        // The store is not wiped between these cases, so both balances are set explicitly.
        // Starting from 5000 also makes a wrongly applied negative rate visible: -50 for 900 s
        // would take away 45000.
        player.playerMoney = BigInteger(5000);
        player.crushedAmount = 0.0;
        Engine::KeyValueStore::SetFloat("income_s", c.moneyRate);
        Engine::KeyValueStore::SetFloat("crushed_s", c.crushRate);
        Engine::Log::Capture log;
        Player& back = ComeBackAfter(2 * kHour);
        EXPECT_EQ(back.playerMoney, BigInteger(c.expectedMoney));
        EXPECT_EQ(back.crushedAmount, c.expectedKg);
        EXPECT_EQ(log.Count("is not a usable rate; nothing is credited for it"), c.warnings);
        EndRun();
        BeginRun();
    }
}

TEST_F(IdleIncomeTest, LevelModeHoldsIdleTonnageAtTheLevelTarget) {
    Consts::LvlProgression = true;
    StartWithStoredRates();
    Player& player = ComeBackAfter(2 * kHour);
    EXPECT_EQ(player.playerMoney, BigInteger(9000));
    // Held near 100 kg, although 900 s at 2 kg would give 1800; the money is not limited. The
    // float 0.1f is slightly more than 0.1, so the product is written out with the same widening,
    // and the exact comparison would fail against a plain 100.0.
    EXPECT_EQ(player.crushedAmount, 100.0 * static_cast<double>(0.1f) * 10.0);
}

TEST_F(IdleIncomeTest, PauseAndResumeCreditTheTimeSpentInTheBackground) {
    Player& player = StartWithStoredRates();
    // A non-zero balance shows that the credit is added to it: 200 s count as 100 s, so 1000 joins
    // the 500.
    player.playerMoney = BigInteger(500);
    Engine::Log::Capture log;
    Runtime().SendApplicationPause(true);
    AdvanceCalendar(200.0);
    Runtime().SendApplicationPause(false);
    EXPECT_TRUE(log.Contains("Application pause load"));
    EXPECT_TRUE(log.Contains("Show Idle Income"));
    EXPECT_EQ(player.playerMoney, BigInteger(1500));
    EXPECT_EQ(player.crushedAmount, 200.0);
}

TEST_F(IdleIncomeTest, AnOpenQuestionMeansNothingIsCreditedForThatAbsence) {
    Player& player = StartWithStoredRates();
    Runtime().SendApplicationPause(true);
    AdvanceCalendar(2 * kHour);
    // Opened before the resume, because the credit is decided there. With a dialog already
    // showing, the absence yields neither money nor a pending report.
    Dialog().ShowDialog(
        "Level Up!", "", [] {}, nullptr, "x2 Income", "Ok", true, false);
    Runtime().SendApplicationPause(false);
    EXPECT_EQ(player.playerMoney, BigInteger(0));
    EXPECT_FALSE(player.IdleDialogPending());
}

TEST_F(IdleIncomeTest, OfflineEarningSwitchedOffCreditsNothing) {
    Consts::OfflineEarning = false;
    StartWithStoredRates();
    Player& player = ComeBackAfter(2 * kHour);
    EXPECT_EQ(player.playerMoney, BigInteger(0));
    EXPECT_GT(player.IdleTime(), 7000.0f);
}

TEST_F(IdleIncomeTest, TheReportWaitsForAVideoAndAcceptingDoublesTheIncome) {
    StartWithStoredRates();
    Player& player = ComeBackAfter(2 * kHour);
    ASSERT_EQ(player.playerMoney, BigInteger(9000));
    ASSERT_TRUE(player.IdleDialogPending());
    EXPECT_FALSE(Dialog().DialogVisible());

    // One frame is enough after the video loads, because the waiting report is looked at during
    // the frame update.
    LoadRewardedVideo();
    Runtime().RunFrames(1);
    ASSERT_TRUE(Dialog().DialogVisible());
    EXPECT_FALSE(player.IdleDialogPending());
    EXPECT_EQ(Dialog().dialogTitle->Text(), "Idle Income");
    EXPECT_EQ(Dialog().dialogDescription->Text(),
              "While you were away your crusher produced:\r\n\r\n<sprite=\"gold_coin\" index=0> 9000\r\n"
              "<size=70%>Crushed 1.800<size=40%>T");
    EXPECT_EQ(Dialog().acceptText->Text(), "x2 income!\r\n(Ad)");
    EXPECT_EQ(Dialog().cancelText->Text(), "Ok");

    // Read just before accepting, with no frame in between, so the 600 s added can be compared
    // exactly.
    const float adTime = player.AdRemainingTime;
    Dialog().HandleAccept();
    EXPECT_FALSE(Dialog().DialogVisible());
    EXPECT_EQ(player.playerMoney, BigInteger(18000));
    EXPECT_EQ(player.crushedAmount, 3600.0);
    EXPECT_EQ(player.AdBonus, 2.0f);
    EXPECT_EQ(player.AdRemainingTime, adTime + 600.0f);
    EXPECT_FALSE(Sdk::RewardedVideo::Instance().IsLoaded());
    EXPECT_EQ(Sdk::Analytics::EventCount("rewarded_shown"), 1);
}

TEST_F(IdleIncomeTest, DecliningTheReportKeepsTheSingleIncome) {
    StartWithStoredRates();
    Player& player = ComeBackAfter(2 * kHour);
    LoadRewardedVideo();
    Runtime().RunFrames(1);
    ASSERT_TRUE(Dialog().DialogVisible());
    Dialog().HandleCancel();
    // The income was credited at load, so declining has nothing to undo, and the video stays
    // loaded for another offer.
    EXPECT_EQ(player.playerMoney, BigInteger(9000));
    EXPECT_TRUE(Sdk::RewardedVideo::Instance().IsLoaded());
    EXPECT_EQ(Sdk::Analytics::EventCount("rewarded_shown"), 0);
}

TEST_F(IdleIncomeTest, AcceptingAfterTheVideoWasUsedElsewhereGrantsNothingMore) {
    StartWithStoredRates();
    Player& player = ComeBackAfter(2 * kHour);
    LoadRewardedVideo();
    Runtime().RunFrames(1);
    ASSERT_TRUE(Dialog().DialogVisible());
    Sdk::RewardedVideo::Instance().Show();  // another offer took the video first
    Dialog().HandleAccept();
    // Accepting checks for the video again rather than relying on it having been there when the
    // dialog opened. The event count stays 0 even though the video was shown directly, so the
    // event comes from the accept path.
    EXPECT_EQ(player.playerMoney, BigInteger(9000));
    EXPECT_EQ(Sdk::Analytics::EventCount("rewarded_shown"), 0);
}

}  // namespace
}  // namespace Stonvik::Testing
