#pragma once

#include "engine/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace Stonvik::UI {

// The wheel upgrades: speed, teeth, tooth size and the three turbo stats. Every value shown is read
// from the player's wheel model when drawn; the panel keeps only the number a purchase is worked out in.
class WheelBonusPanel : public Engine::Component {
  public:
    // The live panel, set on creation; nullptr when the scene has none.
    static WheelBonusPanel* Instance;

    Engine::Handle<Engine::Button> wheelSpeedUpgradeButton;
    Engine::Handle<Engine::Button> wheelToothCount;
    Engine::Handle<Engine::Button> wheelToothSize;
    Engine::Handle<Engine::Button> wheelTurboPower;
    Engine::Handle<Engine::Button> wheelTurboRechargeTime;
    Engine::Handle<Engine::Button> wheelTurboTime;

    // Redraws every button (after the machine models were replaced).
    void DisplayAll();

    void DisplayWheelSpeed();
    void DisplayWheelToothCount();
    void DisplayWheelToothSize();
    void DisplayTurboPower();
    void DisplayTurboRechargeTime();
    void DisplayTurboTime();

    // Click handlers: pay the price and upgrade, or do nothing when money is short.
    void UpgradeWheelSpeed();
    void UpgradeWheelToothCount();
    void UpgradeWheelToothSize();
    void UpgradeWheelTurboPower();
    void UpgradeTurboRechargeTime();
    void UpgradeTurboTime();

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
