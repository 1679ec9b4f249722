#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayout.h"
#include "game/catalogue/WheelObject.h"

namespace Stonvik {

// The wheel screen's grid, rebuilt each time the screen is shown so it always matches the ores built
// and the event wheels won: ordinary wheels by the ore they need, then condition wheels, then the event
// wheels collected; after every fourth of them come the next two always-available wheels.
class WheelSlots : public Engine::Component {
  public:
    // Must carry a WheelSlot on its root object.
    Engine::Template wheelSlot;
    Engine::Handle<Engine::GridLayout> gridLayout;

    void DisplayWheels();
    void ClearChildren();

    // The wheels in grid order, for the player's lists and event wheels collected.
    static std::vector<std::shared_ptr<const Core::WheelObject>> GridOrder();

  protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace Stonvik
