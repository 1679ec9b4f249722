#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "game/achievements/Achievement.h"

namespace Stonvik::Achievements {

using AchievementValueChange = std::function<void(const Achievement&)>;
using AchievementGrant = std::function<void(const Achievement&)>;

// Where the journal announces progress: the list panel and the grant pop-up listen here. Listeners are
// called in the order they subscribed; one may subscribe or unsubscribe during a notification.
class AchievementEvents {
  public:
    // An achievement's value or state changed.
    static inline Engine::Event<const Achievement&> OnAchievementChange;
    // An achievement was granted.
    static inline Engine::Event<const Achievement&> OnAchievementGrant;

    static void AchievementValueChanged(const Achievement& achievement) {
        OnAchievementChange.Invoke(achievement);
    }
    static void AchievementGranted(const Achievement& achievement) { OnAchievementGrant.Invoke(achievement); }
};

}  // namespace Stonvik::Achievements
