/*
 * Draws one stat's value and price, and runs two routines side by side: a poll that dims or lights
 * the button by the player's money, and a short fade on the value after a purchase. The panel
 * fills the kept price and value text first; ShowStat then puts both on the labels.
 */
#include "game/ui/UpgradeButton.h"

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"
#include "game/ui/UpgradePanelSupport.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.1f;
}  // namespace

std::string& UpgradeButton::ValueTextToShow() {
    valueText.clear();
    return valueText;
}

void UpgradeButton::ShowValue() {
    UiHandles::SetText(descriptionPro, valueText);
}

void UpgradeButton::ShowPrice() {
    priceText.clear();
    Extensions::AppendCompact(priceText, upgradeCost);
    UiHandles::SetText(cost, priceText);
}

void UpgradeButton::ShowStat() {
    ShowValue();
    ShowPrice();
    if (UpgradePanelSupport::RedrawingAfterPurchase() && descriptionPro.Get() != nullptr &&
        GameObject().ActiveInHierarchy()) {
        // During a fade the label wears a mixed colour, so its colour is saved as the resting one
        // only when no fade is under way. Without this, a second quick purchase would leave the
        // value tinted for good.
        if (!lit) {
            restingValueColor = descriptionPro.Get()->Color();
        }
        lit = true;
        StopRoutine(highlight);
        highlight = StartRoutine(FadeHighlight(restingValueColor));
    }
}

// Sets 13 colours, steps 0 to 12, with 12 waits of 0.6 / 12 = 0.05 s between them. At step 6, t is
// 0.5 and the colour is halfway; step 12 lands on the resting colour. Opacity stays at the resting
// value throughout.
Engine::Routine UpgradeButton::FadeHighlight(Engine::Color resting) {
    constexpr int steps = 12;
    for (int step = 0; step <= steps; ++step) {
        if (Engine::Label* value = descriptionPro.Get()) {
            const float t = static_cast<float>(step) / steps;
            value->SetColor({HighlightColor.r + (resting.r - HighlightColor.r) * t,
                             HighlightColor.g + (resting.g - HighlightColor.g) * t,
                             HighlightColor.b + (resting.b - HighlightColor.b) * t, resting.a});
        }
        if (step < steps) {
            co_await Engine::WaitSeconds(HighlightSeconds / steps);
        }
    }
    lit = false;
}

void UpgradeButton::OnEnable() {
    // A fade cut short by hiding the page must not leave the value lit.
    if (lit && descriptionPro.Get() != nullptr) {
        descriptionPro.Get()->SetColor(restingValueColor);
        lit = false;
    }
    StartStats();
}

void UpgradeButton::Start() {
    // The poll may already run from OnEnable; its rounds change nothing while imageButton is
    // empty.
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
    // A price equal to the player's money counts as affordable.
    const bool affordable = upgradeCost <= player->playerMoney;
    image->SetAlpha(affordable ? AffordableAlpha : UnaffordableAlpha);
    if (Engine::Label* price = cost.Get()) {
        price->SetColor(affordable ? AffordablePriceColor : UnaffordablePriceColor);
        if (Engine::Image* coin = costIcon.Get()) {
            // The label's text decides, so a panel that writes "Max" there sees the coin go at the
            // next poll.
            coin->GameObject().SetActive(price->Text() != "Max");
        }
    }
}

}  // namespace Stonvik::UI
