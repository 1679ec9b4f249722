#include "game/catalogue/OreSlot.h"

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Player.h"
#include "game/settings/SafeAreaHelper.h"

namespace Stonvik {

void OreSlot::Start() {
    const Core::Player* player = Core::Player::Instance;
    Engine::GridLayout* grid = gridLayout.Get();
    if (player != nullptr && grid != nullptr && oreSlotTemplate.build) {
        for (const auto& ore : player->AllAvailableOres) {
            Engine::SceneObject* slot =
                GameObject().GetScene().Instantiate(oreSlotTemplate, &grid->GameObject());
            if (auto* setUp = slot->GetComponent<OreSlotSetUp>()) {
                setUp->currentOre = ore;
            } else {
                Engine::Log::Warning("The ore slot template has no OreSlotSetUp");
            }
        }
    }
    if (grid != nullptr) {
        grid->cellSize = SafeAreaHelper::SlotCellSize();
    }
}

}  // namespace Stonvik
