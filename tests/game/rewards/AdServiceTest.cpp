/*
 * Checks how the ad service requests, reloads and lets go of the rewarded video, using a video
 * object that loads after a set delay. The service sends its request on the first frame, and the
 * tests move time forward to let the load finish or fail. The video object is shared by the whole
 * process, so setup and teardown reset it around each test.
 */
#include "game/rewards/AdService.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedVideo.h"

using Stonvik::AdService;

namespace {

class AdServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Sdk::RewardedVideo::Instance().Reset();
        Sdk::MobileAds::Reset();
        // Set before the first frame, when the service sends its request; the tests then run 0.6 s
        // to get past this 0.5 s delay.
        video().SetLoadDelaySeconds(0.5f);
        runtime = std::make_unique<Engine::Runtime>();
        auto* object = runtime->SceneManager().ActiveScene().CreateObject("AdService");
        service = object->AddComponent<AdService>();
    }
    void TearDown() override {
        // The runtime goes first, so the service is gone before the video object is reset.
        runtime.reset();
        Sdk::RewardedVideo::Instance().Reset();
    }
    static Sdk::RewardedVideo& video() { return Sdk::RewardedVideo::Instance(); }

    std::unique_ptr<Engine::Runtime> runtime;
    AdService* service = nullptr;
};

TEST_F(AdServiceTest, StartInitialisesAndRequestsOneVideoNamingBothTestDevices) {
    EXPECT_EQ(AdService::Instance, service);
    // The instance is set as soon as the component is added, but the video stays null until the
    // first frame.
    EXPECT_EQ(service->RewardedAd(), nullptr);
    runtime->RunFrames(1);
    ASSERT_EQ(service->RewardedAd(), &video());
    EXPECT_TRUE(Sdk::MobileAds::IsInitialized());
    EXPECT_EQ(video().LoadRequestCount(), 1);
    EXPECT_EQ(video().LastAdUnitId(), AdService::kRewardedAdUnitId);
    EXPECT_EQ(video().LastRequest().TestDevices(),
              (std::vector<std::string>{AdService::kTestDeviceLower, AdService::kTestDeviceUpper}));
    EXPECT_FALSE(video().IsLoaded());
    runtime->RunFor(0.6f);
    EXPECT_TRUE(video().IsLoaded());
}

TEST_F(AdServiceTest, AClosedVideoAsksForExactlyOneMore) {
    Engine::Log::Capture log;
    runtime->RunFor(0.6f);
    ASSERT_TRUE(video().IsLoaded());
    // Showing opens and closes the video within this call, so the second request is already
    // counted on return.
    video().Show();
    EXPECT_TRUE(log.Contains("HandleAdOpened event received"));
    EXPECT_TRUE(log.Contains("HandleAdClosed event received"));
    EXPECT_EQ(video().LoadRequestCount(), 2);
    EXPECT_FALSE(video().IsLoaded());
    runtime->RunFor(0.6f);
    EXPECT_TRUE(video().IsLoaded());
    EXPECT_EQ(video().LoadRequestCount(), 2);
}

TEST_F(AdServiceTest, AFailedLoadIsLoggedAndNotRetried) {
    Engine::Log::Capture log;
    // No frame has run yet, so the first request already meets the failure.
    video().SetForceFailure(true);
    runtime->RunFor(2.0f);
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: "));
    EXPECT_EQ(video().LoadRequestCount(), 1);
    video().SetForceFailure(false);
    runtime->RunFor(2.0f);
    EXPECT_FALSE(video().IsLoaded());
    EXPECT_EQ(video().LoadRequestCount(), 1);
}

TEST_F(AdServiceTest, TwoOffersBeforeTheNextLoadOnlyTheFirstFindsAVideo) {
    runtime->RunFor(0.6f);
    int granted = 0;
    auto offer = [&] {
        auto* ad = AdService::Instance->RewardedAd();
        if (ad->IsLoaded()) {
            ++granted;
            ad->Show();
        }
    };
    offer();
    // The first show uses up the video, and with no frame in between the next load can't finish.
    offer();
    EXPECT_EQ(granted, 1);
}

TEST_F(AdServiceTest, DestroyedServiceStopsListening) {
    runtime->RunFor(0.6f);
    runtime->SceneManager().ActiveScene().Destroy(&service->GameObject());
    runtime->RunFrames(1);
    EXPECT_EQ(AdService::Instance, nullptr);
    video().Show();  // closing must not reach the destroyed service
    // A handler still attached would have made this 2.
    EXPECT_EQ(video().LoadRequestCount(), 1);
}

}  // namespace
