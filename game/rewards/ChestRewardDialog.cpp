/*
 * Shows a chest's reward as a plain and a tripled amount and pays the one the player picks, the
 * tripled one only with a loaded video. Opening writes both amounts, binds the buttons once and
 * starts a routine that keeps the triple button in step with the video. The first answer sets a
 * flag that blocks further ones, and the dialog is then retired to be opened again.
 * PrepareForReuse has to clear that flag before the next opening, or both buttons would do
 * nothing.
 */
#include "game/rewards/ChestRewardDialog.h"

#include <limits>

#include "engine/routines/Wait.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/Player.h"
#include "game/rewards/OfferStats.h"
#include "game/rewards/OfferVideo.h"
#include "sdk/ads/RewardedVideo.h"

namespace Stonvik {

int ChestRewardDialog::openCount = 0;

namespace {
constexpr std::string_view RewardTextStart = "<sprite=\"gold_coin\" index=0><size=100%> ";
constexpr std::string_view RegularRewardTextEnd = " ";
constexpr std::string_view TripledRewardTextEnd = " <sprite=\"icon_ad\" index=0>";
}  // namespace

std::string ChestRewardDialog::RegularRewardText(const std::string& amount) {
    return std::string(RewardTextStart) + amount + std::string(RegularRewardTextEnd);
}

std::string ChestRewardDialog::TripledRewardText(const std::string& amount) {
    return std::string(RewardTextStart) + amount + std::string(TripledRewardTextEnd);
}

void ChestRewardDialog::WriteRegularRewardText(const Engine::BigInteger& amount, std::string& text) {
    // Assigning into the caller's string reuses its storage, where RegularRewardText builds a new
    // string each time. Both must give the same text for the same amount.
    text.assign(RewardTextStart);
    amount.AppendDecimal(text);
    text += RegularRewardTextEnd;
}

void ChestRewardDialog::WriteTripledRewardText(const Engine::BigInteger& amount, std::string& text) {
    text.assign(RewardTextStart);
    amount.AppendDecimal(text);
    text += TripledRewardTextEnd;
}

void ChestRewardDialog::Awake() {
    ++openCount;
}

void ChestRewardDialog::OnDestroy() {
    --openCount;
}

Engine::BigInteger ChestRewardDialog::RewardMoney(uint64_t multiplier) {
    const Core::Player* player = Core::Player::Instance;
    const uint64_t income = player != nullptr ? player->CalculateBonusMoney(RewardSeconds) : 0;
    // As money, so three times a late game's income cannot wrap round to a small amount.
    return Engine::BigInteger(income) * Engine::BigInteger(multiplier);
}

const Engine::BigInteger& ChestRewardDialog::KeptRewardMoney(uint64_t multiplier) {
    const Core::Player* player = Core::Player::Instance;
    // The result lives in a member and is returned by reference, so the next call overwrites it:
    // use or copy it before asking for another multiplier. An income of 400 with multiplier 3
    // gives 1200, and no player gives 0.
    reward.AssignUnsigned(player != nullptr ? player->CalculateBonusMoney(RewardSeconds) : 0);
    factor.AssignUnsigned(multiplier);
    reward *= factor;
    return reward;
}

uint64_t ChestRewardDialog::CalculateReward(uint64_t multiplier) {
    // An amount beyond the 64-bit range comes out as the largest 64-bit value instead of wrapping.
    return RewardMoney(multiplier).ToUInt64Saturating();
}

void ChestRewardDialog::DisplayDialog() {
    if (auto* image = chestImage.Get()) {
        image->SetSprite(chestSprite);
    }
    // Room for the longest amounts a game reaches, so an amount one digit longer than any before
    // allocates nothing.
    regularText.reserve(RoomForText);
    tripledText.reserve(RoomForText);
    if (auto* label = regularRewardText.Get()) {
        // The amount is turned into text before the second call below reuses the same kept number
        // for the tripled reward.
        WriteRegularRewardText(KeptRewardMoney(1), regularText);
        label->ReserveText(RoomForText);
        label->SetText(regularText);
    }
    if (auto* label = tripledRewardText.Get()) {
        WriteTripledRewardText(KeptRewardMoney(3), tripledText);
        label->ReserveText(RoomForText);
        label->SetText(tripledText);
    }
    BindButtonsOnce();
    StartRoutine(CheckForAdAvailability());
}

// The buttons outlive one opening: a dialog that opens again keeps the listeners it has.
void ChestRewardDialog::BindButtonsOnce() {
    if (buttonsBound) {
        return;
    }
    // Stays set through PrepareForReuse; binding again on a later opening would add a second
    // listener to each button.
    buttonsBound = true;
    Engine::Handle<ChestRewardDialog> self(this);
    if (auto* button = simpleRewardButton.Get()) {
        button->OnClick.AddListener([self] {
            if (auto* dialog = self.Get()) {
                dialog->GetSimpleReward();
            }
        });
    }
    if (auto* button = tripleRewardButton.Get()) {
        button->OnClick.AddListener([self] {
            if (auto* dialog = self.Get()) {
                dialog->GetTripledReward();
            }
        });
    }
}

void ChestRewardDialog::PrepareForReuse() {
    // Only the answer is reset; amounts, picture and texts are written afresh by DisplayDialog.
    answered = false;
}

Engine::Routine ChestRewardDialog::CheckForAdAvailability() {
    while (true) {
        if (auto* button = tripleRewardButton.Get()) {
            // The first check comes before the first wait, so the button has the right state as
            // soon as the routine runs.
            button->SetInteractable(OfferVideo::IsLoaded());
        }
        co_await Engine::WaitSeconds(AdCheckSeconds);
    }
}

void ChestRewardDialog::Grant(uint64_t multiplier) {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    // Worked out again at the answer from the player's income at that moment, not read back from
    // the label.
    const Engine::BigInteger& amount = KeptRewardMoney(multiplier);
    player->playerMoney += amount;
    OfferStats::GrantedMoney(amount);
    OfferStats::Taken(OfferKind::Chest);
}

void ChestRewardDialog::GetSimpleReward() {
    if (answered) {
        return;
    }
    // Set before paying, and shared by both buttons, so a second tap on either one cannot pay
    // again.
    answered = true;
    Grant(1);
    DestroyDialog();
}

void ChestRewardDialog::GetTripledReward() {
    if (answered) {
        return;
    }
    answered = true;
    // Asked again here because the button's state can be up to AdCheckSeconds old. The reward is
    // tied to having a video to show, not to its being watched to the end.
    if (Sdk::RewardedVideo* video = OfferVideo::Loaded()) {
        Grant(3);
        video->Show();
    }
    DestroyDialog();
}

void ChestRewardDialog::DestroyDialog() {
    // Blocks the buttons also when the dialog is closed without an answer.
    answered = true;
    // Kept for the next chest rather than built again.
    GameObject().GetScene().Retire(&GameObject());
}

}  // namespace Stonvik
