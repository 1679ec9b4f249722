/*
 * Ties six upgrade buttons to the player's wheel model. A click runs an Upgrade method, which asks
 * the wheel for the price, buys, and on success calls the matching Display method. The Display
 * methods also run together through DisplayAll, at start and whenever the registry redraws its
 * panels. Each method looks the wheel up anew and does nothing while there is no player.
 */
#include "game/ui/WheelBonusPanel.h"

#include "game/core/Player.h"
#include "game/ui/PanelRegistry.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradePanelSupport.h"

namespace Stonvik::UI {

WheelBonusPanel* WheelBonusPanel::Instance = nullptr;

namespace {
using Support = UpgradePanelSupport;

// The player's wheel model, or nullptr while there is no player.
Core::Wheel* PlayerWheel() {
    // The pointer leads into the player object and is good only as long as that player, so callers
    // ask again instead of keeping it.
    return Core::Player::Instance != nullptr ? &Core::Player::Instance->Wheel : nullptr;
}
}  // namespace

void WheelBonusPanel::Awake() {
    Instance = this;
    // Once signed up, the panel may be redrawn before its Start; the Display methods need only the
    // player and the buttons, not the click handlers.
    registryId = Support::RegisterDisplayAll(*this, PanelRegistry::WheelPanelOrder);
}

void WheelBonusPanel::Start() {
    RegisterClickHandlers();
    DisplayAll();
}

void WheelBonusPanel::OnDestroy() {
    PanelRegistry::Unregister(registryId);
    // Leaves Instance alone when another panel has taken it since.
    if (Instance == this) {
        Instance = nullptr;
    }
}

// Called from Start alone: OnClick adds a listener, so a second pass would give each button its
// handler twice.
void WheelBonusPanel::RegisterClickHandlers() {
    Support::OnClick(wheelSpeedUpgradeButton, *this, &WheelBonusPanel::UpgradeWheelSpeed);
    Support::OnClick(wheelToothCount, *this, &WheelBonusPanel::UpgradeWheelToothCount);
    Support::OnClick(wheelToothSize, *this, &WheelBonusPanel::UpgradeWheelToothSize);
    Support::OnClick(wheelTurboPower, *this, &WheelBonusPanel::UpgradeWheelTurboPower);
    Support::OnClick(wheelTurboRechargeTime, *this, &WheelBonusPanel::UpgradeTurboRechargeTime);
    Support::OnClick(wheelTurboTime, *this, &WheelBonusPanel::UpgradeTurboTime);
}

void WheelBonusPanel::DisplayAll() {
    // Each Display method would skip on its own without a player; leaving here spares the six
    // button lookups.
    if (Core::Player::Instance == nullptr) {
        return;
    }
    DisplayWheelSpeed();
    DisplayWheelToothCount();
    DisplayWheelToothSize();
    DisplayTurboPower();
    DisplayTurboRechargeTime();
    DisplayTurboTime();
}

void WheelBonusPanel::DisplayWheelSpeed() {
    auto* button = Support::ButtonOf(wheelSpeedUpgradeButton);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        // Degrees per second shown as revolutions per minute (x 60 / 360).
        const double revolutionsPerMinute = static_cast<double>(wheel->RotationSpeed) * 0.2;
        // The price goes into the button's own number before ShowStat, which draws value and price
        // together. The button's poll then compares that same number with the player's money.
        wheel->SpeedUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", revolutionsPerMinute, "\n<size=70%> rev/min");
    }
}

void WheelBonusPanel::DisplayWheelToothCount() {
    auto* button = Support::ButtonOf(wheelToothCount);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        wheel->ToothCountUpgradeCost(button->PriceToShow());
        // A count takes the overload without prefix or unit and is written as a whole number.
        Support::ShowStat(*button, wheel->ToothCount);
    }
}

void WheelBonusPanel::DisplayWheelToothSize() {
    auto* button = Support::ButtonOf(wheelToothSize);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        wheel->ToothSizeUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", wheel->ToothSize, "<size=70%> m");
    }
}

void WheelBonusPanel::DisplayTurboPower() {
    auto* button = Support::ButtonOf(wheelTurboPower);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        wheel->TurboPowerUpgradeCost(button->PriceToShow());
        // A power of 1.5 reads "x1.5".
        Support::ShowStat(*button, "x", wheel->TurboPower, "\n");
    }
}

void WheelBonusPanel::DisplayTurboRechargeTime() {
    auto* button = Support::ButtonOf(wheelTurboRechargeTime);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        // A TurboRechargeTime of 0.25 gives 0.25 x 60 = 15 and reads "15 s/min".
        const float secondsPerMinute = wheel->TurboRechargeTime * 60.0f;
        wheel->TurboRechargeUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", secondsPerMinute, "\n<size=70%> s/min");
    }
}

void WheelBonusPanel::DisplayTurboTime() {
    auto* button = Support::ButtonOf(wheelTurboTime);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        wheel->TurboTimeUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", wheel->TurboTime, "<size=70%> s");
    }
}

void WheelBonusPanel::UpgradeWheelSpeed() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        // Buy takes purchasePrice by reference. The redraw inside Buy writes the next price into
        // the button's number, so the price being paid stays untouched.
        wheel->SpeedUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [wheel](bool count) { wheel->UpgradeRotationSpeed(count); },
            [this] { DisplayWheelSpeed(); });
    }
}

void WheelBonusPanel::UpgradeWheelToothCount() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        wheel->ToothCountUpgradeCost(purchasePrice);
        // The bool parameter picks the Buy overload for upgrades that count towards an
        // achievement. Speed and tooth count use it; the other four upgrades pass a lambda without
        // a parameter and get the plain one.
        Support::Buy(
            purchasePrice, [wheel](bool count) { wheel->UpgradeToothCount(count); },
            [this] { DisplayWheelToothCount(); });
    }
}

void WheelBonusPanel::UpgradeWheelToothSize() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        wheel->ToothSizeUpgradeCost(purchasePrice);
        // The redraw runs before Buy returns, and only after a successful payment, so capturing
        // this directly is enough here.
        Support::Buy(
            purchasePrice, [wheel] { wheel->UpgradeToothSize(); }, [this] { DisplayWheelToothSize(); });
    }
}

void WheelBonusPanel::UpgradeWheelTurboPower() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        wheel->TurboPowerUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [wheel] { wheel->UpgradeTurboPower(); }, [this] { DisplayTurboPower(); });
    }
}

void WheelBonusPanel::UpgradeTurboRechargeTime() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        // The same cost method feeds DisplayTurboRechargeTime, so the price shown and the price
        // paid come from one calculation. Keep the two calls in step.
        wheel->TurboRechargeUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [wheel] { wheel->UpgradeRechangeTime(); }, [this] { DisplayTurboRechargeTime(); });
    }
}

void WheelBonusPanel::UpgradeTurboTime() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        wheel->TurboTimeUpgradeCost(purchasePrice);
        // Only the bought stat is redrawn. The other five keep their texts, and their own polls
        // pick up the player's changed money.
        Support::Buy(
            purchasePrice, [wheel] { wheel->UpgradeTurboTime(); }, [this] { DisplayTurboTime(); });
    }
}

}  // namespace Stonvik::UI
