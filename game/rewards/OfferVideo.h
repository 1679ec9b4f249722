#pragma once

namespace Sdk {
class RewardedVideo;
}

namespace Stonvik {

// The rewarded video as every offer sees it: through the ad service, and only while one is loaded.
// An offer grants its reward only when Loaded() gives a video, then calls Show() on it.
class OfferVideo {
  public:
    // The loaded video, or nullptr when there is no service, no handle or nothing loaded.
    static Sdk::RewardedVideo* Loaded();
    static bool IsLoaded() { return Loaded() != nullptr; }
};

}  // namespace Stonvik
