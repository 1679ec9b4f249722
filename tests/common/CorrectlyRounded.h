#pragma once

#include <cmath>
#include <optional>

namespace Stonvik::Testing {

// The float nearest to a long double reference, or nothing when the reference lies within
// `relativeError` of a halfway point between two floats, where its own error could decide the rounding.
inline std::optional<float> CorrectlyRounded(long double reference, long double relativeError) {
    const float nearest = static_cast<float>(reference);
    const float other =
        reference > nearest ? std::nextafter(nearest, INFINITY) : std::nextafter(nearest, -INFINITY);
    const long double halfway = (static_cast<long double>(nearest) + other) / 2;
    if (std::fabs(reference - halfway) < std::fabs(static_cast<long double>(nearest)) * relativeError) {
        return std::nullopt;
    }
    return nearest;
}

}  // namespace Stonvik::Testing
