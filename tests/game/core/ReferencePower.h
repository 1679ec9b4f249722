#pragma once

namespace GravelmoorTests {

// base^exponent correctly rounded to float (ties to even), computed independently of the game's code:
// exactly with GMP integers when the exponent is a whole number, otherwise as exp(exponent x ln base)
// with 320-bit GMP floats, which leaves no doubt about the nearest float. Positive finite base only.
float ReferencePow(float base, float exponent);

}  // namespace GravelmoorTests
