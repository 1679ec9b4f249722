/*
 * Applies the generator and press upgrades and prices them. An upgrade step changes one stat and
 * raises that stat's own level; the price reads only the level, so the two must move together.
 * Price methods come in pairs, where the one that returns a number fills it through the one that
 * writes into a given number. Saving takes the levels alone, and loading runs the same steps again
 * to rebuild the stats from them.
 */
#include "game/core/Generator.h"

#include "game/core/WorldGravity.h"

namespace Stonvik::Core {

void Generator::UpgradeSpeed() {
    // From 2.5 the first step gives 2.35 and the second about 2.209, so the interval shrinks by
    // less each time and stays above 0.
    Speed = Speed * 0.94f;
    speedLevel = speedLevel + 1;
}

void Generator::UpgradeMaxCount() {
    MaxCount = MaxCount + 1;
    countLevel = countLevel + 1;
}

void Generator::UpgradeGravity() {
    gravityLevel = gravityLevel + 1;
    Gravity = Gravity + 0.2f;
    WorldGravity::LogCurrent();
    // The minus sign turns the factor into a downward pull: the first upgrade makes Gravity 1.2
    // and the pull about -11.76. Player::ResetPlayer uses the same product for a new generator.
    float pull = Gravity * -9.8f;
    WorldGravity::Set(pull);
}

void Generator::UpgradePressTime() {
    PressTime = PressTime + 0.25f;
    pressTimeLevel = pressTimeLevel + 1;
}

void Generator::UpgradePressRegen() {
    PressRegen = PressRegen + 0.05f;
    pressRegenLevel = pressRegenLevel + 1;
}

void Generator::UpgradePressSpeed() {
    PressSpeed = PressSpeed + 0.1f;
    pressSpeedLevel = pressSpeedLevel + 1;
}

Engine::BigInteger Generator::SpeedUpgradeCost() const {
    Engine::BigInteger price;
    SpeedUpgradeCost(price);
    return price;
}

void Generator::SpeedUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 20, 1.8f, speedLevel, 25.0f);
}

Engine::BigInteger Generator::CountUpgradeCost() const {
    Engine::BigInteger price;
    CountUpgradeCost(price);
    return price;
}

void Generator::CountUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 30, 2.7f, countLevel, 3.0f);
    // The fixed part must come after the curve, which is written into the same number.
    price.AddUnsigned(5000);
}

Engine::BigInteger Generator::GravityUpgradeCost() const {
    Engine::BigInteger price;
    GravityUpgradeCost(price);
    return price;
}

void Generator::GravityUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 150, 2.7f, gravityLevel, 15.0f);
}

Engine::BigInteger Generator::PressTimeUpgradeCost() const {
    Engine::BigInteger price;
    PressTimeUpgradeCost(price);
    return price;
}

void Generator::PressTimeUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 500, 2.4f, pressTimeLevel, 20.0f);
}

Engine::BigInteger Generator::PressRegenUpgradeCost() const {
    Engine::BigInteger price;
    PressRegenUpgradeCost(price);
    return price;
}

void Generator::PressRegenUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 550, 2.5f, pressRegenLevel, 20.0f);
}

Engine::BigInteger Generator::PressSpeedUpgradeCost() const {
    Engine::BigInteger price;
    PressSpeedUpgradeCost(price);
    return price;
}

void Generator::PressSpeedUpgradeCost(Engine::BigInteger& price) const {
    WriteExponentialCost(price, 700, 2.7f, pressSpeedLevel, 20.0f);
}

UpgradeLevels Generator::GetLevels() const {
    // ApplySavedLevels looks the levels up by these same names, so a name has to change in both
    // places.
    return {{"speedLevel", speedLevel},           {"countLevel", countLevel},
            {"gravityLevel", gravityLevel},       {"pressTimeLevel", pressTimeLevel},
            {"pressRegenLevel", pressRegenLevel}, {"pressSpeedLevel", pressSpeedLevel}};
}

void Generator::ApplySavedLevels(const UpgradeLevels& levels) {
    // The steps build on the current stats, hence the need for a generator still at level 1.
    // Repeating them one by one also repeats their single-precision rounding.
    UpgradeReplay::Repeat(levels, "countLevel", [this] { UpgradeMaxCount(); });
    UpgradeReplay::Repeat(levels, "gravityLevel", [this] { UpgradeGravity(); });
    UpgradeReplay::Repeat(levels, "speedLevel", [this] { UpgradeSpeed(); });
    UpgradeReplay::Repeat(levels, "pressTimeLevel", [this] { UpgradePressTime(); });
    UpgradeReplay::Repeat(levels, "pressRegenLevel", [this] { UpgradePressRegen(); });
    UpgradeReplay::Repeat(levels, "pressSpeedLevel", [this] { UpgradePressSpeed(); });
}

}  // namespace Stonvik::Core
