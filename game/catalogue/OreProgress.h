#pragma once

#include <cstdint>

namespace Stonvik::Core {

struct Ore;
class Player;

// How far a player is towards unlocking an ore, by level in level mode and by tons crushed in tonnage
// mode (Consts::LvlProgression decides). The ore screen, its mark and the autoplayer all ask here.
class OreProgress {
  public:
    // The level that unlocks the ore; an ore missing from the table in use can never be unlocked by
    // level (the content is wrong), so it reads as out of reach rather than free.
    static int32_t RequiredLevel(const Ore& ore);
    // 0 upwards; 1 or more means unlockable. Level mode: min(1, Level / RequiredLevel) in single
    // precision (1 for a required level of 0 or less); tonnage mode: kilograms / (requiredTons x 1000),
    // 1 for an ore needing less than a ton.
    static double Progress(const Player& player, const Ore& ore);
    // Level >= RequiredLevel, or kilograms >= requiredTons x 1000.
    static bool Unlockable(const Player& player, const Ore& ore);
};

}  // namespace Stonvik::Core
