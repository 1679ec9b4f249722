#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

// One request for an ad, naming the devices that must only ever get test ads.
class AdRequest {
  public:
    // Adds a test device id (32 hexadecimal digits); returns the request so calls can be chained.
    AdRequest& AddTestDevice(std::string_view deviceId);
    const std::vector<std::string>& TestDevices() const { return testDevices; }

  private:
    std::vector<std::string> testDevices;
};

}  // namespace Sdk
