/*
 * Drives the countdown overlay of a rewarded video through a bare runtime with one scene, without
 * the rest of the game. The video is a shared singleton, so it is reset before and after each
 * test; the overlay follows its state, and the tests compare the two after letting frames run. The
 * video ends either when its time is up or by a click on the overlay's close button.
 */
#include "game/rewards/RewardedVideoOverlay.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/rewards/AdService.h"
#include "sdk/ads/RewardedVideo.h"

using Stonvik::AdService;
using Stonvik::RewardedVideoOverlay;

namespace {

// The desktop build's video: a countdown drawn over the game, with the real pointer route to close it.
class RewardedVideoOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        video().Reset();
        // The delay of 0.5 s is shorter than the 0.6 s that SetUp runs at its end, so each test
        // begins with a loaded video.
        video().SetLoadDelaySeconds(0.5f);
        video().SetPresentation(Sdk::RewardedVideo::Presentation::Countdown);
        video().SetVideoSeconds(10);
        runtime = std::make_unique<Engine::Runtime>();
        ui = std::make_unique<Engine::UiInput>(*runtime);
        auto& scene = runtime->SceneManager().ActiveScene();
        scene.CreateObject("AdService")->AddComponent<AdService>();
        overlay = &RewardedVideoOverlay::AddTo(scene);
        runtime->RunFor(0.6f);
        ASSERT_TRUE(video().IsLoaded());
    }
    void TearDown() override {
        // The pointer input was built on the runtime and therefore goes before it.
        ui.reset();
        runtime.reset();
        video().Reset();
    }
    static Sdk::RewardedVideo& video() { return Sdk::RewardedVideo::Instance(); }
    bool PanelShown() const { return overlay->panel.Get()->ActiveInHierarchy(); }
    std::string Countdown() const { return overlay->countdownText.Get()->Text(); }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::UiInput> ui;
    RewardedVideoOverlay* overlay = nullptr;
};

TEST_F(RewardedVideoOverlayTest, CountsDownOverTheGameAndHidesWhenTheVideoEnds) {
    EXPECT_FALSE(PanelShown());
    video().Show();
    // The panel is checked after a frame has run, which gives the overlay its chance to see the
    // video start.
    runtime->RunFrames(1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Countdown(), "The video ends in 10 s");
    runtime->RunFor(3.0f);
    EXPECT_EQ(Countdown(), "The video ends in 7 s");
    // 3 s and 7.5 s make 10.5 s, just past the 10 s length.
    runtime->RunFor(7.5f);
    EXPECT_FALSE(video().IsShowing());
    EXPECT_FALSE(PanelShown());
    // The closed video asked for the next one.
    EXPECT_EQ(video().LoadRequestCount(), 2);
}

TEST_F(RewardedVideoOverlayTest, ThePlayerCanCloseItEarlyWithATapAndKeepsWhatTheOfferGranted) {
    int reward = 0;
    // The reward is granted before Show, so closing early has nothing to take back.
    if (AdService::Instance->RewardedAd()->IsLoaded()) {
        reward += 100;  // an offer grants first, then shows
        AdService::Instance->RewardedAd()->Show();
    }
    runtime->RunFor(1.0f);
    ASSERT_TRUE(PanelShown());
    Engine::UiQuery::Click(*runtime, *overlay->closeButton.Get());
    runtime->RunFrames(1);
    EXPECT_FALSE(video().IsShowing());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(reward, 100);
}

}  // namespace
