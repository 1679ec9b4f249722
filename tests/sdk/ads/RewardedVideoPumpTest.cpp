/*
 * Runs the pump as a system of a runtime and checks that a pending video load still completes
 * while the game time scale is zero.
 */
#include "sdk/ads/RewardedVideoPump.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedVideo.h"

#include <gtest/gtest.h>

using Sdk::RewardedVideo;

TEST(RewardedVideoPump, LoadsFollowTheRuntimesRealTimeEvenWhenGameTimeIsFrozen) {
    RewardedVideo& video = RewardedVideo::Instance();
    video.Reset();
    Sdk::MobileAds::Initialize("app-id");
    Engine::Runtime runtime;
    Sdk::RewardedVideoPump pump;
    runtime.AddSystem(&pump);
    Engine::Time::SetTimeScale(0.0f);

    video.SetLoadDelaySeconds(1.0f);
    video.LoadAd(Sdk::AdRequest(), "unit");
    runtime.RunFor(0.5f);
    EXPECT_TRUE(video.IsLoading());
    // 0.5 + 0.6 = 1.1 s has now passed, beyond the 1 s delay.
    runtime.RunFor(0.6f);
    EXPECT_TRUE(video.IsLoaded());

    runtime.RemoveSystem(&pump);
    video.Reset();
    Sdk::MobileAds::Reset();
}
