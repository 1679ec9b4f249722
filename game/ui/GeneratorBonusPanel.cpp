/*
 * Connects six upgrade buttons to the player's generator model. Awake publishes the panel and
 * registers its redraw with the panel registry, Start attaches the click handlers and draws
 * everything once, and OnDestroy undoes the registration. Each stat has a display method, which
 * reads price and value from the model, and an upgrade method, which works out the price and
 * passes the purchase on together with a redraw of that one button. The model is fetched anew on
 * each call, so a replaced player is picked up.
 */
#include "game/ui/GeneratorBonusPanel.h"

#include "game/core/Player.h"
#include "game/ui/PanelRegistry.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradePanelSupport.h"

namespace Stonvik::UI {

GeneratorBonusPanel* GeneratorBonusPanel::Instance = nullptr;

namespace {
using Support = UpgradePanelSupport;

// The player's generator model, or nullptr while there is no player.
Core::Generator* PlayerGenerator() {
    return Core::Player::Instance != nullptr ? &Core::Player::Instance->Generator : nullptr;
}
}  // namespace

void GeneratorBonusPanel::Awake() {
    Instance = this;
    // The id returned here is what OnDestroy needs to take the panel out of the registry again.
    registryId = Support::RegisterDisplayAll(*this, PanelRegistry::GeneratorPanelOrder);
}

void GeneratorBonusPanel::Start() {
    RegisterClickHandlers();
    DisplayAll();
}

void GeneratorBonusPanel::OnDestroy() {
    PanelRegistry::Unregister(registryId);
    // Cleared only if it still points here, so a panel created later keeps its place.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void GeneratorBonusPanel::RegisterClickHandlers() {
    Support::OnClick(generatorSpeed, *this, &GeneratorBonusPanel::UpgradeGeneratorSpeed);
    Support::OnClick(generatorCount, *this, &GeneratorBonusPanel::UpgradeGeneratorCount);
    Support::OnClick(generatorGravity, *this, &GeneratorBonusPanel::UpgradeGeneratorGravity);
    Support::OnClick(pressTime, *this, &GeneratorBonusPanel::UpgradePressTime);
    Support::OnClick(pressRegen, *this, &GeneratorBonusPanel::UpgradePressRegen);
    Support::OnClick(pressSpeed, *this, &GeneratorBonusPanel::UpgradePressSpeed);
}

void GeneratorBonusPanel::DisplayAll() {
    // Without a player there is nothing to read, and the buttons keep what they last showed.
    if (Core::Player::Instance == nullptr) {
        return;
    }
    DisplayGeneratorSpeed();
    DisplayGeneratorCount();
    DisplayGravity();
    DisplayPressTime();
    DisplayPressRegenTime();
    DisplayPressSpeed();
}

void GeneratorBonusPanel::DisplayGeneratorSpeed() {
    auto* button = Support::ButtonOf(generatorSpeed);
    const Core::Generator* generator = PlayerGenerator();
    if (button != nullptr && generator != nullptr) {
        // Seconds between drops shown as drops per minute.
        const float dropsPerMinute = 60.0f / generator->Speed;
        // The price is written straight into the number the button keeps, before ShowStat is
        // called with that button.
        generator->SpeedUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", dropsPerMinute, "<size=70%> /min");
    }
}

void GeneratorBonusPanel::DisplayGeneratorCount() {
    auto* button = Support::ButtonOf(generatorCount);
    const Core::Generator* generator = PlayerGenerator();
    if (button != nullptr && generator != nullptr) {
        generator->CountUpgradeCost(button->PriceToShow());
        // The count goes in without a prefix or unit, unlike the other stats of this panel.
        Support::ShowStat(*button, generator->MaxCount);
    }
}

void GeneratorBonusPanel::DisplayGravity() {
    auto* button = Support::ButtonOf(generatorGravity);
    const Core::Generator* generator = PlayerGenerator();
    if (button != nullptr && generator != nullptr) {
        // Gravity is stored as a multiple of the earth's: 1 shows as 9.81 and 2 as 19.62. The
        // model's own number is left unscaled.
        const float metresPerSecondSquared = generator->Gravity * 9.81f;
        generator->GravityUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", metresPerSecondSquared, "\n<size=70%> m/s2");
    }
}

void GeneratorBonusPanel::DisplayPressTime() {
    auto* button = Support::ButtonOf(pressTime);
    const Core::Generator* generator = PlayerGenerator();
    if (button != nullptr && generator != nullptr) {
        generator->PressTimeUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", generator->PressTime, "<size=70%>s");
    }
}

void GeneratorBonusPanel::DisplayPressRegenTime() {
    auto* button = Support::ButtonOf(pressRegen);
    const Core::Generator* generator = PlayerGenerator();
    if (button != nullptr && generator != nullptr) {
        // The model holds the seconds regained per second; 0.05 would hardly read as a number, so
        // it is shown as 3 seconds per minute.
        const float secondsPerMinute = generator->PressRegen * 60.0f;
        generator->PressRegenUpgradeCost(button->PriceToShow());
        Support::ShowStat(*button, "", secondsPerMinute, "\n<size=70%> s/min");
    }
}

void GeneratorBonusPanel::DisplayPressSpeed() {
    auto* button = Support::ButtonOf(pressSpeed);
    const Core::Generator* generator = PlayerGenerator();
    if (button != nullptr && generator != nullptr) {
        generator->PressSpeedUpgradeCost(button->PriceToShow());
        // The press speed is shown as the model stores it, with no conversion.
        Support::ShowStat(*button, "", generator->PressSpeed, "<size=70%>m/s");
    }
}

void GeneratorBonusPanel::UpgradeGeneratorSpeed() {
    if (Core::Generator* generator = PlayerGenerator()) {
        // The price is worked out afresh at the tap instead of being read from the button, so it
        // matches the model's present state. All six handlers share purchasePrice, so each must
        // fill it before calling Buy.
        generator->SpeedUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [generator] { generator->UpgradeSpeed(); }, [this] { DisplayGeneratorSpeed(); });
    }
}

