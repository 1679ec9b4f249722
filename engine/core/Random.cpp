/*
 * Draws every random number from one shared mt19937_64, seeded with a constant until Seed is
 * called, so runs that make the same calls in the same order get the same numbers.
 */
#include "engine/core/Random.h"

#include <utility>

namespace Engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(5489u);
    return generator;
}

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 24 random bits map exactly onto floats in [0, 1] with both ends reachable.
    constexpr uint64_t steps = (uint64_t{1} << 24) - 1;
    uint64_t bits = Generator()() >> 40;
    return static_cast<float>(bits) / static_cast<float>(steps);
}

float Random::Range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    float span = max - min;
    float offset = span * Value();
    float result = min + offset;
    // Rounding in the sum can land just above max.
    return result > max ? max : result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // Widened first, as the difference of two ints can exceed int's range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    // Rejection keeps every value equally likely (no modulo bias).
    uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t draw = Generator()();
    // With span 10 the limit is 18446744073709551610, so the top six draws are repeated.
    while (draw >= limit) {
        draw = Generator()();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

}  // namespace Engine
