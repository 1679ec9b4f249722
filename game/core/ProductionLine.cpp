/*
 * Turns upgrade levels into machine figures and prices. Each upgrade step raises one figure by a
 * fixed amount and its level by one, and each price is worked out from the current level, so it
 * must be read before the step is applied. Saving keeps the levels alone; loading repeats the
 * steps to rebuild the figures.
 */
#include "game/core/ProductionLine.h"

namespace Stonvik::Core {

void ProductionLine::UpgradeSpeed() {
    // Three upgrades add about 0.15 to Speed and 3 to speedLevel.
    Speed = Speed + 0.05f;
    speedLevel = speedLevel + 1;
}

// Does not check MaxToothCount itself; callers have to respect it.
void ProductionLine::UpgradeToothCount() {
    ToothCount = ToothCount + 1;
    countLevel = countLevel + 1;
}

void ProductionLine::UpgradeToothSize() {
    ToothSize = ToothSize + 0.05f;
    sizeLevel = sizeLevel + 1;
}

void ProductionLine::UpgradeValueLevel() {
    ProductionValue = ProductionValue + 0.2f;
    valueLevel = valueLevel + 1;
}

Engine::BigInteger ProductionLine::SpeedUpgradeCost() const {
    Engine::BigInteger price;
    SpeedUpgradeCost(price);
    return price;
}

// Writes into the caller's number, and the returning overload delegates here, so both give the
// same price.
void ProductionLine::SpeedUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 20, 1.9f, speedLevel, 10.0f);
}

Engine::BigInteger ProductionLine::CountUpgradeCost() const {
    Engine::BigInteger price;
    CountUpgradeCost(price);
    return price;
}

void ProductionLine::CountUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 20, 2.1f, countLevel, 3.0f);
}

Engine::BigInteger ProductionLine::ToothSizeCost() const {
    Engine::BigInteger price;
    ToothSizeCost(price);
    return price;
}

void ProductionLine::ToothSizeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 15, 2.5f, sizeLevel, 15.0f);
}

Engine::BigInteger ProductionLine::ValueCost() const {
    Engine::BigInteger price;
    ValueCost(price);
    return price;
}

void ProductionLine::ValueCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 200, 2.2f, valueLevel, 4.0f);
}

// These keys must match the ones ApplySavedLevels looks up.
UpgradeLevels ProductionLine::GetLevels() const {
    return {{"speedLevel", speedLevel},
            {"countLevel", countLevel},
            {"sizeLevel", sizeLevel},
            {"valueLevel", valueLevel}};
}

// Expects a fresh model, because the steps add to whatever figures and levels are already there.
void ProductionLine::ApplySavedLevels(const UpgradeLevels& levels) {
    UpgradeReplay::Repeat(levels, "speedLevel", [this] { UpgradeSpeed(); });
    // The tooth count equals its level, so the level cap is the tooth cap.
    UpgradeReplay::Repeat(
        levels, "countLevel", [this] { UpgradeToothCount(); }, MaxToothCount);
    UpgradeReplay::Repeat(levels, "sizeLevel", [this] { UpgradeToothSize(); });
    UpgradeReplay::Repeat(levels, "valueLevel", [this] { UpgradeValueLevel(); });
}

}  // namespace Stonvik::Core
