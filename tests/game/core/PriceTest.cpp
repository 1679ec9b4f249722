#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ReferencePower.h"
#include "engine/BigInteger.h"
#include "game/core/Generator.h"
#include "game/core/ProductionLine.h"
#include "game/core/Upgradeable.h"
#include "game/core/Wheel.h"

namespace {

using Engine::BigInteger;
using Stonvik::Core::Generator;
using Stonvik::Core::ProductionLine;
using Stonvik::Core::Upgradeable;
using Stonvik::Core::Wheel;

// One price of one machine: its curve as the designers wrote it, how to raise its level by one and how
// to read it. The three models are held together so a case can reach any of them.
struct Machines {
    Wheel wheel;
    Generator generator;
    ProductionLine line;
};

struct PriceCase {
    std::string name;
    int baseCost;
    float costIncrease;
    float divider;
    int addedAfter;
    std::function<void(Machines&)> upgrade;
    std::function<BigInteger(const Machines&)> price;
    // The same price written into a kept number.
    std::function<void(const Machines&, BigInteger&)> write;
};

std::vector<PriceCase> AllPrices() {
    return {
        {"Wheel speed", 20, 1.7f, 50, 0, [](Machines& m) { m.wheel.UpgradeRotationSpeed(false); },
         [](const Machines& m) { return m.wheel.SpeedUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.wheel.SpeedUpgradeCost(price); }},
        {"Wheel teeth", 30, 1.8f, 50, 0, [](Machines& m) { m.wheel.UpgradeToothCount(false); },
         [](const Machines& m) { return m.wheel.ToothCountUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.wheel.ToothCountUpgradeCost(price); }},
        {"Wheel tooth size", 25, 2.2f, 30, 0, [](Machines& m) { m.wheel.UpgradeToothSize(); },
         [](const Machines& m) { return m.wheel.ToothSizeUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.wheel.ToothSizeUpgradeCost(price); }},
        {"Turbo power", 500, 2.4f, 20, 0, [](Machines& m) { m.wheel.UpgradeTurboPower(); },
         [](const Machines& m) { return m.wheel.TurboPowerUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.wheel.TurboPowerUpgradeCost(price); }},
        {"Turbo recharge", 550, 2.5f, 20, 0, [](Machines& m) { m.wheel.UpgradeRechangeTime(); },
         [](const Machines& m) { return m.wheel.TurboRechargeUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.wheel.TurboRechargeUpgradeCost(price); }},
        {"Turbo time", 700, 2.7f, 20, 0, [](Machines& m) { m.wheel.UpgradeTurboTime(); },
         [](const Machines& m) { return m.wheel.TurboTimeUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.wheel.TurboTimeUpgradeCost(price); }},
        {"Generator speed", 20, 1.8f, 25, 0, [](Machines& m) { m.generator.UpgradeSpeed(); },
         [](const Machines& m) { return m.generator.SpeedUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.generator.SpeedUpgradeCost(price); }},
        {"Generator count", 30, 2.7f, 3, 5000, [](Machines& m) { m.generator.UpgradeMaxCount(); },
         [](const Machines& m) { return m.generator.CountUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.generator.CountUpgradeCost(price); }},
        {"Generator gravity", 150, 2.7f, 15, 0, [](Machines& m) { m.generator.UpgradeGravity(); },
         [](const Machines& m) { return m.generator.GravityUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.generator.GravityUpgradeCost(price); }},
        {"Press time", 500, 2.4f, 20, 0, [](Machines& m) { m.generator.UpgradePressTime(); },
         [](const Machines& m) { return m.generator.PressTimeUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.generator.PressTimeUpgradeCost(price); }},
        {"Press regen", 550, 2.5f, 20, 0, [](Machines& m) { m.generator.UpgradePressRegen(); },
         [](const Machines& m) { return m.generator.PressRegenUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.generator.PressRegenUpgradeCost(price); }},
        {"Press speed", 700, 2.7f, 20, 0, [](Machines& m) { m.generator.UpgradePressSpeed(); },
         [](const Machines& m) { return m.generator.PressSpeedUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.generator.PressSpeedUpgradeCost(price); }},
        {"Line speed", 20, 1.9f, 10, 0, [](Machines& m) { m.line.UpgradeSpeed(); },
         [](const Machines& m) { return m.line.SpeedUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.line.SpeedUpgradeCost(price); }},
        {"Line teeth", 20, 2.1f, 3, 0, [](Machines& m) { m.line.UpgradeToothCount(); },
         [](const Machines& m) { return m.line.CountUpgradeCost(); },
         [](const Machines& m, BigInteger& price) { m.line.CountUpgradeCost(price); }},
        {"Line tooth size", 15, 2.5f, 15, 0, [](Machines& m) { m.line.UpgradeToothSize(); },
         [](const Machines& m) { return m.line.ToothSizeCost(); },
         [](const Machines& m, BigInteger& price) { m.line.ToothSizeCost(price); }},
        {"Line value", 200, 2.2f, 4, 0, [](Machines& m) { m.line.UpgradeValueLevel(); },
         [](const Machines& m) { return m.line.ValueCost(); },
         [](const Machines& m, BigInteger& price) { m.line.ValueCost(price); }},
    };
}

// The price rule worked out by the test itself: the exponent in single precision, the power correctly
// rounded by the independent reference, truncated, times the base cost. A factor past the float range
// counts as the largest float (the upgrade is out of reach, never free).
BigInteger ExpectedPrice(const PriceCase& c, int level) {
    float levelAsFloat = static_cast<float>(level);
    float exponent = levelAsFloat / c.divider;
    exponent = exponent + c.costIncrease;
    float factor = GravelmoorTests::ReferencePow(levelAsFloat + 1.0f, exponent);
    if (std::isinf(factor)) {
        factor = FLT_MAX;
    }
    return BigInteger(c.baseCost) * BigInteger::FromFloat(factor) + BigInteger(c.addedAfter);
}

TEST(MachinePrices, EveryPriceOfEveryMachineFollowsTheCurveFromLevel1To60) {
    for (const PriceCase& c : AllPrices()) {
        Machines machines;
        for (int level = 1; level <= 60; ++level) {
            ASSERT_EQ(c.price(machines), ExpectedPrice(c, level)) << c.name << " at level " << level;
            c.upgrade(machines);
        }
    }
}

TEST(MachinePrices, PricesWrittenIntoAKeptNumberAreTheSameToTheLastDigit) {
    // One number for every level of every price, as a panel keeps it: it held a larger, smaller or
    // negative value before, and the curve runs past the float range (the largest-float price).
    for (const PriceCase& c : AllPrices()) {
        Machines machines;
        BigInteger kept = -BigInteger::Power(10, 60);
        for (int level = 1; level <= 150; ++level) {
            c.write(machines, kept);
            ASSERT_EQ(kept, ExpectedPrice(c, level)) << c.name << " at level " << level;
            ASSERT_EQ(kept, c.price(machines)) << c.name << " at level " << level;
            c.upgrade(machines);
        }
    }
}

TEST(MachinePrices, FirstLevelPricesAsTheDesignersListThem) {
    Machines machines;
    // Worked examples: 20 x truncate(2^1.72) = 20 x 3; 30 x 8 + 5000; exponent 0.1 + 1.9 is exactly 2
    // in single precision; 200 x truncate(2^2.45) = 200 x 5.
    EXPECT_EQ(machines.wheel.SpeedUpgradeCost(), BigInteger(60));
    EXPECT_EQ(machines.generator.CountUpgradeCost(), BigInteger(5240));
    EXPECT_EQ(machines.line.SpeedUpgradeCost(), BigInteger(80));
    EXPECT_EQ(machines.line.ValueCost(), BigInteger(1000));
}

TEST(MachinePrices, PricesNeverFallFarPastTheFloatRange) {
    for (const PriceCase& c : AllPrices()) {
        Machines machines;
        BigInteger previous(0);
        for (int level = 1; level <= 150; ++level) {
            BigInteger price = c.price(machines);
            ASSERT_GE(price, previous) << c.name << " at level " << level;
            previous = price;
            c.upgrade(machines);
        }
    }
}

TEST(MachinePrices, LevelsNoPlayerCanReachGiveAnUnaffordablePriceRatherThanFailing) {
    // (61)^(60/3 + 2.7) is past the float range: the price holds at the largest float factor.
    BigInteger largest = BigInteger(30) * BigInteger::FromFloat(FLT_MAX);
    EXPECT_EQ(Upgradeable::CalculateExponentialCost(30, 2.7f, 60, 3.0f), largest);
    // A negative level (a hand-edited save) has no real power: unaffordable, never free.
    EXPECT_EQ(Upgradeable::CalculateExponentialCost(30, 2.7f, -3, 3.0f), largest);
    EXPECT_GT(Upgradeable::CalculateExponentialCost(30, 2.7f, -3, 3.0f), BigInteger(0));
}

TEST(MachinePrices, FixedExponentFormUsesTheCostIncreaseAlone) {
    struct Case {
        int level;
        float costIncrease;
        int base;
        int expected;
    };
    const Case cases[] = {
        {1, 2.0f, 10, 40},    // 2^2 = 4
        {2, 2.0f, 10, 90},    // 3^2 = 9
        {1, 1.5f, 7, 14},     // 2^1.5 = 2.83 -> 2
        {3, 0.5f, 100, 200},  // 4^0.5 = 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Upgradeable::CalculateExponentialCost(c.base, c.costIncrease, c.level),
                  BigInteger(c.expected))
            << c.level << " " << c.costIncrease;
    }
}

}  // namespace
