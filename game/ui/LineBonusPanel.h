#pragma once

#include "engine/BigInteger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"

namespace Stonvik::UI {

// The production line upgrades: belt speed, collector teeth (sold up to 12), collector tooth size and
// the value factor. Every value shown is read from the player's production line model when drawn.
class LineBonusPanel : public Engine::Component {
  public:
    // The belt has room for this many collector teeth; the panel sells no more.
    static constexpr int MaxCollectorTeeth = 12;

    // The live panel, set on creation; nullptr when the scene has none.
    static LineBonusPanel* Instance;

    Engine::Handle<Engine::Button> lineSpeed;
    Engine::Handle<Engine::Button> lineToothCount;
    Engine::Handle<Engine::Button> lineToothSize;
    Engine::Handle<Engine::Button> lineValue;

    // Redraws every button (after the machine models were replaced).
    void DisplayAll();

    void DisplayLineSpeed();
    // Also makes the button pressable below 12 teeth and shows "Max" (not pressable) from 12 on.
    void DisplayToothCount();
    void DisplayToothSize();
    void DisplayLineValue();

    // Click handlers: pay the price and upgrade, or do nothing when money is short.
    void UpgradeLineSpeed();
    void UpgradeLineToothCount();
    void UpgradeLineToothSize();
    void UpgradeLineValue();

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
