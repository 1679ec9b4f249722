/*
 * Runs one polling routine that shows the mark while the ore ranked just after the last unlocked
 * one meets its requirement. Without a player it leaves the mark alone and tries again at the next
 * poll.
 */
#include "game/catalogue/NewOreMark.h"

#include "engine/routines/Wait.h"
#include "game/catalogue/OreProgress.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"

namespace Stonvik {

void NewOreMark::Start() {
    StartRoutine(Display());
}

Engine::Routine NewOreMark::Display() {
    while (true) {
        if (const Core::Player* player = Core::Player::Instance) {
            const auto& ores = player->AllAvailableOres;
            const int last = player->OreRank(player->LastUnlockedOre.get());
            // With 5 ores, rank 4 is the last one: there is no next ore to index, so the routine
            // ends.
            if (ores.empty() || last == static_cast<int>(ores.size()) - 1) {
                UI::UiHandles::SetActive(newOreMark, false);
                co_return;
            }
            const auto& next = ores[static_cast<size_t>(last + 1)];
            UI::UiHandles::SetActive(newOreMark,
                                     next != nullptr && Core::OreProgress::Unlockable(*player, *next));
        }
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

}  // namespace Stonvik
