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
    return Core::Player::Instance != nullptr ? &Core::Player::Instance->Wheel : nullptr;
}
}  // namespace

void WheelBonusPanel::Awake() {
    Instance = this;
    registryId = Support::RegisterDisplayAll(*this, PanelRegistry::WheelPanelOrder);
}

void WheelBonusPanel::Start() {
    RegisterClickHandlers();
    DisplayAll();
}

void WheelBonusPanel::OnDestroy() {
    PanelRegistry::Unregister(registryId);
    if (Instance == this) {
        Instance = nullptr;
    }
}

void WheelBonusPanel::RegisterClickHandlers() {
    Support::OnClick(wheelSpeedUpgradeButton, *this, &WheelBonusPanel::UpgradeWheelSpeed);
    Support::OnClick(wheelToothCount, *this, &WheelBonusPanel::UpgradeWheelToothCount);
    Support::OnClick(wheelToothSize, *this, &WheelBonusPanel::UpgradeWheelToothSize);
    Support::OnClick(wheelTurboPower, *this, &WheelBonusPanel::UpgradeWheelTurboPower);
    Support::OnClick(wheelTurboRechargeTime, *this, &WheelBonusPanel::UpgradeTurboRechargeTime);
    Support::OnClick(wheelTurboTime, *this, &WheelBonusPanel::UpgradeTurboTime);
}

void WheelBonusPanel::DisplayAll() {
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
        button->ShowStat(Support::Value(revolutionsPerMinute) + "\n<size=70%> rev/min",
                         wheel->SpeedUpgradeCost());
    }
}

void WheelBonusPanel::DisplayWheelToothCount() {
    auto* button = Support::ButtonOf(wheelToothCount);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        button->ShowStat(Support::Count(wheel->ToothCount), wheel->ToothCountUpgradeCost());
    }
}

void WheelBonusPanel::DisplayWheelToothSize() {
    auto* button = Support::ButtonOf(wheelToothSize);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        button->ShowStat(Support::Value(wheel->ToothSize) + "<size=70%> m", wheel->ToothSizeUpgradeCost());
    }
}

void WheelBonusPanel::DisplayTurboPower() {
    auto* button = Support::ButtonOf(wheelTurboPower);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        button->ShowStat("x" + Support::Value(wheel->TurboPower) + "\n", wheel->TurboPowerUpgradeCost());
    }
}

void WheelBonusPanel::DisplayTurboRechargeTime() {
    auto* button = Support::ButtonOf(wheelTurboRechargeTime);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        const float secondsPerMinute = wheel->TurboRechargeTime * 60.0f;
        button->ShowStat(Support::Value(secondsPerMinute) + "\n<size=70%> s/min",
                         wheel->TurboRechargeUpgradeCost());
    }
}

void WheelBonusPanel::DisplayTurboTime() {
    auto* button = Support::ButtonOf(wheelTurboTime);
    const Core::Wheel* wheel = PlayerWheel();
    if (button != nullptr && wheel != nullptr) {
        button->ShowStat(Support::Value(wheel->TurboTime) + "<size=70%> s", wheel->TurboTimeUpgradeCost());
    }
}

void WheelBonusPanel::UpgradeWheelSpeed() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        Support::Buy(
            wheel->SpeedUpgradeCost(), [wheel](bool count) { wheel->UpgradeRotationSpeed(count); },
            [this] { DisplayWheelSpeed(); });
    }
}

void WheelBonusPanel::UpgradeWheelToothCount() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        Support::Buy(
            wheel->ToothCountUpgradeCost(), [wheel](bool count) { wheel->UpgradeToothCount(count); },
            [this] { DisplayWheelToothCount(); });
    }
}

void WheelBonusPanel::UpgradeWheelToothSize() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        Support::Buy(
            wheel->ToothSizeUpgradeCost(), [wheel] { wheel->UpgradeToothSize(); },
            [this] { DisplayWheelToothSize(); });
    }
}

void WheelBonusPanel::UpgradeWheelTurboPower() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        Support::Buy(
            wheel->TurboPowerUpgradeCost(), [wheel] { wheel->UpgradeTurboPower(); },
            [this] { DisplayTurboPower(); });
    }
}

void WheelBonusPanel::UpgradeTurboRechargeTime() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        Support::Buy(
            wheel->TurboRechargeUpgradeCost(), [wheel] { wheel->UpgradeRechangeTime(); },
            [this] { DisplayTurboRechargeTime(); });
    }
}

void WheelBonusPanel::UpgradeTurboTime() {
    if (Core::Wheel* wheel = PlayerWheel()) {
        Support::Buy(
            wheel->TurboTimeUpgradeCost(), [wheel] { wheel->UpgradeTurboTime(); },
            [this] { DisplayTurboTime(); });
    }
}

}  // namespace Stonvik::UI
