#pragma once

#include <memory>
#include <vector>

#include "game/catalogue/Ore.h"
#include "game/catalogue/WheelObject.h"

namespace Engine {
class Scene;
}

namespace Stonvik {

// The seasonal event on the main screen: its button with the countdown under the panel buttons (hidden
// until the event's availability has looked), and over the game on a canvas of its own the event's
// dialog, the won-wheel pop-up, the button's availability check and the wheel awards.
class EventLayout {
  public:
    static constexpr int CanvasSortOrder = 90;

    // Needs the main screen built first (the button joins the panel buttons' row). `pumpkin` is the
    // event ore; `eventWheels` the event wheels in the order they are won.
    static void Build(Engine::Scene& scene, std::shared_ptr<const Core::Ore> pumpkin,
                      const std::vector<std::shared_ptr<const Core::WheelObject>>& eventWheels);
};

}  // namespace Stonvik
