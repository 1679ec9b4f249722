#pragma once

namespace Sdk {
class RewardedVideo;
}

namespace Stonvik::Common {

// What every offer needs of the ad service: the one shared rewarded-video handle.
// Offers ask RewardedAd()->IsLoaded() and, having granted their reward, call Show().
class IAdService {
  public:
    virtual ~IAdService() = default;
    // The SDK's rewarded-video handle; nullptr until the service has started.
    virtual Sdk::RewardedVideo* RewardedAd() const = 0;
};

}  // namespace Stonvik::Common
