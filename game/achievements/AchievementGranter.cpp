#include "game/achievements/AchievementGranter.h"

#include "engine/scene/SceneObject.h"
#include "game/achievements/AchievementEvents.h"

namespace Stonvik::Achievements {

void AchievementGranter::Awake() {
    achievementPopup = Engine::Handle<AchievementUIPopup>(GameObject().GetComponent<AchievementUIPopup>());
    audioSource = Engine::Handle<Engine::AudioSource>(GameObject().GetComponent<Engine::AudioSource>());
    grantListener = AchievementEvents::OnAchievementGrant.AddListener(
        [this](const Achievement& achievement) { ShowAchievementGrant(achievement); });
}

void AchievementGranter::OnDestroy() {
    AchievementEvents::OnAchievementGrant.RemoveListener(grantListener);
}

void AchievementGranter::ShowAchievementGrant(const Achievement& achievement) {
    waiting.push_back(achievement);
    AchievementUIPopup* popup = achievementPopup.Get();
    if (popup == nullptr || !popup->IsShowing()) {
        ShowNext();
    }
}

void AchievementGranter::Update() {
    AchievementUIPopup* popup = achievementPopup.Get();
    if (!waiting.empty() && popup != nullptr && !popup->IsShowing()) {
        ShowNext();
    }
}

void AchievementGranter::ShowNext() {
    if (waiting.empty()) {
        return;
    }
    const Achievement next = waiting.front();
    waiting.pop_front();
    if (Engine::AudioSource* sound = audioSource.Get()) {
        sound->Play();
    }
    if (AchievementUIPopup* popup = achievementPopup.Get()) {
        popup->SetAchievementValues(next);
    }
}

}  // namespace Stonvik::Achievements
