/*
 * Takes the shared video handle through loading, failing, showing and closing, with time moved
 * only by explicit Update calls. The fixture's listeners turn each notification into a string in
 * events, so a test compares what was sent and in which order. The handle outlives each test, so
 * it is reset on both sides of one and the listeners are added anew.
 */
#include "sdk/ads/RewardedVideo.h"

#include "engine/platform/Log.h"
#include "sdk/ads/MobileAds.h"

#include <gtest/gtest.h>

using Sdk::AdRequest;
using Sdk::MobileAds;
using Sdk::RewardedVideo;

namespace {

constexpr const char* AdUnit = "ca-app-pub-0000000000000000/0000000000";

// The shared handle, reset, with every notification written down in order.
class RewardedVideoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        video.Reset();
        MobileAds::Reset();
        MobileAds::Initialize("ca-app-pub-0000000000000000~0000000000");
        video.OnAdLoaded.AddListener([this] { events.push_back("loaded"); });
        video.OnAdFailedToLoad.AddListener(
            [this](std::string message) { events.push_back("failed: " + message); });
        video.OnAdOpening.AddListener([this] { events.push_back("opening"); });
        video.OnAdClosed.AddListener([this] { events.push_back("closed"); });
        video.OnAdRewarded.AddListener([this](std::string type, double amount) {
            // The cast drops any fraction, so an amount of 5.0 is written as "rewarded: coins 5".
            events.push_back("rewarded: " + type + " " + std::to_string(static_cast<int>(amount)));
        });
    }
    void TearDown() override {
        video.Reset();
        MobileAds::Reset();
    }

    void Load() { video.LoadAd(AdRequest().AddTestDevice("0123456789abcdef0123456789abcdef"), AdUnit); }
    // Leaves a loaded video and an empty list, so a test sees only what follows the load. A failed
    // ASSERT returns from this helper alone: the calling test goes on, with events not cleared.
    void LoadAndWait() {
        Load();
        video.Update(1.0f);
        ASSERT_TRUE(video.IsLoaded());
        events.clear();
    }

    RewardedVideo& video = RewardedVideo::Instance();
    std::vector<std::string> events;
};

}  // namespace

TEST_F(RewardedVideoTest, ALoadCompletesOnlyAfterItsDelay) {
    bool initialised = false;
    // Initialises again on top of SetUp. The callback must have run before the call returns, as no
    // Update comes between it and the check.
    MobileAds::Initialize("app-id", [&] { initialised = true; });
    EXPECT_TRUE(initialised);
    video.SetLoadDelaySeconds(2.0f);
    video.LoadAd(AdRequest()
                     .AddTestDevice("0123456789abcdef0123456789abcdef")
                     .AddTestDevice("FEDCBA9876543210FEDCBA9876543210"),
                 AdUnit);
    EXPECT_TRUE(video.IsLoading());
    video.Update(1.5f);
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_TRUE(events.empty());
    // 1.5 + 0.5 reaches the delay of 2.0 exactly; these values have no rounding error, so the load
    // is due at the limit itself.
    video.Update(0.5f);
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_EQ(video.LastAdUnitId(), AdUnit);
    EXPECT_EQ(
        video.LastRequest().TestDevices(),
        (std::vector<std::string>{"0123456789abcdef0123456789abcdef", "FEDCBA9876543210FEDCBA9876543210"}));
}

