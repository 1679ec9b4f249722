/*
 * Computes upgrade prices as a whole-number base cost times a truncated single-precision power of
 * the level. The pricing functions send that power through FiniteFactor, which replaces an
 * unusable result before it becomes a BigInteger. The level search calls the power function
 * directly, because it has to see the overflow that FiniteFactor hides.
 */
#include "game/core/Upgradeable.h"

#include <cfloat>
#include <cmath>

#include "game/core/FloatMath.h"
#include "game/core/UpgradeReplay.h"

namespace Stonvik::Core {

// The level raises both the base and the exponent. Level 1 with an increase of 1.7 and a divider
// of 50 gives 2 ^ 1.72, about 3.29, so a base cost of 20 makes a price of 60.
float Upgradeable::ExponentialFactor(float costIncrease, int32_t currentLevel,
                                     float exponentialInceaseDivider) {
    float level = static_cast<float>(currentLevel);
    float exponent = level / exponentialInceaseDivider;
    exponent = exponent + costIncrease;
    float base = level + 1.0f;
    return FiniteFactor(base, exponent);
}

Engine::BigInteger Upgradeable::CalculateExponentialCost(const Engine::BigInteger& baseCost,
                                                         float costIncrease, int32_t currentLevel,
                                                         float exponentialInceaseDivider) {
    return baseCost * Engine::BigInteger::FromFloat(
                          ExponentialFactor(costIncrease, currentLevel, exponentialInceaseDivider));
}

void Upgradeable::WriteExponentialCost(Engine::BigInteger& price, uint32_t baseCost, float costIncrease,
                                       int32_t currentLevel, float exponentialInceaseDivider) {
    // truncate(factor) x baseCost: integer arithmetic, so the order of the two makes the same digits.
    price.AssignTruncated(ExponentialFactor(costIncrease, currentLevel, exponentialInceaseDivider));
    price.MultiplyUnsigned(baseCost);
}

// Here the exponent stays fixed: level 3 with an increase of 2 costs 4 ^ 2 = 16 times the base
// cost.
Engine::BigInteger Upgradeable::CalculateExponentialCost(const Engine::BigInteger& baseCost,
                                                         float costIncrease, int32_t currentLevel) {
    float base = static_cast<float>(currentLevel) + 1.0f;
    return TruncatedPowerTimes(baseCost, base, costIncrease);
}

int32_t Upgradeable::HighestReachableLevel(float costIncrease, float exponentialInceaseDivider) {
    for (int32_t level = 1; level < UpgradeReplay::MaxReplayedLevel; ++level) {
        const float levelValue = static_cast<float>(level);
        const float factor =
            Util::FloatMath::Pow(levelValue + 1.0f, levelValue / exponentialInceaseDivider + costIncrease);
        // The level returned can still be reached, since it is bought at the finite price of the
        // level below; only the step beyond it has no finite factor.
        if (!std::isfinite(factor)) {
            return level;
        }
    }
    return UpgradeReplay::MaxReplayedLevel;
}

// The result is finite and never below zero, as the truncation to a whole number needs.
float Upgradeable::FiniteFactor(float base, float exponent) {
    float factor = Util::FloatMath::Pow(base, exponent);
    // Infinity (a level far past the table of prices) and NaN (a negative level) are not money: the
    // upgrade becomes unaffordable rather than free or a crash.
    if (!std::isfinite(factor) || factor < 0.0f) {
        factor = FLT_MAX;
    }
    return factor;
}

Engine::BigInteger Upgradeable::TruncatedPowerTimes(const Engine::BigInteger& baseCost, float base,
                                                    float exponent) {
    return baseCost * Engine::BigInteger::FromFloat(FiniteFactor(base, exponent));
}

}  // namespace Stonvik::Core
