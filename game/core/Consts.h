#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DateTime.h"

namespace Stonvik::Core {

// Every value the designers tune without touching code. The loading scene may overwrite most of them
// from the remote tuning document before the main scene starts; from then on they are only read.
// The built-in defaults live in one place, ResetToDefaults(), which also runs when the program starts.
class Consts {
  public:
    // Rating prompt: levels at which the first, second and third prompt may appear.
    static int32_t FirstPopUpLevel;
    static int32_t SecondPopUpLevel;
    static int32_t ThirdPopUpLevel;
    // Least hours between two rating prompts.
    static int32_t MinHoursBetweenPopUps;
    // Seconds of play before a rating prompt may appear.
    static int32_t RatingPopUpDelayInSeconds;
    // Level mode (true: ores unlock by level, tonnage stops at each level's target) or tonnage mode.
    static bool LvlProgression;
    // Double-income offer: exists, first offer after, seconds between offers, seconds on screen.
    static bool DoubleIncome;
    static int32_t DoubleIncomeStartDelayInSecond;
    static int32_t DoubleIncomeFrequencyInSecond;
    static int32_t DoubleIncomeShowTimeInSecond;
    // Random bonus offers (bonus money, faster generation): exist, seconds on screen, timing.
    static bool BonusMoney;
    static int32_t BonusMoneyShowTimeInSecond;
    static bool BonusSpeedUp;
    static int32_t BonusSpeedUpShowTimeInSecond;
    static int32_t BonusStartDelayInSecond;
    static int32_t BonusFrequencyInSecond;
    // Income for time away: granted at all, share of the time that earns, capped, cap in hours.
    static bool OfflineEarning;
    static double OfflineEarningMultiplier;
    static bool OfflineEarningsCap;
    static double OfflineEarningsMaxTimeInHours;
    // Falling treasure chests: exist, seconds between chests, seconds a chest stays.
    static bool BonusChest;
    static float ChestFrequencyInSecond;
    static float BonusChestTimeInSecond;
    // Factor on the kilograms credited per collected shard.
    static float XpMultiplier;
    // Pressing a random bonus offer goes straight to its video.
    static bool ForcedRVOnBonus;
    // Level mode reads OreRequiredLevelsLongGap instead of OreRequiredLevels.
    static bool OresBiggerGaps;
    // In level mode an ore may be unlocked early by watching videos (never set remotely).
    static bool Upgrade_RV;
    // Shown by the developer log only.
    static int32_t Upgrade_RV_Required;
    // Entry i belongs to the ore at rank i: videos needed one, two or three levels early.
    static std::vector<std::array<int32_t, 3>> RV_Skips_Required;
    // Entry L: tons at which level L is complete (32-bit floats, as the designers' table stores them).
    static std::vector<float> Levels;
    // Level that unlocks each ore in level mode, by ore name: short gaps and long gaps.
    static std::map<std::string, int32_t, std::less<>> OreRequiredLevels;
    static std::map<std::string, int32_t, std::less<>> OreRequiredLevelsLongGap;

    // The seasonal event (local date-times): its button counts down to the first and goes away after
    // the second. Tuning keys "HalloweenCountdownEnd" and "HalloweenEventEnd", "yyyy-MM-dd HH:mm:ss".
    static DateTime HalloweenCountdownEnd;
    static DateTime HalloweenEventEnd;
    // The written dates: 4 and 5 November 2018, 23:59:59.
    static DateTime DefaultHalloweenCountdownEnd();
    static DateTime DefaultHalloweenEventEnd();

    // Puts every value back to its built-in default (tests, and a tuning document that must be undone).
    static void ResetToDefaults();

    // The table that level mode uses now, as chosen by OresBiggerGaps.
    static const std::map<std::string, int32_t, std::less<>>& ActiveOreRequiredLevels();
    // Level that unlocks the named ore in the table in use; nothing when the table does not know it.
    static std::optional<int32_t> FindRequiredLevel(std::string_view oreName);
};

}  // namespace Stonvik::Core
