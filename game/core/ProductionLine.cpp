#include "game/core/ProductionLine.h"

namespace Stonvik::Core {

void ProductionLine::UpgradeSpeed() {
    Speed = Speed + 0.05f;
    speedLevel = speedLevel + 1;
}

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
    return CalculateExponentialCost(20, 1.9f, speedLevel, 10.0f);
}

Engine::BigInteger ProductionLine::CountUpgradeCost() const {
    return CalculateExponentialCost(20, 2.1f, countLevel, 3.0f);
}

Engine::BigInteger ProductionLine::ToothSizeCost() const {
    return CalculateExponentialCost(15, 2.5f, sizeLevel, 15.0f);
}

Engine::BigInteger ProductionLine::ValueCost() const {
    return CalculateExponentialCost(200, 2.2f, valueLevel, 4.0f);
}

UpgradeLevels ProductionLine::GetLevels() const {
    return {{"speedLevel", speedLevel},
            {"countLevel", countLevel},
            {"sizeLevel", sizeLevel},
            {"valueLevel", valueLevel}};
}

void ProductionLine::ApplySavedLevels(const UpgradeLevels& levels) {
    UpgradeReplay::Repeat(levels, "speedLevel", [this] { UpgradeSpeed(); });
    // The tooth count equals its level, so the level cap is the tooth cap.
    UpgradeReplay::Repeat(
        levels, "countLevel", [this] { UpgradeToothCount(); }, MaxToothCount);
    UpgradeReplay::Repeat(levels, "sizeLevel", [this] { UpgradeToothSize(); });
    UpgradeReplay::Repeat(levels, "valueLevel", [this] { UpgradeValueLevel(); });
}

}  // namespace Stonvik::Core
