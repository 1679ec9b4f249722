/*
 * Moves achievements between in progress and completed and keeps the shared score in step, with
 * saturating sums. CheckForCompletion adds the points itself and then calls Grant.
 */
#include "game/achievements/AchievementController.h"

#include "game/achievements/AchievementEvents.h"
#include "game/achievements/SaturatingMath.h"

namespace Stonvik::Achievements {

void AchievementController::CheckForCompletion(Achievement& achievement) {
    if (!achievement.completed && achievement.value >= achievement.neededValue) {
        achievement.completed = true;
        // Added before Grant announces anything, so the score already includes these points when
        // the events go out.
        CurrentAchievementScore = SaturatingMath::Add(CurrentAchievementScore, achievement.points);
        Grant(achievement);
    } else if (achievement.value < achievement.neededValue) {
        achievement.completed = false;
    }
}

// Called directly, this leaves the score alone. A value past the target is pulled back, so 30 of
// 25 becomes 25.
void AchievementController::Grant(Achievement& achievement) {
    achievement.value = achievement.neededValue;
    achievement.completed = true;
    AchievementEvents::AchievementValueChanged(achievement);
    AchievementEvents::AchievementGranted(achievement);
}

void AchievementController::Revoke(Achievement& achievement, bool resetValue) {
    achievement.completed = false;
    if (resetValue) {
        achievement.value = 0;
    }
    CurrentAchievementScore = SaturatingMath::Subtract(CurrentAchievementScore, achievement.points);
}

}  // namespace Stonvik::Achievements
