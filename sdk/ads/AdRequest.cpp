/*
 * Collects test device ids in call order, keeping any duplicates.
 */
#include "sdk/ads/AdRequest.h"

namespace Sdk {

AdRequest& AdRequest::AddTestDevice(std::string_view deviceId) {
    testDevices.emplace_back(deviceId);
    return *this;
}

}  // namespace Sdk
