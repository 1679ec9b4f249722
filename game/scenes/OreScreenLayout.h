#pragma once

#include "engine/scene/Template.h"

namespace Engine {
class SceneObject;
}

namespace Stonvik {

// The ore screen inside its covering panel: a line that says how ores work, then the scrolling grid of
// ore slots (OreSlot, one OreSlotSetUp per ore); and the "NEW" mark on the ores button.
class OreScreenLayout {
  public:
    static constexpr float SlotSide = 200;

    // Builds the screen into the panel's content object.
    static void Fill(Engine::SceneObject& content);
    // One slot: its picture, name and value, and the unlocked, locked and shortcut layouts.
    static Engine::Template SlotTemplate();
    // Adds the mark and its NewOreMark to the ores button.
    static void AddNewOreMark(Engine::SceneObject& oresButton);
};

}  // namespace Stonvik
