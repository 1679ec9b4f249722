#include "game/rewards/AdService.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/core/Player.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedVideo.h"

namespace Stonvik {

Common::IAdService* AdService::Instance = nullptr;

void AdService::Awake() {
    Instance = this;
}

void AdService::Start() {
    Sdk::MobileAds::Initialize(kApplicationId);
    Instance = this;
    rewardBasedVideo = &Sdk::RewardedVideo::Instance();
    closedListener = rewardBasedVideo->OnAdClosed.AddListener([this] { HandleOnAdClosed(); });
    failedListener = rewardBasedVideo->OnAdFailedToLoad.AddListener(
        [this](std::string message) { HandleOnAdFailedToLoad(message); });
    openedListener = rewardBasedVideo->OnAdOpening.AddListener([this] { HandleOnAdOpened(); });
    rewardedListener = rewardBasedVideo->OnAdRewarded.AddListener(
        [this](std::string, double) { HandleRewardBasedVideoRewarded(); });
    RequestAds();
}

void AdService::Update() {
    // The stand-in loads and plays in real seconds, so a frozen game still gets its video.
    if (rewardBasedVideo != nullptr) {
        rewardBasedVideo->Update(Engine::Time::UnscaledDeltaTime());
    }
}

void AdService::OnDestroy() {
    Unsubscribe();
    if (Instance == this) {
        Instance = nullptr;
    }
}

void AdService::Unsubscribe() {
    if (rewardBasedVideo == nullptr) {
        return;
    }
    rewardBasedVideo->OnAdClosed.RemoveListener(closedListener);
    rewardBasedVideo->OnAdFailedToLoad.RemoveListener(failedListener);
    rewardBasedVideo->OnAdOpening.RemoveListener(openedListener);
    rewardBasedVideo->OnAdRewarded.RemoveListener(rewardedListener);
    rewardBasedVideo = nullptr;
}

void AdService::RequestAds() {
    if (rewardBasedVideo == nullptr) {
        return;
    }
    // Every video's end asks for the next: the request is built once, not anew each time.
    if (request.TestDevices().empty()) {
        request.AddTestDevice(kTestDeviceLower).AddTestDevice(kTestDeviceUpper);
    }
    rewardBasedVideo->LoadAd(request, kRewardedAdUnitId);
}

void AdService::HandleOnAdClosed() {
    Engine::Log::Info("HandleAdClosed event received");
    RequestAds();
}

void AdService::HandleOnAdFailedToLoad(const std::string& message) {
    Engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdService::HandleOnAdOpened() {
    Engine::Log::Info("HandleAdOpened event received");
}

void AdService::HandleRewardBasedVideoRewarded() {
    // Offers grant their rewards when they call Show(); nothing is owed here but the count.
    if (Core::Player* player = Core::Player::Instance) {
        ++player->Statistics.videosWatched;
    }
}

}  // namespace Stonvik
