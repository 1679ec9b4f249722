/*
 * Holds the wheel's upgrade steps, their prices and the conversion to and from saved levels. An
 * upgrade method changes one stat and its level together, and the matching cost method prices the
 * next step from that level. Loading runs the same upgrade methods again, so a change to a step
 * size also changes the stats rebuilt from existing saves.
 */
#include "game/core/Wheel.h"

#include "game/achievements/Journal.h"

namespace Stonvik::Core {

// The stat and its level must move together: the price and the save see only the level, never the
// speed itself. The flag is false during a replay so that loading a game does not count old
// purchases again.
void Wheel::UpgradeRotationSpeed(bool incrementAchievment) {
    RotationSpeed = RotationSpeed + 8.0f;
    speedUpgradeLevel = speedUpgradeLevel + 1;
    if (incrementAchievment) {
        Achievements::Journal::Increment("Ultra Fast cutters", 1);
    }
}

void Wheel::UpgradeToothCount(bool incrementAchievment) {
    ToothCount = ToothCount + 1;
    countLevel = countLevel + 1;
    if (incrementAchievment) {
        Achievements::Journal::Increment("Like the Jaws", 1);
    }
}

// 0.035 has no exact float value, so every addition rounds. Multiplying the step by the level
// could differ in the last bits from a wheel upgraded step by step.
void Wheel::UpgradeToothSize() {
    ToothSize = ToothSize + 0.035f;
    sizeLevel = sizeLevel + 1;
}

void Wheel::UpgradeTurboPower() {
    TurboPower = TurboPower + 0.1f;
    powerLevel = powerLevel + 1;
}

void Wheel::UpgradeRechangeTime() {
    TurboRechargeTime = TurboRechargeTime + 0.035f;
    rechargeLevel = rechargeLevel + 1;
}

void Wheel::UpgradeTurboTime() {
    TurboTime = TurboTime + 0.35f;
    timeLevel = timeLevel + 1;
}

// The returning forms only forward to the writing forms, which keeps one set of price numbers per
// upgrade.
Engine::BigInteger Wheel::SpeedUpgradeCost() const {
    Engine::BigInteger price;
    SpeedUpgradeCost(price);
    return price;
}

void Wheel::SpeedUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 20, 1.7f, speedUpgradeLevel, 50.0f);
}

namespace {
// Shared by the tooth price and the load limit in ApplySavedLevels, so the limit follows when the
// price curve is changed.
constexpr float ToothCountCostIncrease = 1.8f;
constexpr float ToothCountCostDivider = 50.0f;
}  // namespace

Engine::BigInteger Wheel::ToothCountUpgradeCost() const {
    Engine::BigInteger price;
    ToothCountUpgradeCost(price);
    return price;
}

void Wheel::ToothCountUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 30, ToothCountCostIncrease, countLevel, ToothCountCostDivider);
}

Engine::BigInteger Wheel::ToothSizeUpgradeCost() const {
    Engine::BigInteger price;
    ToothSizeUpgradeCost(price);
    return price;
}

void Wheel::ToothSizeUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 25, 2.2f, sizeLevel, 30.0f);
}

Engine::BigInteger Wheel::TurboPowerUpgradeCost() const {
    Engine::BigInteger price;
    TurboPowerUpgradeCost(price);
    return price;
}

void Wheel::TurboPowerUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 500, 2.4f, powerLevel, 20.0f);
}

Engine::BigInteger Wheel::TurboRechargeUpgradeCost() const {
    Engine::BigInteger price;
    TurboRechargeUpgradeCost(price);
    return price;
}

void Wheel::TurboRechargeUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 550, 2.5f, rechargeLevel, 20.0f);
}

Engine::BigInteger Wheel::TurboTimeUpgradeCost() const {
    Engine::BigInteger price;
    TurboTimeUpgradeCost(price);
    return price;
}

// At level 1 the factor is 2 ^ 2.75, about 6.73, truncated to 6, so the first upgrade costs 4200.
void Wheel::TurboTimeUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 700, 2.7f, timeLevel, 20.0f);
}

// These keys must match the ones ApplySavedLevels looks up; a key that is not found there leaves
// its stat at the starting value.
UpgradeLevels Wheel::GetLevels() const {
    return {{"speedUpgradeLevel", speedUpgradeLevel},
            {"countLevel", countLevel},
            {"sizeLevel", sizeLevel},
            {"powerLevel", powerLevel},
            {"rechargeLevel", rechargeLevel},
            {"timeLevel", timeLevel}};
}

// Steps are added to whatever the wheel already has: replaying a saved level 4 on a wheel at level
// 4 would end at level 7.
void Wheel::ApplySavedLevels(const UpgradeLevels& levels) {
    UpgradeReplay::Repeat(levels, "speedUpgradeLevel", [this] { UpgradeRotationSpeed(false); });
    // Every tooth is a body in the scene, so a saved count past what can be bought is not rebuilt.
    static const int32_t highestToothLevel =
        HighestReachableLevel(ToothCountCostIncrease, ToothCountCostDivider);
    // The limit is worked out once, on the first call. With 1.8 and 50 the factor first overflows
    // at level 603, so a larger saved level is rebuilt as 603, which means 3 + 602 = 605 teeth.
    UpgradeReplay::Repeat(
        levels, "countLevel", [this] { UpgradeToothCount(false); }, highestToothLevel);
    UpgradeReplay::Repeat(levels, "sizeLevel", [this] { UpgradeToothSize(); });
    UpgradeReplay::Repeat(levels, "powerLevel", [this] { UpgradeTurboPower(); });
    UpgradeReplay::Repeat(levels, "rechargeLevel", [this] { UpgradeRechangeTime(); });
    UpgradeReplay::Repeat(levels, "timeLevel", [this] { UpgradeTurboTime(); });
}

}  // namespace Stonvik::Core
