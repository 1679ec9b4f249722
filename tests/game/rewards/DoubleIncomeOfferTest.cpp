/*
 * Checks the offer that doubles income for ten minutes in return for a video: when it appears, how
 * long it stays and what a tap leads to. Tests load the shipped tuning, change it where needed,
 * start the main scene and then watch the offer's button or wait for it. Accepting goes through
 * the shared dialog and depends on a loaded video. The grant shows in the player's AdBonus factor
 * and AdRemainingTime. Cancelling, or accepting without a video, leaves the offer on screen with
 * its time still running.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "game/rewards/AdsPanelController.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace Stonvik::Testing {
namespace {

class DoubleIncomeOfferTest : public RewardsFixture {
  protected:
    AdsPanelController& Offer() { return Find<AdsPanelController>(); }
    bool OfferShown() { return Shown(Offer().adButton); }

    // Plays `seconds` in 0.1 s steps and gives the moments the offer appeared and how long each stayed.
    struct Appearance {
        float at;
        float lasted;
    };
    std::vector<Appearance> Watch(float seconds) {
        std::vector<Appearance> seen;
        const float step = 0.1f;
        bool was = false;
        // The time is computed from a whole-number counter, so rounding errors of the 0.1 step do
        // not add up over long watches.
        for (int i = 0; i * step < seconds; ++i) {
            const float now = Engine::Time::Time();
            const bool shown = OfferShown();
            if (shown && !was) {
                seen.push_back({now, 0});
            }
            if (shown) {
                // Updated on each sample while the offer shows. The added step counts the interval
                // that begins with this sample, so an offer seen once has lasted 0.1 s and not 0.
                seen.back().lasted = now - seen.back().at + step;
            }
            was = shown;
            Runtime().RunFor(step);
        }
        return seen;
    }

    void WaitForOffer() {
        ASSERT_TRUE(RunUntil([this] { return OfferShown(); }, 120)) << "no offer came";
    }
};

TEST_F(DoubleIncomeOfferTest, OffersComeAtTheStartDelayThenEveryPeriodAndStayForTheShowTime) {
    struct Timing {
        int delay;
        int frequency;
        int show;
    };
    // The shipped tuning first, then a tighter one.
    for (Timing timing : {Timing{15, 60, 10}, Timing{30, 40, 5}}) {
        SCOPED_TRACE(::testing::Message() << "delay " << timing.delay << " frequency " << timing.frequency);
        NewRun();
        UseShippedOfferTuning();
        Core::Consts::DoubleIncomeStartDelayInSecond = timing.delay;
        Core::Consts::DoubleIncomeFrequencyInSecond = timing.frequency;
        Core::Consts::DoubleIncomeShowTimeInSecond = timing.show;
        StartMainScene();

        // Stops one second before the fourth offer. With 15 and 60 that is 194 s, with offers at
        // 15, 75 and 135 s; with 30 and 40 it is 149 s, with offers at 30, 70 and 110 s.
        const std::vector<Appearance> seen =
            Watch(static_cast<float>(timing.delay + 3 * timing.frequency - 1));
        ASSERT_EQ(seen.size(), 3u);
        for (size_t i = 0; i < seen.size(); ++i) {
            // The period is exactly the frequency, without the extra second of the bonus offer.
            EXPECT_NEAR(seen[i].at, timing.delay + static_cast<float>(i) * timing.frequency, 0.15f) << i;
            EXPECT_NEAR(seen[i].lasted, static_cast<float>(timing.show), 0.15f) << i;
        }
        EXPECT_EQ(OfferStats::Of(OfferKind::DoubleIncome).shown, 3);
    }
}

TEST_F(DoubleIncomeOfferTest, TheBarStartsFullAndFallsWithTheTimeLeft) {
    UseShippedOfferTuning();
    StartMainScene();
    WaitForOffer();
    EXPECT_NEAR(Offer().adAvailableSlider.Get()->Value(), 1.0f, 0.02f);
    // Half of the 10-second show time, so the bar should be at one half.
    Runtime().RunFor(5.0f);
    EXPECT_NEAR(Offer().adAvailableSlider.Get()->Value(), 0.5f, 0.03f);
}

TEST_F(DoubleIncomeOfferTest, ATakenOfferDoublesIncomeForExactlyTenMinutes) {
    UseShippedOfferTuning();
    Core::Player& player = StartMainScene();
    WaitForOffer();
    Tap(Offer().adButton);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Dialog().dialogTitle.Get()->Text(), AdsPanelController::DialogTitle);
    EXPECT_EQ(Dialog().acceptText.Get()->Text(), AdsPanelController::AcceptText);
    Tap(Dialog().acceptButton);

    EXPECT_FALSE(DialogOpen());
    EXPECT_FALSE(OfferShown()) << "a taken offer leaves the screen";
    EXPECT_EQ(player.AdBonus, 2.0f);
    // Granted in the tap's frame; the frame after it has already counted down once.
    EXPECT_NEAR(player.AdRemainingTime, 600.0f, 0.02f);
    EXPECT_FALSE(Video().IsLoaded()) << "the video was shown";
    EXPECT_EQ(OfferStats::Of(OfferKind::DoubleIncome).taken, 1);

    // Checked on both sides of the end: still doubled at about 599.8 s and back to 1 at about
    // 600.2 s.
    Runtime().RunFor(599.8f);
    EXPECT_EQ(player.AdBonus, 2.0f);
    Runtime().RunFor(0.4f);
    EXPECT_EQ(player.AdBonus, 1.0f);
}

TEST_F(DoubleIncomeOfferTest, TakingItWhileTheBonusRunsAddsTenMinutes) {
    UseShippedOfferTuning();
    Core::Player& player = StartMainScene();
    WaitForOffer();
    player.AdBonus = 2.0f;
    // Sets up a bonus that is already running. The grant must add its 600 seconds to these 500 and
    // not start again at 600.
    player.AdRemainingTime = 500.0f;
    Tap(Offer().adButton);
    Tap(Dialog().acceptButton);
    EXPECT_NEAR(player.AdRemainingTime, 1100.0f, 0.1f);
}

TEST_F(DoubleIncomeOfferTest, CancellingLeavesTheOfferCountingDown) {
    UseShippedOfferTuning();
    Core::Player& player = StartMainScene();
    WaitForOffer();
    Tap(Offer().adButton);
    Tap(Dialog().cancelButton);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(player.AdBonus, 1.0f);
    const float bar = Offer().adAvailableSlider.Get()->Value();
    Runtime().RunFor(1.0f);
    EXPECT_LT(Offer().adAvailableSlider.Get()->Value(), bar);
    // The rest of the 10-second show time is less than this limit, so the offer must run out
    // within it.
    EXPECT_TRUE(RunUntil([this] { return !OfferShown(); }, 10.0f));
    EXPECT_EQ(OfferStats::Of(OfferKind::DoubleIncome).taken, 0);
}

TEST_F(DoubleIncomeOfferTest, AcceptingWithoutALoadedVideoGrantsNothingAndTheOfferStays) {
    UseShippedOfferTuning();
    Core::Player& player = StartMainScene();
    WaitForOffer();
    Tap(Offer().adButton);
    // Removed with the dialog already open, so the missing video is met at the press.
    UseUpTheVideo();
    // The counter runs on across presses, so the check compares with its value just before this
    // one.
    const int haptics = Sdk::Haptics::SelectionCount();
    Tap(Dialog().acceptButton);
    EXPECT_EQ(player.AdBonus, 1.0f);
    EXPECT_EQ(player.AdRemainingTime, 0.0f);
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), haptics + 1) << "the press is still felt";
}

TEST_F(DoubleIncomeOfferTest, SwitchedOffItNeverShows) {
    UseShippedOfferTuning();
    // Set after the shipped tuning, which would otherwise turn the offer on again.
    Core::Consts::DoubleIncome = false;
    StartMainScene();
    EXPECT_FALSE(RunUntil([this] { return OfferShown(); }, 300, 0.5f));
    EXPECT_EQ(OfferStats::Of(OfferKind::DoubleIncome).shown, 0);
}

TEST_F(DoubleIncomeOfferTest, WithoutAVideoNoOfferStartsAndTheWaitRunsBelowZero) {
    UseShippedOfferTuning();
    Video().SetForceFailure(true);
    StartMainScene();
    EXPECT_FALSE(RunUntil([this] { return OfferShown(); }, 60, 0.5f));
    // The wait starts at 15 seconds and keeps falling after the due time, so after 60 seconds it
    // is far below this limit, near -45.
    EXPECT_LT(Offer().awaitTime, -10.0f);
}

}  // namespace
}  // namespace Stonvik::Testing
