/*
 * Measures the longest text of each kind in the journal and reserves that much room in an
 * achievement's strings. Each maximum is taken separately, so the four lengths may come from
 * different achievements, and an empty journal gives zeros.
 */
#include "game/achievements/JournalTextLengths.h"

#include <algorithm>

#include "game/achievements/Journal.h"

namespace Stonvik::Achievements {

JournalTextLengths JournalTextLengths::Longest() {
    JournalTextLengths longest;
    for (const Achievement& achievement : Journal::achievementMaster) {
        longest.title = std::max(longest.title, achievement.title.size());
        longest.icon = std::max(longest.icon, achievement.icon.size());
        longest.iconPath = std::max(longest.iconPath, achievement.iconPath.size());
        longest.description = std::max(longest.description, achievement.description.size());
    }
    return longest;
}

// Only capacity grows; the texts already in the achievement stay unchanged.
void JournalTextLengths::ReserveIn(Achievement& achievement) const {
    achievement.title.reserve(title);
    achievement.icon.reserve(icon);
    achievement.iconPath.reserve(iconPath);
    achievement.description.reserve(description);
}

}  // namespace Stonvik::Achievements
