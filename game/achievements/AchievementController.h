#pragma once

#include "game/achievements/Achievement.h"

namespace Stonvik::Achievements {

// Completion rules of the journal and the running achievement score.
class AchievementController {
  public:
    // Points of the achievements granted in this run. Not saved; the list panel rebuilds it from the
    // completed achievements when it first starts.
    static inline int CurrentAchievementScore = 0;

    // Grants an achievement that reached its target and is not yet completed (adding its points), or
    // takes one that fell below its target back to in progress (the score keeps its points).
    static void CheckForCompletion(Achievement& achievement);
    // Puts the achievement at its target, completed, and announces the change and then the grant.
    static void Grant(Achievement& achievement);
    // Takes the achievement back to in progress and its points off the score.
    static void Revoke(Achievement& achievement, bool resetValue);
};

}  // namespace Stonvik::Achievements
