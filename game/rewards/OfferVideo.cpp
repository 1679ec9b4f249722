/*
 * Narrows the ad service's video handle to one that can be shown now, so callers test a single
 * pointer.
 */
#include "game/rewards/OfferVideo.h"

#include "game/rewards/AdService.h"
#include "sdk/ads/RewardedVideo.h"

namespace Stonvik {

Sdk::RewardedVideo* OfferVideo::Loaded() {
    if (AdService::Instance == nullptr) {
        return nullptr;
    }
    Sdk::RewardedVideo* video = AdService::Instance->RewardedAd();
    return video != nullptr && video->IsLoaded() ? video : nullptr;
}

}  // namespace Stonvik
