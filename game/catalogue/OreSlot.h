#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"
#include "engine/ui/GridLayout.h"

namespace Stonvik {

// The ore screen's grid: when the screen first starts, one slot per ore of the player's list, in unlock
// order, each made from the slot template and given its ore.
class OreSlot : public Engine::Component {
  public:
    // Must carry an OreSlotSetUp on its root object.
    Engine::Template oreSlotTemplate;
    Engine::Handle<Engine::GridLayout> gridLayout;

  protected:
    void Start() override;
};

}  // namespace Stonvik
