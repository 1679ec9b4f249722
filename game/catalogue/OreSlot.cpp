/*
 * Fills the grid with one slot per ore and keeps the slots up to date while the screen is enabled.
 * BuildSlots gives each new slot its ore and prepares it; Display then calls DisplayStep on the
 * slots at a fixed interval. Disabling or destroying the component stops that routine.
 */
#include "game/catalogue/OreSlot.h"

#include "engine/platform/Log.h"
#include "engine/routines/Wait.h"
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

void OreSlot::OnEnable() {
    StartRoutineUnlessRunning(display, Display());
}

void OreSlot::OnDisable() {
    StopRoutine(display);
}

void OreSlot::OnDestroy() {
    StopRoutine(display);
}

Engine::Routine OreSlot::Display() {
    while (true) {
        LookAtEverySlot();
        co_await Engine::WaitSeconds(OreSlotSetUp::DisplaySeconds);
    }
}

void OreSlot::LookAtEverySlot() {
    const Engine::GridLayout* grid = gridLayout.Get();
    if (grid == nullptr) {
        return;
    }
    const Engine::SceneObject& slots = grid->GameObject();
    for (int i = 0; i < slots.ChildCount(); ++i) {
        const Engine::SceneObject* child = slots.Child(i);
        // Hidden slots are left out, so they cost nothing at each poll.
        if (!child->ActiveSelf()) {
            continue;
        }
        if (auto* slot = child->GetComponent<OreSlotSetUp>()) {
            slot->DisplayStep();
        }
    }
}

void OreSlot::BuildSlots() {
    const Core::Player* player = Core::Player::Instance;
    Engine::GridLayout* grid = gridLayout.Get();
    // Leaving here does not set built, so a call made before the player, grid or template exists
    // can be repeated later.
    if (built || player == nullptr || grid == nullptr || !oreSlotTemplate.build) {
        return;
    }
    built = true;
    for (const auto& ore : player->AllAvailableOres) {
        Engine::SceneObject* slot = GameObject().GetScene().Instantiate(oreSlotTemplate, &grid->GameObject());
        if (auto* setUp = slot->GetComponent<OreSlotSetUp>()) {
            // The ore must be assigned before Prepare, which does nothing for a slot without one.
            setUp->currentOre = ore;
            setUp->Prepare();
        } else {
            Engine::Log::Warning("The ore slot template has no OreSlotSetUp");
        }
    }
    // The first opening lays the cells out and starts the grid's routine in its frame: room for both.
    grid->ReserveCells();
    ReserveRoutines(1);
}

}  // namespace Stonvik
