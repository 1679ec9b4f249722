#include "game/achievements/AchievementGranter.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/achievements/AchievementEvents.h"
#include "game/achievements/JournalTextLengths.h"

namespace Stonvik::Achievements {

namespace {
// Room for a few grants at once (an ore and its tonnage together) from the start.
constexpr std::size_t FirstWaitingSlots = 4;
}  // namespace

void AchievementGranter::Awake() {
    waiting.resize(FirstWaitingSlots);
    achievementPopup = Engine::Handle<AchievementUIPopup>(GameObject().GetComponent<AchievementUIPopup>());
    audioSource = Engine::Handle<Engine::AudioSource>(GameObject().GetComponent<Engine::AudioSource>());
    grantListener = AchievementEvents::OnAchievementGrant.AddListener(
        [this](const Achievement& achievement) { ShowAchievementGrant(achievement); });
}

void AchievementGranter::Start() {
    const JournalTextLengths longest = JournalTextLengths::Longest();
    for (Achievement& slot : waiting) {
        longest.ReserveIn(slot);
    }
}

void AchievementGranter::OnDestroy() {
    AchievementEvents::OnAchievementGrant.RemoveListener(grantListener);
}

void AchievementGranter::ShowAchievementGrant(const Achievement& achievement) {
    MakeRoomToWait();
    waiting[(firstWaiting + waitingCount) % waiting.size()] = achievement;
    ++waitingCount;
    AchievementUIPopup* popup = achievementPopup.Get();
    if (popup == nullptr || !popup->IsShowing()) {
        ShowNext();
    }
}

void AchievementGranter::Update() {
    AchievementUIPopup* popup = achievementPopup.Get();
    if (waitingCount > 0 && popup != nullptr && !popup->IsShowing()) {
        ShowNext();
    }
}

void AchievementGranter::ShowNext() {
    if (waitingCount == 0) {
        return;
    }
    // Nothing below grants again, so the slot stays as it is while it is shown.
    const Achievement& next = waiting[firstWaiting];
    firstWaiting = (firstWaiting + 1) % waiting.size();
    --waitingCount;
    if (Engine::AudioSource* sound = audioSource.Get()) {
        sound->Play();
    }
    if (AchievementUIPopup* popup = achievementPopup.Get()) {
        popup->SetAchievementValues(next);
    }
}

void AchievementGranter::MakeRoomToWait() {
    if (waitingCount < waiting.size()) {
        return;
    }
    // Full: the oldest first again, then one more slot at the end.
    std::rotate(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(firstWaiting), waiting.end());
    firstWaiting = 0;
    JournalTextLengths::Longest().ReserveIn(waiting.emplace_back());
}

}  // namespace Stonvik::Achievements
