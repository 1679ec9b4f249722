#pragma once

#include <cstdint>

#include "engine/BigInteger.h"
#include "game/core/UpgradeReplay.h"
#include "game/core/Upgradeable.h"

namespace Stonvik::Core {

// The crusher wheels: turning speed, teeth and turbo. Each stat is stored (not derived from its level)
// and changes by a fixed step per upgrade, in single precision; levels start at 1.
class Wheel : public Upgradeable {
  public:
    // Degrees per second; also the income factor RotationSpeed / 100.
    float RotationSpeed = 100.0f;
    // Teeth on each wheel; also the income factor ToothCount / 3 in whole numbers.
    int32_t ToothCount = 3;
    // Tooth length scale.
    float ToothSize = 1.0f;
    // Income and speed factor while the turbo is held.
    float TurboPower = 1.5f;
    // Seconds of turbo charge regained per second.
    float TurboRechargeTime = 0.1f;
    // Turbo charge capacity in seconds.
    float TurboTime = 5.0f;

    // +8 degrees per second; counts towards "Ultra Fast cutters" when bought (true), not when rebuilt.
    void UpgradeRotationSpeed(bool incrementAchievment);
    // +1 tooth; counts towards "Like the Jaws" when bought (true), not when rebuilt.
    void UpgradeToothCount(bool incrementAchievment);
    void UpgradeToothSize();     // +0.035
    void UpgradeTurboPower();    // +0.1
    void UpgradeRechangeTime();  // +0.035 seconds per second
    void UpgradeTurboTime();     // +0.35 seconds

    // Each price as a new number, or written into `price` in the storage it already has (a purchase or
    // a redraw inside a frame then allocates nothing once the kept number is large enough).
    Engine::BigInteger SpeedUpgradeCost() const;
    void SpeedUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger ToothCountUpgradeCost() const;
    void ToothCountUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger ToothSizeUpgradeCost() const;
    void ToothSizeUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger TurboPowerUpgradeCost() const;
    void TurboPowerUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger TurboRechargeUpgradeCost() const;
    void TurboRechargeUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger TurboTimeUpgradeCost() const;
    void TurboTimeUpgradeCost(Engine::BigInteger& price) const;

    // "speedUpgradeLevel", "countLevel", "sizeLevel", "powerLevel", "rechargeLevel", "timeLevel".
    UpgradeLevels GetLevels() const;
    // Replays the upgrade steps of saved levels on this (new) wheel, in the save's order: speed, tooth
    // count, tooth size, turbo power, recharge, turbo time; the achievements do not advance.
    void ApplySavedLevels(const UpgradeLevels& levels);

  private:
    int32_t speedUpgradeLevel = 1;
    int32_t countLevel = 1;
    int32_t sizeLevel = 1;
    int32_t powerLevel = 1;
    int32_t rechargeLevel = 1;
    int32_t timeLevel = 1;
};

}  // namespace Stonvik::Core
