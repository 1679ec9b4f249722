#pragma once

#include <cstdint>

#include "engine/BigInteger.h"

namespace Stonvik::Core {

// What every upgradeable machine shares: how the price of the next upgrade grows with its level.
class Upgradeable {
  public:
    // The price of the upgrade from `currentLevel`: baseCost x truncate((level + 1) ^ (level / divider +
    // costIncrease)), the power in single precision. The divider sets how fast the exponent itself grows.
    // A factor past the float range (only levels no player reaches by buying) counts as the largest
    // float, so the price stays an enormous, unaffordable amount instead of failing.
    static Engine::BigInteger CalculateExponentialCost(const Engine::BigInteger& baseCost, float costIncrease,
                                                       int32_t currentLevel, float exponentialInceaseDivider);
    // The same price written into `price` in the storage it already has: a price worked out again and
    // again into one kept number (a panel's, a purchase's) allocates nothing once the number is large
    // enough. The same value to the last digit as the returning form.
    static void WriteExponentialCost(Engine::BigInteger& price, uint32_t baseCost, float costIncrease,
                                     int32_t currentLevel, float exponentialInceaseDivider);
    // baseCost x truncate((level + 1) ^ costIncrease): the fixed-exponent form (no machine prices use it).
    static Engine::BigInteger CalculateExponentialCost(const Engine::BigInteger& baseCost, float costIncrease,
                                                       int32_t currentLevel);

    // The highest level a player can reach by buying with the exponential price above: the first level
    // whose next price has passed the float range (counting from 1, at most UpgradeReplay's cap).
    static int32_t HighestReachableLevel(float costIncrease, float exponentialInceaseDivider);

  protected:
    Upgradeable() = default;
    ~Upgradeable() = default;

  private:
    static float ExponentialFactor(float costIncrease, int32_t currentLevel, float exponentialInceaseDivider);
    static float FiniteFactor(float base, float exponent);
    static Engine::BigInteger TruncatedPowerTimes(const Engine::BigInteger& baseCost, float base,
                                                  float exponent);
};

}  // namespace Stonvik::Core
