#pragma once

#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayout.h"

namespace Stonvik {

// The ore screen's grid: one slot per ore of the player's list, in unlock order, each made from the slot
// template and given its ore. The scene lays them out as it is built (the screen is hidden then), so the
// player's first look at the ores builds nothing in that frame; a grid started before there was a
// player lays them out when it first starts. While the screen is shown the grid has every slot shown
// look at the player, at once and then every OreSlotSetUp::DisplaySeconds: one routine for the
// screen, so opening it starts no routine a slot.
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
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Engine::Routine Display();
    void LookAtEverySlot();

    bool built = false;
    Engine::RoutineHandle display;
};

}  // namespace Stonvik