void GeneratorBonusPanel::UpgradeGeneratorCount() {
    if (Core::Generator* generator = PlayerGenerator()) {
        generator->CountUpgradeCost(purchasePrice);
        // The first callback changes the model and the second redraws this button, whose value and
        // next price are read from the model.
        Support::Buy(
            purchasePrice, [generator] { generator->UpgradeMaxCount(); },
            [this] { DisplayGeneratorCount(); });
    }
}

void GeneratorBonusPanel::UpgradeGeneratorGravity() {
    if (Core::Generator* generator = PlayerGenerator()) {
        generator->GravityUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [generator] { generator->UpgradeGravity(); }, [this] { DisplayGravity(); });
    }
}

void GeneratorBonusPanel::UpgradePressTime() {
    // With no player the tap ends here, before any price is worked out.
    if (Core::Generator* generator = PlayerGenerator()) {
        generator->PressTimeUpgradeCost(purchasePrice);
        Support::Buy(
            purchasePrice, [generator] { generator->UpgradePressTime(); }, [this] { DisplayPressTime(); });
    }
}

void GeneratorBonusPanel::UpgradePressRegen() {
    if (Core::Generator* generator = PlayerGenerator()) {
        generator->PressRegenUpgradeCost(purchasePrice);
        // The redraw names the display method of the same stat; a mismatched pair would leave the
        // tapped button showing its old value.
        Support::Buy(
            purchasePrice, [generator] { generator->UpgradePressRegen(); },
            [this] { DisplayPressRegenTime(); });
    }
}

void GeneratorBonusPanel::UpgradePressSpeed() {
    if (Core::Generator* generator = PlayerGenerator()) {
        generator->PressSpeedUpgradeCost(purchasePrice);
        // The model is captured as a plain pointer into the player, so this callback must not be
        // kept beyond the player's life.
        Support::Buy(
            purchasePrice, [generator] { generator->UpgradePressSpeed(); }, [this] { DisplayPressSpeed(); });
    }
}

}  // namespace Stonvik::UI
