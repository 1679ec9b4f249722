#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayout.h"

namespace Stonvik {

// The ore screen's grid: one slot per ore of the player's list, in unlock order, each made from the slot
// template and given its ore. The scene lays them out as it is built (the screen is hidden then), so the
// player's first look at the ores builds nothing in that frame; a grid started before there was a
// player lays them out when it first starts.
class OreSlot : public Engine::Component {
  public:
    // Must carry an OreSlotSetUp on its root object.
    Engine::Template oreSlotTemplate;
    Engine::Handle<Engine::GridLayout> gridLayout;

    // Builds the slots, once; nothing while there is no player, grid or template yet.
    void BuildSlots();
    bool SlotsBuilt() const { return built; }

  protected:
    void Start() override;

  private:
    bool built = false;
};

}  // namespace Stonvik
