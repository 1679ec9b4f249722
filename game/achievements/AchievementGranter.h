#pragma once

#include <cstddef>
#include <vector>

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
    int WaitingCount() const { return static_cast<int>(waitingCount); }

  protected:
    // Listens from creation on, so a grant in the very first frame is not missed.
    void Awake() override;
    // The waiting slots get room for the journal's longest texts.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowNext();
    void MakeRoomToWait();

    // Grants waiting their turn, copied (the journal may change before then) into slots that keep their
    // texts' storage: a grant takes nothing new from the heap unless more wait at once than ever before.
    // A ring: the oldest at firstWaiting.
    std::vector<Achievement> waiting;
    std::size_t firstWaiting = 0;
    std::size_t waitingCount = 0;
    int grantListener = 0;
};

}  // namespace Stonvik::Achievements
