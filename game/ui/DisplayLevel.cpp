/*
 * Shows the player's level and progress, and pays a bonus for levelling up. Display polls
 * ShowLevel, which fills the text and the bar and shows the button once progress is full. The
 * button leads to LevelUpAction, which raises the level, works out the bonus and asks through
 * ConfirmationDialog. The money is added only on the answer, doubled or plain, by the two grant
 * functions.
 */
#include "game/ui/DisplayLevel.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"
#include "game/rewards/AdService.h"
#include "game/rewards/OfferStats.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/UiHandles.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/haptics/Haptics.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.1f;

// Null covers three cases, no ad service, no video or one not loaded yet, so the caller needs a
// single test.
Sdk::RewardedVideo* LoadedVideo() {
    if (AdService::Instance == nullptr) {
        return nullptr;
    }
    Sdk::RewardedVideo* video = AdService::Instance->RewardedAd();
    return video != nullptr && video->IsLoaded() ? video : nullptr;
}

// "x2 Income": granted only when a video is there to show, then the video plays.
void GrantDoubledReward(uint64_t bonusMoney) {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    // Comes before the video is looked up, so the press is felt even when no video is loaded.
    Sdk::Haptics::Selection(player->vibrationEnabled);
    Sdk::RewardedVideo* video = LoadedVideo();
    if (video == nullptr) {
        return;
    }
    // Doubled as money, so a reward past half the 64-bit range cannot wrap round to a small amount.
    const Engine::BigInteger doubled = Engine::BigInteger(bonusMoney) * Engine::BigInteger(2);
    player->playerMoney += doubled;
    // The statistics get the same amount as the player: a bonus of 500 adds 1000 to both.
    OfferStats::GrantedMoney(doubled);
    video->Show();
}

void GrantPlainReward(uint64_t bonusMoney) {
    if (Core::Player* player = Core::Player::Instance) {
        player->playerMoney += Engine::BigInteger(bonusMoney);
        OfferStats::GrantedMoney(Engine::BigInteger(bonusMoney));
    }
}
}  // namespace

std::string DisplayLevel::LevelUpDescription(uint64_t bonusMoney) {
    return "Grab your <size=110%><b>level up</b><size=100%> bonus! \n\n<sprite=\"gold_coin\" index=0> " +
           std::to_string(bonusMoney);
}

void DisplayLevel::Start() {
    StartRoutine(Display());
    if (auto* button = levelUpButton.Get()) {
        // The listener goes through a handle, so a click after this component is gone does
        // nothing.
        Engine::Handle<DisplayLevel> self(this);
        button->OnClick.AddListener([self] {
            if (auto* display = self.Get()) {
                display->LevelUpAction();
            }
        });
    }
}

void DisplayLevel::Update() {
    // Developer shortcut, only where there is a keyboard.
    if (Engine::Application::IsMobilePlatform() || !Engine::Input::GetKeyDown(Engine::Key::U)) {
        return;
    }
    const auto* button = levelUpButton.Get();
    // LevelUpAction does not test the progress itself. The visible button stands for that test, so
    // the shortcut must respect it or it would give levels early.
    if (button != nullptr && button->GameObject().ActiveInHierarchy()) {
        Engine::Log::Info("U - lvl up");
        LevelUpAction();
    }
}

void DisplayLevel::LevelUpAction() {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    // Raised before the bonus is worked out, so CalculateBonusMoney sees the new level. The level
    // stays raised when the bonus is 0, and then no question opens.
    player->Level = player->Level + 1;
    const uint64_t bonusMoney = player->CalculateBonusMoney(LevelUpBonusSeconds);
    if (bonusMoney == 0) {
        return;
    }
    ConfirmationDialog* dialog = ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        return;
    }
    // The cancel side is the plain reward here, so "Ok" and the Escape key both pay the single
    // bonus. The actions carry only the amount, by value, so they need no living asker and plain
    // ShowDialog is enough.
    dialog->ShowDialog(
        "Level Up!", LevelUpDescription(bonusMoney), [bonusMoney] { GrantDoubledReward(bonusMoney); },
        [bonusMoney] { GrantPlainReward(bonusMoney); }, "x2 Income", "Ok", true, false, nullptr);
}

Engine::Routine DisplayLevel::Display() {
    while (true) {
        ShowLevel();
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

void DisplayLevel::ShowLevel() {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    UiHandles::SetText(levelText, "Level " + std::to_string(player->Level));
    const double progress = player->LevelProgress();
    if (auto* slider = levelProgress.Get()) {
        slider->SetValueWithoutNotify(static_cast<float>(progress));
    }
    if (auto* button = levelUpButton.Get()) {
        // Hides the button as well as showing it: once a new level brings progress below 1, the
        // next poll removes it.
        button->GameObject().SetActive(progress >= 1.0);
    }
}

}  // namespace Stonvik::UI
