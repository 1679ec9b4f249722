/*
 * Measures a player against an ore's requirement: player.Level against the level table, or
 * crushedAmount in kilograms against the ore's tons. Each call reads the mode afresh.
 */
#include "game/catalogue/OreProgress.h"

#include <algorithm>
#include <limits>

#include "game/catalogue/Ore.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"

namespace Stonvik::Core {

int32_t OreProgress::RequiredLevel(const Ore& ore) {
    return Consts::FindRequiredLevel(ore.name).value_or(std::numeric_limits<int32_t>::max());
}

double OreProgress::Progress(const Player& player, const Ore& ore) {
    if (Consts::LvlProgression) {
        const int32_t required = RequiredLevel(ore);
        if (required <= 0) {
            return 1;
        }
        return std::min(1.0f, static_cast<float>(player.Level) / static_cast<float>(required));
    }
    if (ore.requiredTons < 1) {
        // Also keeps a requirement of 0 tons out of the division below.
        return 1;
    }
    // Not capped, unlike level mode: 7500 kg towards an ore of 5 tons gives 1.5.
    return player.crushedAmount / (static_cast<double>(ore.requiredTons) * 1000.0);
}

bool OreProgress::Unlockable(const Player& player, const Ore& ore) {
    if (Consts::LvlProgression) {
        return player.Level >= RequiredLevel(ore);
    }
    return player.crushedAmount >= static_cast<double>(ore.requiredTons) * 1000.0;
}

}  // namespace Stonvik::Core
