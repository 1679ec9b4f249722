/*
 * Turns a stored upgrade level back into machine state by running the caller's step once for each
 * level above the first.
 */
#include "game/core/UpgradeReplay.h"

#include <string>

#include "engine/platform/Log.h"

namespace Stonvik::Core {

void UpgradeReplay::Repeat(const UpgradeLevels& levels, std::string_view key,
                           const std::function<void()>& step) {
    Repeat(levels, key, step, MaxReplayedLevel);
}

void UpgradeReplay::Repeat(const UpgradeLevels& levels, std::string_view key,
                           const std::function<void()>& step, int32_t highestLevel) {
    auto entry = levels.find(key);
    if (entry == levels.end()) {
        return;
    }
    // A caller can lower the limit but not raise it above MaxReplayedLevel. With a limit of 12, a
    // stored 40 becomes 12 and the step runs 11 times.
    const int32_t cap = highestLevel < MaxReplayedLevel ? highestLevel : MaxReplayedLevel;
    int32_t level = entry->second;
    if (level > cap) {
        Engine::Log::Warning("Saved upgrade level " + std::to_string(level) + " of " + std::string(key) +
                             " is out of reach; rebuilt at level " + std::to_string(cap));
        level = cap;
    }
    for (int32_t done = 1; done < level; ++done) {
        step();
    }
}

}  // namespace Stonvik::Core
