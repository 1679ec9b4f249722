#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Sdk {

// Entry point of the rewarded-video stand-in: initialise once with the application id before loading.
class MobileAds {
  public:
    // Records the application id and calls onInitialized at once (the stand-in has nothing to wait for).
    // An empty id is logged and leaves the SDK uninitialised; loads then fail.
    static void Initialize(std::string_view applicationId, std::function<void()> onInitialized = {});
    static bool IsInitialized();
    static std::string ApplicationId();
    // Forgets the initialisation (tests).
    static void Reset();
};

}  // namespace Sdk
