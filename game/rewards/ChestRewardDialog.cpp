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

std::string ChestRewardDialog::RegularRewardText(const std::string& amount) {
    return "<sprite=\"gold_coin\" index=0><size=100%> " + amount + " ";
}

std::string ChestRewardDialog::TripledRewardText(const std::string& amount) {
    return "<sprite=\"gold_coin\" index=0><size=100%> " + amount + " <sprite=\"icon_ad\" index=0>";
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

uint64_t ChestRewardDialog::CalculateReward(uint64_t multiplier) {
    return RewardMoney(multiplier).ToUInt64Saturating();
}

void ChestRewardDialog::DisplayDialog() {
    if (auto* image = chestImage.Get()) {
        image->SetSprite(chestSprite);
    }
    if (auto* label = regularRewardText.Get()) {
        label->SetText(RegularRewardText(RewardMoney(1).ToString()));
    }
    if (auto* label = tripledRewardText.Get()) {
        label->SetText(TripledRewardText(RewardMoney(3).ToString()));
    }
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
    StartRoutine(CheckForAdAvailability());
}

Engine::Routine ChestRewardDialog::CheckForAdAvailability() {
    while (true) {
        if (auto* button = tripleRewardButton.Get()) {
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
    const Engine::BigInteger amount = RewardMoney(multiplier);
    player->playerMoney += amount;
    OfferStats::GrantedMoney(amount);
    OfferStats::Taken(OfferKind::Chest);
}

void ChestRewardDialog::GetSimpleReward() {
    if (answered) {
        return;
    }
    answered = true;
    Grant(1);
    DestroyDialog();
}

void ChestRewardDialog::GetTripledReward() {
    if (answered) {
        return;
    }
    answered = true;
    if (Sdk::RewardedVideo* video = OfferVideo::Loaded()) {
        Grant(3);
        video->Show();
    }
    DestroyDialog();
}

void ChestRewardDialog::DestroyDialog() {
    answered = true;
    GameObject().GetScene().Destroy(&GameObject());
}

}  // namespace Stonvik
