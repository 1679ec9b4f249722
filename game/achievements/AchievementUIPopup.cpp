/*
 * Turns one achievement into a banner that slides over the top edge of the screen. Awake registers
 * the animation state that SetAchievementValues later plays while it fills the icon and texts.
 * From then on the animator's clock drives everything: each Update, PlaceBanner asks Visibility
 * for a share between 0 and 1 and converts it to a position. Without an animator the banner stays
 * hidden.
 */
#include "game/achievements/AchievementUIPopup.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/JournalTextLengths.h"

namespace Stonvik::Achievements {

void AchievementUIPopup::Awake() {
    if (!animator) {
        animator = Engine::Handle<Engine::Animator>(GameObject().GetComponent<Engine::Animator>());
    }
    if (Engine::Animator* player = animator.Get()) {
        player->AddState(animationState, AnimationSeconds);
    }
    PlaceBanner();
}

void AchievementUIPopup::Start() {
    // Measures the journal as it stands now; with an empty journal only the suffix's 11 characters
    // are reserved.
    const JournalTextLengths longest = JournalTextLengths::Longest();
    titleText.reserve(longest.title + CompletedSuffix.size());
    iconName.reserve(longest.iconPath);
    if (Engine::Label* title = popupTitleText.Get()) {
        title->ReserveText(titleText.capacity());
    }
    if (Engine::Label* description = popupDescriptionText.Get()) {
        description->ReserveText(longest.description);
    }
    if (Engine::Image* icon = achievementIconPopup.Get()) {
        icon->ReserveSprite(longest.iconPath);
    }
}

void AchievementUIPopup::SetAchievementValues(const Achievement& achievement) {
    if (Engine::Animator* player = animator.Get()) {
        player->Play(animationState, 0, 0);
    }
    if (Engine::Image* icon = achievementIconPopup.Get()) {
        Achievement::WriteIconResourceName(achievement.iconPath, iconName);
        icon->SetSprite(iconName);
    }
    if (Engine::Label* title = popupTitleText.Get()) {
        titleText.assign(achievement.title);
        titleText += CompletedSuffix;
        title->SetText(titleText);
    }
    if (Engine::Label* description = popupDescriptionText.Get()) {
        description->SetText(achievement.description);
    }
    PlaceBanner();
}

bool AchievementUIPopup::IsShowing() const {
    const Engine::Animator* player = animator.Get();
    return player != nullptr && player->IsPlaying() && player->CurrentState() == AnimationState;
}

void AchievementUIPopup::Update() {
    PlaceBanner();
}

float AchievementUIPopup::Visibility() const {
    // Also guards the dereference below, since IsShowing is false without an animator.
    if (!IsShowing()) {
        return 0;
    }
    const float t = animator.Get()->NormalizedTime();
    // Each slide takes 12% of the run, 0.42 s of 3.5 s. At t = 0.06, in is 0.5 and out is capped
    // at 1, so the eased result is 0.25 * 2 = 0.5.
    const float in = std::min(1.0f, t / SlideShare);
    const float out = std::min(1.0f, (1.0f - t) / SlideShare);
    const float share = std::clamp(std::min(in, out), 0.0f, 1.0f);
    // Eased, so the banner settles instead of stopping dead.
    return share * share * (3 - 2 * share);
}

void AchievementUIPopup::PlaceBanner() {
    auto* rect = GameObject().GetComponent<Engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // Hidden means its own height plus 20 above the edge: a height of 100 gives -120, and half
    // visibility with shownTop 40 gives -40.
    const float hiddenTop = -rect->sizeDelta.y - 20;
    rect->anchoredPosition.y = hiddenTop + (shownTop - hiddenTop) * Visibility();
}

}  // namespace Stonvik::Achievements
