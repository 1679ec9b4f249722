#pragma once

#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Stonvik {

// The pop-up that shows the event wheel just won. It grows from small to full size when shown and
// shrinks away when dismissed, at 5 scale units a second.
class HalloweenPopUp : public Engine::Component {
  public:
    Engine::Handle<Engine::Image> unlockedWheelImage;
    // Pictures of the first and the second event wheel.
    std::string batWheel;
    std::string evilPumpkinWheel;
    Engine::Handle<Engine::Button> dismissButton;
    Engine::Vector2 openScale{1, 1};
    Engine::Vector2 closeScale{0.1f, 0.1f};
    Engine::Vector2 targetScale{1, 1};
    bool opening = false;
    float changeScaleSpeed = 5;

    void CloseDialog();

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace Stonvik
