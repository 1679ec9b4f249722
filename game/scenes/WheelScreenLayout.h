#pragma once

#include "engine/scene/Template.h"

namespace Engine {
class SceneObject;
}

namespace Stonvik {

// The wheel screen inside its covering panel: a line of help, then the scrolling grid of wheel slots
// (WheelSlots, one WheelSlot per wheel), rebuilt each time the screen opens.
class WheelScreenLayout {
  public:
    static constexpr float SlotSide = 200;

    static void Fill(Engine::SceneObject& content);
    // One slot: the wheel's picture, the padlock, the ore it needs, the frame and name of an
    // always-available wheel, the condition label and the selected mark.
    static Engine::Template SlotTemplate();
};

}  // namespace Stonvik
