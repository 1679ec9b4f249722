#include "game/simulation/PlatformAdjuster.h"

#include <cmath>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/core/Extensions.h"

namespace Stonvik {

float PlatformAdjuster::DeviceDiagonalSizeInInches() {
    float dpi = Engine::Application::Dpi();
    float width = static_cast<float>(Engine::Application::ScreenWidth()) / dpi;
    float height = static_cast<float>(Engine::Application::ScreenHeight()) / dpi;
    float inches = std::sqrt(width * width + height * height);
    // Written the way every number in the log is: "6.5", not "6.500000".
    Engine::Log::Info("Getting device inches: " + Extensions::ShortestText(inches));
    return inches;
}

bool PlatformAdjuster::IsTablet() {
    Engine::RuntimePlatform platform = Engine::Application::Platform();
    if (platform != Engine::RuntimePlatform::Android && platform != Engine::RuntimePlatform::IPhone) {
        return false;
    }
    float inches = DeviceDiagonalSizeInInches();
    // A screen without a known density cannot be measured; it gets the phone layout.
    return std::isfinite(inches) && inches > TabletDiagonalInches;
}

void PlatformAdjuster::Start() {
    bool tablet = IsTablet();
    if (Engine::SceneObject* tabletLayout = tabletSetup.Get()) {
        tabletLayout->SetActive(tablet);
    }
    if (Engine::SceneObject* phoneLayout = phoneSetup.Get()) {
        phoneLayout->SetActive(!tablet);
    }
}

}  // namespace Stonvik
