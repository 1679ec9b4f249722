#include "game/core/UpgradeReplay.h"

#include <string>

#include "engine/platform/Log.h"

namespace Stonvik::Core {

void UpgradeReplay::Repeat(const UpgradeLevels& levels, std::string_view key,
                           const std::function<void()>& step) {
    auto entry = levels.find(key);
    if (entry == levels.end()) {
        return;
    }
    int32_t level = entry->second;
    if (level > MaxReplayedLevel) {
        Engine::Log::Warning("Saved upgrade level " + std::to_string(level) + " of " + std::string(key) +
                             " is out of reach; rebuilt at level " + std::to_string(MaxReplayedLevel));
        level = MaxReplayedLevel;
    }
    for (int32_t done = 1; done < level; ++done) {
        step();
    }
}

}  // namespace Stonvik::Core