TEST_F(RewardedVideoTest, FailedLoadsReportTheirReasonAndLeaveTheHandleFreeForANewRequest) {
    struct Case {
        const char* what;
        std::function<void(RewardedVideo&)> arrange;
        const char* adUnit;
        const char* message;
    };
    // Each row names the state to arrange, the ad unit to ask for and the one event expected. The
    // events are compared after Update, so a row does not tell whether LoadAd or Update reported
    // the failure.
    const Case cases[] = {
        {"forced", [](RewardedVideo& v) { v.SetForceFailure(true); }, AdUnit, "failed: No fill"},
        {"every load fails", [](RewardedVideo& v) { v.SetFailureRate(1.0f, 3); }, AdUnit, "failed: No fill"},
        {"not initialised", [](RewardedVideo&) { MobileAds::Reset(); }, AdUnit,
         "failed: The ads SDK is not initialised"},
        {"no ad unit", [](RewardedVideo&) {}, "", "failed: Invalid ad unit id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        c.arrange(video);
        video.LoadAd(AdRequest(), c.adUnit);
        video.Update(1.0f);
        EXPECT_FALSE(video.IsLoaded());
        EXPECT_EQ(events, std::vector<std::string>{c.message});

        // Undoes every arrangement, whichever row ran, so that the load below can succeed and the
        // next row starts without this row's fault.
        video.SetForceFailure(false);
        video.SetFailureRate(0.0f, 0);
        MobileAds::Initialize("app-id");
        Load();
        video.Update(1.0f);
        EXPECT_TRUE(video.IsLoaded());
        // Uses up the loaded video; while one is loaded, the next row's LoadAd would be ignored.
        video.Show();
    }
}

TEST_F(RewardedVideoTest, AFailureRateIsRepeatableForItsSeed) {
    // Sets the rate and seed, then records for 200 loads whether each failed. A loaded video has
    // to be shown before the next pass, or the next request would be ignored; a failed one already
    // leaves the handle free.
    auto failuresFor = [this](uint64_t seed) {
        video.SetFailureRate(0.5f, seed);
        std::vector<bool> failed;
        for (int i = 0; i < 200; i++) {
            events.clear();
            Load();
            video.Update(1.0f);
            failed.push_back(!video.IsLoaded());
            if (video.IsLoaded()) {
                video.Show();
            }
        }
        return failed;
    };
    const auto first = failuresFor(11);
    // The handle is not reset between the runs, so setting the same seed again must restart the
    // sequence by itself.
    EXPECT_EQ(failuresFor(11), first);
    EXPECT_NE(failuresFor(12), first);
    // At a rate of 0.5, 200 loads give about 100 failures with a standard deviation of about 7, so
    // 60 and 140 are more than five deviations away.
    const auto failures = std::count(first.begin(), first.end(), true);
    EXPECT_GT(failures, 60);
    EXPECT_LT(failures, 140);
}

TEST_F(RewardedVideoTest, ShowSendsOpeningRewardedClosedAndAllowsTheNextRequestOnClose) {
    video.SetReward("coins", 5);
    LoadAndWait();
    // The game's service asks for the next video as soon as one closes.
    video.OnAdClosed.AddListener([this] { Load(); });
    // No Update follows: the whole sequence arrives inside Show. The handle must already be free
    // when the close listeners run, or the Load made there would be ignored.
    video.Show();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "rewarded: coins 5", "closed"}));
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_TRUE(video.IsLoading());
    // One request from LoadAndWait and one from the close listener.
    EXPECT_EQ(video.LoadRequestCount(), 2);
}

TEST_F(RewardedVideoTest, ShowWithoutALoadedVideoDoesNothingAndSaysSo) {
    // The first pass has no request at all, the second has one still pending. Each pass has its
    // own capture, so the message must be logged both times.
    for (bool loading : {false, true}) {
        if (loading) {
            Load();
        }
        Engine::Log::Capture capture;
        video.Show();
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(capture.Contains("Show called while no video is loaded"));
    }
}

TEST_F(RewardedVideoTest, ARequestWhileOneIsPendingIsIgnored) {
    Load();
    // This repeat comes while the first request is loading, the one after Update while its video
    // is loaded. Neither raises the count or sends an event.
    Load();
    video.Update(1.0f);
    Load();
    EXPECT_EQ(video.LoadRequestCount(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(video.IsLoaded());
}

TEST_F(RewardedVideoTest, ACountdownVideoRewardsOnlyWhenItRunsToTheEnd) {
    video.SetPresentation(RewardedVideo::Presentation::Countdown);
    video.SetVideoSeconds(5.0f);
    LoadAndWait();
    video.Show();
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    EXPECT_TRUE(video.IsShowing());
    EXPECT_FALSE(video.IsLoaded());
    // 5 - 3 leaves 2 s, and the next Update of 2 s runs the video to its end, which brings the
    // reward and the close together.
    video.Update(3.0f);
    EXPECT_FLOAT_EQ(video.SecondsLeft(), 2.0f);
    video.Update(2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "rewarded: coins 1", "closed"}));
    EXPECT_FALSE(video.IsShowing());

    // The presentation is not set again, so it has to last from one video to the next.
    LoadAndWait();
    video.Show();
    video.Update(1.0f);
    // Closes after 1 s, before the end, so no reward is sent. The time left then reads 0, not what
    // remained of the video.
    video.CloseEarly();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(video.SecondsLeft(), 0.0f);
}
