#include "game/ui/UpgradeButton.h"

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.1f;
}  // namespace

void UpgradeButton::ShowStat(const std::string& valueText, const Engine::BigInteger& price) {
    UiHandles::SetText(descriptionPro, valueText);
    UiHandles::SetText(cost, Extensions::Compact(price));
    SetUpgradeCost(price);
}

void UpgradeButton::OnEnable() {
    StartStats();
}

void UpgradeButton::Start() {
    imageButton = Engine::Handle<Engine::Image>(GameObject().GetComponent<Engine::Image>());
    StartStats();
}

void UpgradeButton::OnDisable() {
    StopStats();
}

void UpgradeButton::OnDestroy() {
    StopStats();
}

void UpgradeButton::StartStats() {
    // Asked from both OnEnable and Start; an inactive object has nothing to show yet.
    if (GameObject().ActiveInHierarchy()) {
        StartRoutineUnlessRunning(statsCoroutine, CheckPlayerStats());
    }
}

void UpgradeButton::StopStats() {
    StopRoutine(statsCoroutine);
}

Engine::Routine UpgradeButton::CheckPlayerStats() {
    while (true) {
        ShowAffordability();
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

void UpgradeButton::ShowAffordability() {
    auto* image = imageButton.Get();
    const Core::Player* player = Core::Player::Instance;
    if (image == nullptr || player == nullptr) {
        return;
    }
    const bool affordable = upgradeCost <= player->playerMoney;
    image->SetAlpha(affordable ? AffordableAlpha : UnaffordableAlpha);
    if (Engine::Label* price = cost.Get()) {
        price->SetColor(affordable ? AffordablePriceColor : UnaffordablePriceColor);
        if (Engine::Image* coin = costIcon.Get()) {
            coin->GameObject().SetActive(price->Text() != "Max");
        }
    }
}

}  // namespace Stonvik::UI
