/*
 * Holds the application id and the initialised flag as process-wide state, which RewardedVideo
 * consults when a load finishes rather than when it is requested.
 */
#include "sdk/ads/MobileAds.h"

#include "engine/platform/Log.h"

namespace Sdk {

namespace {

std::string applicationId;
bool initialized = false;

}  // namespace

void MobileAds::Initialize(std::string_view id, std::function<void()> onInitialized) {
    if (id.empty()) {
        Engine::Log::Warning("MobileAds: an application id is required; ads stay unavailable");
        return;
    }
    applicationId = id;
    initialized = true;
    // The flag is already set here, so a callback that asks IsInitialized gets true.
    if (onInitialized) {
        onInitialized();
    }
}

bool MobileAds::IsInitialized() {
    return initialized;
}

std::string MobileAds::ApplicationId() {
    return applicationId;
}

void MobileAds::Reset() {
    applicationId.clear();
    initialized = false;
}

}  // namespace Sdk
