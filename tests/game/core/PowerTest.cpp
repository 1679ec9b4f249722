/*
 * Holds FloatMath::Pow to exact equality with ReferencePow, the GMP-based power. Three sweeps
 * compare the two: over the exponents the price curves produce, over random pairs, and over whole
 * bases with random exponents. Two further tests use results written by hand, including inputs
 * that ReferencePow refuses by throwing. The tests share nothing but the constant curve table, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "ReferencePower.h"
#include "game/core/FloatMath.h"

namespace {

using GravelmoorTests::ReferencePow;
using Stonvik::Util::FloatMath;

// The (cost increase, divider) pairs of every machine price: the exponents the game actually uses.
struct PriceCurve {
    float costIncrease;
    float divider;
};

const std::vector<PriceCurve> kPriceCurves = {
    {1.7f, 50}, {1.8f, 50}, {2.2f, 30}, {2.4f, 20}, {2.5f, 20}, {2.7f, 20}, {1.8f, 25},
    {2.7f, 3},  {2.7f, 15}, {1.9f, 10}, {2.1f, 3},  {2.5f, 15}, {2.2f, 4},
};

TEST(FloatMathPow, MatchesCorrectlyRoundedReferenceOnEveryPriceFactorUpToLevel400) {
    for (const PriceCurve& curve : kPriceCurves) {
        for (int level = 1; level <= 400; ++level) {
            float levelAsFloat = static_cast<float>(level);
            // Division and addition both stay in float, because another rounding of the exponent
            // would ask for a different power. High levels leave the float range: level 400 with
            // divider 3 and increase 2.7 gives 401^136.03, where both sides must return infinity.
            float exponent = levelAsFloat / curve.divider + curve.costIncrease;
            float base = levelAsFloat + 1.0f;
            float expected = ReferencePow(base, exponent);
            ASSERT_EQ(FloatMath::Pow(base, exponent), expected)
                << base << " ^ " << exponent << " (level " << level << ", divider " << curve.divider << ")";
        }
    }
}

TEST(FloatMathPow, MatchesCorrectlyRoundedReferenceOnRandomInputs) {
    // The fixed seed lets a failing pair come back on the next run. The ranges reach past the
    // largest float (200^25 is about 2^191) but stay above the smallest normal one (200^-12 is
    // about 2^-92).
    std::mt19937 generator(20240611);
    std::uniform_real_distribution<float> bases(1.0f, 200.0f);
    std::uniform_real_distribution<float> exponents(-12.0f, 25.0f);
    for (int i = 0; i < 6000; ++i) {
        float base = bases(generator);
        float exponent = exponents(generator);
        ASSERT_EQ(FloatMath::Pow(base, exponent), ReferencePow(base, exponent)) << base << " ^ " << exponent;
    }
}

TEST(FloatMathPow, MatchesReferenceOnWholeBasesWithRandomExponents) {
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> exponents(0.0f, 24.0f);
    for (int base = 2; base <= 120; ++base) {
        for (int i = 0; i < 40; ++i) {
            float exponent = exponents(generator);
            ASSERT_EQ(FloatMath::Pow(static_cast<float>(base), exponent),
                      ReferencePow(static_cast<float>(base), exponent))
                << base << " ^ " << exponent;
        }
    }
}

// Results that are exactly halfway between two floats must round to the even one; a library pow
// followed by a conversion to float may land on either side.
TEST(FloatMathPow, ExactResultsAndHalfwayCases) {
    struct Case {
        float base;
        float exponent;
        float expected;
    };
    const Case cases[] = {
        {2.0f, 10.0f, 1024.0f},
        {4.0f, 0.5f, 2.0f},
        {9.0f, 1.5f, 27.0f},
        {3.0f, 15.0f, 14348907.0f},
        // 4097^2 = 16785409, halfway between 16785408 (even mantissa) and 16785410.
        {4097.0f, 2.0f, 16785408.0f},
        // 4099^2 = 16801801, halfway between 16801800 (even) and 16801802.
        {4099.0f, 2.0f, 16801800.0f},
        // A negative whole power of a fraction is exact too.
        {0.5f, -2.0f, 4.0f},
    };
    for (const Case& c : cases) {
        // Both functions are held to the literal, so an error they had in common would still show.
        // In ReferencePow the positive whole exponents take the integer path; 0.5, 1.5 and -2 go
        // through the logarithm series.
        EXPECT_EQ(FloatMath::Pow(c.base, c.exponent), c.expected) << c.base << " ^ " << c.exponent;
        EXPECT_EQ(ReferencePow(c.base, c.exponent), c.expected)
            << "reference " << c.base << " ^ " << c.exponent;
    }
}

TEST(FloatMathPow, SpecialInputsFollowThePowerRules) {
    EXPECT_EQ(FloatMath::Pow(7.0f, 0.0f), 1.0f);
    EXPECT_EQ(FloatMath::Pow(1.0f, 1e30f), 1.0f);
    EXPECT_EQ(FloatMath::Pow(0.0f, 2.0f), 0.0f);
    EXPECT_EQ(FloatMath::Pow(-2.0f, 3.0f), -8.0f);
    EXPECT_EQ(FloatMath::Pow(-2.0f, 2.0f), 4.0f);
    // A negative base has no real power for a fractional exponent. NaN compares unequal even to
    // itself, hence isnan rather than EXPECT_EQ.
    EXPECT_TRUE(std::isnan(FloatMath::Pow(-2.0f, 0.5f)));
    EXPECT_TRUE(std::isinf(FloatMath::Pow(61.0f, 22.7f)));  // past the float range
    EXPECT_TRUE(std::isnan(FloatMath::Pow(NAN, 2.0f)));
}

}  // namespace
