#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

// Picks the phone or the tablet layout of the scene from the screen's physical size.
class PlatformAdjuster : public Engine::Component {
  public:
    static constexpr float TabletDiagonalInches = 6.5f;

    Engine::Handle<Engine::SceneObject> phoneSetup;
    Engine::Handle<Engine::SceneObject> tabletSetup;

    // Screen diagonal in inches from pixels and dots per inch.
    static float DeviceDiagonalSizeInInches();
    // A phone or tablet whose diagonal is above 6.5 inches; any other platform counts as a phone.
    static bool IsTablet();

  protected:
    void Start() override;
};

}  // namespace Stonvik
