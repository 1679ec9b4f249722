#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Template.h"

namespace Engine {
class SceneObject;
}

namespace Stonvik {

class ChestScript;

// Places a bonus chest in the play area once every chest period (the first one a full period after the
// start), wearing the current ore's chest picture. No chest comes while a covering panel is open; one
// that falls due while a question is open waits until the question is answered.
class BonusChestsController : public Engine::Component {
  public:
    // The chest: a sprite renderer, a particle burst, a collider tagged "chest" and a ChestScript.
    Engine::Template chestTemplate;
    // Where a chest's reward dialog opens (a canvas object over the main screen).
    Engine::Handle<Engine::SceneObject> dialogParent;
    // Where chests appear in the world, taken in turn. A fixed round rather than a random draw: a chest
    // then leaves the game's random sequence, and so the ore's fall, as it would be without chests.
    std::vector<Engine::Vector2> spots{
        {-1.4f, 1.9f}, {1.3f, -0.6f}, {0.0f, 1.2f}, {-1.5f, -0.5f}, {1.6f, 1.8f}};

    Engine::Routine DropChestRoutine();
    // One chest now; nullptr when the template makes no chest.
    ChestScript* DropChest();

    // The chests alive now (opened or burst ones are gone or on their way out).
    std::vector<ChestScript*> LiveChests() const;
    int ChestsDropped() const { return chestsDropped; }

  protected:
    void Start() override;

  private:
    ChestScript* ReuseChest(Engine::Vector2 position);

    // Every chest made, those kept for reuse included.
    std::vector<Engine::Handle<ChestScript>> chests;
    int chestsDropped = 0;
    std::size_t nextSpot = 0;
};

}  // namespace Stonvik
