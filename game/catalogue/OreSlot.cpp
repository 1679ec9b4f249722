#include "game/catalogue/OreSlot.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Player.h"
#include "game/settings/SafeAreaHelper.h"

namespace Stonvik {

void OreSlot::Start() {
    BuildSlots();
    if (Engine::GridLayout* grid = gridLayout.Get()) {
        grid->cellSize = SafeAreaHelper::SlotCellSize();
    }
}

void OreSlot::BuildSlots() {
    const Core::Player* player = Core::Player::Instance;
    Engine::GridLayout* grid = gridLayout.Get();
    if (built || player == nullptr || grid == nullptr || !oreSlotTemplate.build) {
        return;
    }
    built = true;
    for (const auto& ore : player->AllAvailableOres) {
        Engine::SceneObject* slot = GameObject().GetScene().Instantiate(oreSlotTemplate, &grid->GameObject());
        if (auto* setUp = slot->GetComponent<OreSlotSetUp>()) {
            setUp->currentOre = ore;
            setUp->Prepare();
        } else {
            Engine::Log::Warning("The ore slot template has no OreSlotSetUp");
        }
    }
}

}  // namespace Stonvik
