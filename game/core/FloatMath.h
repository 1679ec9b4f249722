#pragma once

namespace Stonvik::Util {

// Single-precision arithmetic that must give the same float on every machine and library.
class FloatMath {
  public:
    // base raised to exponent, correctly rounded to the nearest float (ties to even): the value the
    // price rules are defined by. Library powf implementations differ in the last place, which shows
    // as a whole base cost when the truncated factor sits next to an integer. Special values (zero,
    // negative, infinite or NaN inputs) follow std::pow.
    static float Pow(float base, float exponent);
};

}  // namespace Stonvik::Util
