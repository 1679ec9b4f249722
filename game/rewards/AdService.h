#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/rewards/IAdService.h"
#include "sdk/ads/AdRequest.h"

namespace Stonvik {

// Keeps one rewarded video requested for the whole game. It knows nothing of rewards: every offer grants
// its own reward when it calls Show(), and the SDK's rewarded notification is ignored here. A failed load
// is not retried until the game starts again; a closed video asks for the next one.
class AdService : public Engine::Component, public Common::IAdService {
  public:
    static Common::IAdService* Instance;

    // Identifiers issued by the ad network; none is secret.
    static constexpr const char* kApplicationId = "gm-app-pub-4815162342108800~1234567890";
    static constexpr const char* kRewardedAdUnitId = "gm-app-pub-4815162342108800/2345678901";
    static constexpr const char* kTestDeviceLower = "3f1c9a7b2e4d6f8091a2b3c4d5e6f708";
    static constexpr const char* kTestDeviceUpper = "9B8A7C6D5E4F30211234ABCDEF567890";

    Sdk::RewardedVideo* RewardedAd() const override { return rewardBasedVideo; }

    // Asks the SDK for the next video; returns at once, success shows only through IsLoaded().
    void RequestAds();

    void HandleOnAdClosed();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleRewardBasedVideoRewarded();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Unsubscribe();

    Sdk::RewardedVideo* rewardBasedVideo = nullptr;
    Sdk::AdRequest request;
    int closedListener = -1;
    int failedListener = -1;
    int openedListener = -1;
    int rewardedListener = -1;
};

}  // namespace Stonvik
