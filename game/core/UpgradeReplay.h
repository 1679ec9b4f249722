#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Stonvik::Core {

// The upgrade levels of one machine by their save keys ("speedLevel", "countLevel", ...).
using UpgradeLevels = std::map<std::string, int32_t, std::less<>>;

// Replays a machine's upgrade steps so that a model rebuilt from saved levels holds bit for bit the
// stats reached by buying: a stored level L repeats the step L - 1 times, a level of 1 or less none.
class UpgradeReplay {
  public:
    // No player reaches this by buying (prices pass the float range near level 60); a save claiming
    // more is damaged, and replaying billions of steps would freeze the game at load.
    static constexpr int32_t MaxReplayedLevel = 100000;

    // Runs `step` (stored level - 1) times for the level under `key`; a missing key counts as 0.
    // A level above MaxReplayedLevel is replayed only up to that level, with a warning in the log.
    static void Repeat(const UpgradeLevels& levels, std::string_view key, const std::function<void()>& step);
    // The same, with a lower cap for a level the game never sells past (such as the collector teeth).
    static void Repeat(const UpgradeLevels& levels, std::string_view key, const std::function<void()>& step,
                       int32_t highestLevel);
};

}  // namespace Stonvik::Core
