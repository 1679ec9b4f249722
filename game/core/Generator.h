#pragma once

#include <cstdint>

#include "engine/BigInteger.h"
#include "game/core/UpgradeReplay.h"
#include "game/core/Upgradeable.h"

namespace Stonvik::Core {

// The ore generator (drop interval, lumps at once, gravity) and the press. Stats stored, one
// single-precision step per upgrade; levels start at 1.
class Generator : public Upgradeable {
  public:
    // Seconds between two ore drops; each upgrade multiplies it by 0.94.
    float Speed = 2.5f;
    // Big lumps that may exist at once.
    int32_t MaxCount = 1;
    // Gravity factor of the physics world: the world pulls with Gravity x 9.8 units per second squared.
    float Gravity = 1.0f;
    // Press duration as shown on the panel.
    float PressTime = 10.0f;
    // Press charge regained per second.
    float PressRegen = 0.1f;
    // Press speed as shown on the panel.
    float PressSpeed = 1.0f;

    void UpgradeSpeed();     // x 0.94
    void UpgradeMaxCount();  // +1
    // +0.2, logs the world gravity before the change, then pulls the physics world with Gravity x 9.8.
    // The world gravity changes only here, so a new generator leaves it as it was.
    void UpgradeGravity();
    void UpgradePressTime();   // +0.25
    void UpgradePressRegen();  // +0.05
    void UpgradePressSpeed();  // +0.1

    // Each price as a new number, or written into `price` in the storage it already has (a purchase or
    // a redraw inside a frame then allocates nothing once the kept number is large enough).
    Engine::BigInteger SpeedUpgradeCost() const;
    void SpeedUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger CountUpgradeCost() const;  // includes the fixed 5000 on top of the curve
    void CountUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger GravityUpgradeCost() const;
    void GravityUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger PressTimeUpgradeCost() const;
    void PressTimeUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger PressRegenUpgradeCost() const;
    void PressRegenUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger PressSpeedUpgradeCost() const;
    void PressSpeedUpgradeCost(Engine::BigInteger& price) const;

    // "speedLevel", "countLevel", "gravityLevel", "pressTimeLevel", "pressRegenLevel", "pressSpeedLevel".
    UpgradeLevels GetLevels() const;
    // Replays the upgrade steps of saved levels on this (new) generator, in the save's order: count,
    // gravity (the full upgrade, which sets the world gravity each time), speed, press time, regen, speed.
    void ApplySavedLevels(const UpgradeLevels& levels);

  private:
    int32_t speedLevel = 1;
    int32_t countLevel = 1;
    int32_t gravityLevel = 1;
    int32_t pressTimeLevel = 1;
    int32_t pressRegenLevel = 1;
    int32_t pressSpeedLevel = 1;
};

}  // namespace Stonvik::Core
