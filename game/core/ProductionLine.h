#pragma once

#include <cstdint>

#include "engine/BigInteger.h"
#include "game/core/UpgradeReplay.h"
#include "game/core/Upgradeable.h"

namespace Stonvik::Core {

// The production line that carries shards into the collect zone: belt speed, collector teeth and the
// value factor on every collected shard. Stats stored, one single-precision step per upgrade.
class ProductionLine : public Upgradeable {
  public:
    // Belt and collector teeth speed, world units per second.
    float Speed = 0.5f;
    // The panel stops selling collector teeth here; a saved line with more is rebuilt with this many.
    static constexpr int32_t MaxToothCount = 12;

    // Collector teeth on the belt (the panel stops selling them at MaxToothCount).
    int32_t ToothCount = 1;
    // Collector tooth size.
    float ToothSize = 1.3f;
    // Income factor per collected shard.
    float ProductionValue = 1.0f;

    void UpgradeSpeed();       // +0.05
    void UpgradeToothCount();  // +1
    void UpgradeToothSize();   // +0.05
    void UpgradeValueLevel();  // +0.2

    // Each price as a new number, or written into `price` in the storage it already has (a purchase or
    // a redraw inside a frame then allocates nothing once the kept number is large enough).
    Engine::BigInteger SpeedUpgradeCost() const;
    void SpeedUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger CountUpgradeCost() const;
    void CountUpgradeCost(Engine::BigInteger& price) const;
    Engine::BigInteger ToothSizeCost() const;
    void ToothSizeCost(Engine::BigInteger& price) const;
    Engine::BigInteger ValueCost() const;
    void ValueCost(Engine::BigInteger& price) const;

    // "speedLevel", "countLevel", "sizeLevel", "valueLevel".
    UpgradeLevels GetLevels() const;
    // Replays the upgrade steps of saved levels on this (new) line: speed, tooth count, tooth size, value.
    void ApplySavedLevels(const UpgradeLevels& levels);

  private:
    int32_t speedLevel = 1;
    int32_t countLevel = 1;
    int32_t sizeLevel = 1;
    int32_t valueLevel = 1;
};

}  // namespace Stonvik::Core
