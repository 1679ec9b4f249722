#pragma once

#include <deque>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementUIPopup.h"

namespace Stonvik::Achievements {

// Announces every grant of the journal with the pop-up and its sound. Grants that come while one is on
// screen wait their turn, so several at once are all shown, one after the other.
class AchievementGranter : public Engine::Component {
  public:
    Engine::Handle<AchievementUIPopup> achievementPopup;
    Engine::Handle<Engine::AudioSource> audioSource;

    void ShowAchievementGrant(const Achievement& achievement);
    // Grants still waiting for the pop-up.
    int WaitingCount() const { return static_cast<int>(waiting.size()); }

  protected:
    // Listens from creation on, so a grant in the very first frame is not missed.
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowNext();

    std::deque<Achievement> waiting;
    int grantListener = 0;
};

}  // namespace Stonvik::Achievements
