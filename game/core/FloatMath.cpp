#include "game/core/FloatMath.h"

#include <gmpxx.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Stonvik::Util {

namespace {

// Sixteen units in the last place of long double (80-bit on x86-64, where powl is within 1 ulp).
const long double kLongDoubleSlack = std::ldexp(1.0L, -(LDBL_MANT_DIG - 4));

// Where a value above FLT_MAX starts to round to infinity: halfway between FLT_MAX and 2^128.
constexpr long double kOverflowMidpoint = 0x1.ffffffp127L;

// The two rounding boundaries around `nearest` (the float a wide value rounds to): halfway to each
// neighbour. Halfway points between floats are exact in double and long double.
struct RoundingBoundaries {
    long double below;
    long double above;
};

RoundingBoundaries BoundariesAround(float nearest) {
    float down = std::nextafter(nearest, -INFINITY);
    float up = std::nextafter(nearest, INFINITY);
    long double below = (static_cast<long double>(nearest) + static_cast<long double>(down)) / 2;
    long double above = std::isinf(up)
                            ? kOverflowMidpoint
                            : (static_cast<long double>(nearest) + static_cast<long double>(up)) / 2;
    if (std::isinf(nearest)) {
        below = kOverflowMidpoint;
        above = INFINITY;
    }
    return {below, above};
}

// The float nearest to `approximation` when the true value is known to lie within `relativeError` of
// it and no rounding boundary lies in that interval; nothing when the interval straddles a boundary.
std::optional<float> RoundIfUnambiguous(long double approximation, long double relativeError) {
    float nearest = static_cast<float>(approximation);
    if (nearest == 0.0f) {
        // Underflow to zero: the game never gets here; let the wide value decide.
        return nearest;
    }
    RoundingBoundaries bounds = BoundariesAround(nearest);
    long double slack = std::fabs(approximation) * relativeError;
    if (approximation - slack > bounds.below && approximation + slack < bounds.above) {
        return nearest;
    }
    return std::nullopt;
}

// A whole number held in a GMP integer times 2^shift, rounded once to the nearest float, ties to even.
float RoundScaledInteger(const mpz_class& value, long exponentOfTwo) {
    long bits = static_cast<long>(mpz_sizeinbase(value.get_mpz_t(), 2));
    long dropped = bits > 24 ? bits - 24 : 0;
    mpz_class kept = value >> dropped;
    if (dropped > 0) {
        mpz_class remainder = value - (kept << dropped);
        mpz_class half = mpz_class(1) << (dropped - 1);
        int side = cmp(remainder, half);
        if (side > 0 || (side == 0 && mpz_odd_p(kept.get_mpz_t()))) {
            kept += 1;
        }
    }
    return std::ldexp(static_cast<float>(kept.get_ui()), static_cast<int>(dropped + exponentOfTwo));
}

// The exact result when base^exponent is a rational number that GMP can hold cheaply: the exponent is
// p / 2^k with a small k and the base's odd part is a perfect 2^k-th power. Only such results can sit
// exactly on a rounding boundary; every other power is irrational and a wide approximation settles it.
std::optional<float> ExactPowerIfRational(float base, float exponent) {
    if (exponent <= 0.0f) {
        // A negative or zero power of a float is exact only as a power of two, never a halfway point.
        return std::nullopt;
    }
    int baseExponent = 0;
    float baseFraction = std::frexp(base, &baseExponent);
    auto baseOdd = static_cast<uint32_t>(std::ldexp(baseFraction, 24));
    long baseShift = baseExponent - 24;
    while ((baseOdd & 1u) == 0) {
        baseOdd >>= 1;
        ++baseShift;
    }
    int powerExponent = 0;
    float powerFraction = std::frexp(exponent, &powerExponent);
    auto numerator = static_cast<uint32_t>(std::ldexp(powerFraction, 24));
    long denominatorLog2 = 24 - powerExponent;
    while ((numerator & 1u) == 0 && denominatorLog2 > 0) {
        numerator >>= 1;
        --denominatorLog2;
    }
    if (denominatorLog2 < 0) {
        // A whole exponent of 2^24 or more: far past any power a float can hold unless the base is 1.
        return std::nullopt;
    }
    if (denominatorLog2 > 6 || numerator > 4096) {
        return std::nullopt;
    }
    unsigned long root = 1ul << denominatorLog2;
    mpz_class odd(baseOdd);
    mpz_class oddRoot;
    if (mpz_root(oddRoot.get_mpz_t(), odd.get_mpz_t(), root) == 0) {
        return std::nullopt;
    }
    long twoPower = baseShift * static_cast<long>(numerator);
    if (twoPower % static_cast<long>(root) != 0) {
        return std::nullopt;
    }
    mpz_class power;
    mpz_pow_ui(power.get_mpz_t(), oddRoot.get_mpz_t(), numerator);
    return RoundScaledInteger(power, twoPower / static_cast<long>(root));
}

bool IsWholeNumber(float value) {
    return std::isfinite(value) && std::nearbyint(value) == value;
}

bool IsOddWholeNumber(float value) {
    return IsWholeNumber(value) && std::fabs(std::fmod(value, 2.0f)) == 1.0f;
}

}  // namespace

float FloatMath::Pow(float base, float exponent) {
    if (!std::isfinite(base) || !std::isfinite(exponent) || base == 0.0f || exponent == 0.0f ||
        base == 1.0f) {
        return std::pow(base, exponent);
    }
    if (base < 0.0f) {
        if (!IsWholeNumber(exponent)) {
            return std::pow(base, exponent);  // NaN: a negative number has no real fractional power
        }
        float magnitude = Pow(-base, exponent);
        return IsOddWholeNumber(exponent) ? -magnitude : magnitude;
    }
    // glibc's pow is within 1 ulp of double: two ulps of slack.
    double wide = std::pow(static_cast<double>(base), static_cast<double>(exponent));
    if (auto rounded = RoundIfUnambiguous(wide, 0x1p-51L)) {
        return *rounded;
    }
    // Close to a halfway point between two floats: ask again with 11 more bits.
    long double wider = std::pow(static_cast<long double>(base), static_cast<long double>(exponent));
    if (auto rounded = RoundIfUnambiguous(wider, kLongDoubleSlack)) {
        return *rounded;
    }
    if (auto exact = ExactPowerIfRational(base, exponent)) {
        return *exact;
    }
    return static_cast<float>(wider);
}

}  // namespace Stonvik::Util
