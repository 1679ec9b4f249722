#include "sdk/ads/RewardedVideoPump.h"

#include "engine/core/Time.h"
#include "sdk/ads/RewardedVideo.h"

namespace Sdk {

void RewardedVideoPump::BeforeFrame() {
    // Real seconds: an ad network keeps loading while the game's time is slowed or frozen.
    RewardedVideo::Instance().Update(Engine::Time::UnscaledDeltaTime());
}

}  // namespace Sdk
