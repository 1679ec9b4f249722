/*
 * Connects four upgrade buttons to the player's production line model. Awake registers the panel's
 * redraw, Start attaches the handlers and draws all four, and a tap works out the current price,
 * then hands Buy one callback that upgrades the model and one that redraws the tapped button. The
 * tooth count differs from the rest: its display method also enforces the upper limit by switching
 * the button off.
 */
#include "game/ui/LineBonusPanel.h"

#include "game/core/Player.h"
#include "game/ui/PanelRegistry.h"
#include "game/ui/UiHandles.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradePanelSupport.h"

namespace Stonvik::UI {

LineBonusPanel* LineBonusPanel::Instance = nullptr;

namespace {
using Support = UpgradePanelSupport;

// The player's production line model, or nullptr while there is no player.
Core::ProductionLine* PlayerLine() {
    return Core::Player::Instance != nullptr ? &Core::Player::Instance->ProductionLine : nullptr;
}
}  // namespace

void LineBonusPanel::Awake() {
    Instance = this;
    // The registry can redraw this panel through the registration, which OnDestroy must end with
    // the same id.
    registryId = Support::RegisterDisplayAll(*this, PanelRegistry::LinePanelOrder);
}

void LineBonusPanel::Start() {
    RegisterClickHandlers();
    DisplayAll();
}

void LineBonusPanel::OnDestroy() {
    PanelRegistry::Unregister(registryId);
    // A later panel may already have replaced this one in Instance, and then the pointer is left
    // alone.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void LineBonusPanel::RegisterClickHandlers() {
    Support::OnClick(lineSpeed, *this, &LineBonusPanel::UpgradeLineSpeed);
    Support::OnClick(lineToothCount, *this, &LineBonusPanel::UpgradeLineToothCount);
    Support::OnClick(lineToothSize, *this, &LineBonusPanel::UpgradeLineToothSize);
    Support::OnClick(lineValue, *this, &LineBonusPanel::UpgradeLineValue);
}

void LineBonusPanel::DisplayAll() {
    // With no player the buttons stay as they were last drawn.
    if (Core::Player::Instance == nullptr) {
        return;
    }
    DisplayLineSpeed();
    DisplayToothCount();
    DisplayToothSize();
    DisplayLineValue();
}

void LineBonusPanel::DisplayLineSpeed() {
    auto* button = Support::ButtonOf(lineSpeed);
    const Core::ProductionLine* line = PlayerLine();
    if (button != nullptr && line != nullptr) {
        // The button's own price number is filled in place, ahead of the ShowStat call.
        line->SpeedUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", line->Speed, "<size=70%> m/s");
    }
}

void LineBonusPanel::DisplayToothCount() {
    auto* button = Support::ButtonOf(lineToothCount);
    const Core::ProductionLine* line = PlayerLine();
    if (button == nullptr || line == nullptr) {
        return;
    }
    line->CountUpgradeCost(button->PriceToShow());
    // Value and price are shown in separate steps here, because at the limit the price gives way
    // to a word while the count is still shown.
    Support::AppendCount(button->ValueTextToShow(), line->ToothCount);
    button->ShowValue();
    // The cap is the button itself: the purchase does not look at the count.
    const bool roomForMore = line->ToothCount < MaxCollectorTeeth;
    if (auto* pressable = lineToothCount.Get()) {
        // Set both ways on each redraw, so a line with fewer teeth, as after the model is
        // replaced, makes the button usable again.
        pressable->SetInteractable(roomForMore);
    }
    if (roomForMore) {
        button->ShowPrice();
    } else {
        UiHandles::SetText(button->cost, "Max");
    }
}

void LineBonusPanel::DisplayToothSize() {
    auto* button = Support::ButtonOf(lineToothSize);
    const Core::ProductionLine* line = PlayerLine();
    if (button != nullptr && line != nullptr) {
        line->ToothSizeCost(button->PriceToShow());
        Support::ShowStat(*button, "", line->ToothSize, "<size=70%> m");
    }
}

void LineBonusPanel::DisplayLineValue() {
    auto* button = Support::ButtonOf(lineValue);
    const Core::ProductionLine* line = PlayerLine();
    if (button != nullptr && line != nullptr) {
        line->ValueCost(button->PriceToShow());
        // The value is a factor, so it carries an x in front and no unit behind.
        Support::ShowStat(*button, "x", line->ProductionValue, "");
    }
}

void LineBonusPanel::UpgradeLineSpeed() {
    if (Core::ProductionLine* line = PlayerLine()) {
        // Worked out at the tap from the model's present state. The four handlers share this
        // number, so it must be filled before Buy is called.
        line->SpeedUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [line] { line->UpgradeSpeed(); }, [this] { DisplayLineSpeed(); });
    }
}

void LineBonusPanel::UpgradeLineToothCount() {
    if (Core::ProductionLine* line = PlayerLine()) {
        line->CountUpgradeCost(purchasePrice);
        // The redraw is more than cosmetic here: it closes the button once a purchase brings the
        // count to MaxCollectorTeeth.
        Support::Buy(
            purchasePrice, [line] { line->UpgradeToothCount(); }, [this] { DisplayToothCount(); });
    }
}

void LineBonusPanel::UpgradeLineToothSize() {
    if (Core::ProductionLine* line = PlayerLine()) {
        // With no player this is not reached, and the tap changes nothing.
        line->ToothSizeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [line] { line->UpgradeToothSize(); }, [this] { DisplayToothSize(); });
    }
}

void LineBonusPanel::UpgradeLineValue() {
    if (Core::ProductionLine* line = PlayerLine()) {
        line->ValueCost(purchasePrice);
        // Only this stat's button is redrawn, since the purchase changes just the value level.
        Support::Buy(
            purchasePrice, [line] { line->UpgradeValueLevel(); }, [this] { DisplayLineValue(); });
    }
}

}  // namespace Stonvik::UI
