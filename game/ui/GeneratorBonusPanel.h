#pragma once

#include "engine/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace Stonvik::UI {

// The generator upgrades (drop rate, lumps at once, gravity) and the three press stats. Every value
// shown is read from the player's generator model when drawn.
class GeneratorBonusPanel : public Engine::Component {
  public:
    // The live panel, set on creation; nullptr when the scene has none.
    static GeneratorBonusPanel* Instance;

    Engine::Handle<Engine::Button> generatorSpeed;
    Engine::Handle<Engine::Button> generatorCount;
    Engine::Handle<Engine::Button> generatorGravity;
    Engine::Handle<Engine::Button> pressTime;
    Engine::Handle<Engine::Button> pressRegen;
    Engine::Handle<Engine::Button> pressSpeed;

    // Redraws every button (after the machine models were replaced).
    void DisplayAll();

    void DisplayGeneratorSpeed();
    void DisplayGeneratorCount();
    void DisplayGravity();
    void DisplayPressTime();
    void DisplayPressRegenTime();
    void DisplayPressSpeed();

    // Click handlers: pay the price and upgrade, or do nothing when money is short.
    void UpgradeGeneratorSpeed();
    void UpgradeGeneratorCount();
    void UpgradeGeneratorGravity();
    void UpgradePressTime();
    void UpgradePressRegen();
    void UpgradePressSpeed();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void RegisterClickHandlers();

    int registryId = 0;
    // The price a tap pays, worked out into this kept number so a purchase allocates nothing.
    Engine::BigInteger purchasePrice;
};

}  // namespace Stonvik::UI
