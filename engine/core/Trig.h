#pragma once

namespace Engine {

// Sine, cosine and arc tangent of floats that give the same bits on every platform: computed in double
// precision with nothing but additions, multiplications, a division and a square root (each exactly
// rounded by IEEE rules), then rounded to float once, which makes them correctly rounded but for
// inputs a hair from a rounding tie. The C libraries' sinf, cosf and atan2f differ in the last bit
// between the desktop and the browser, which is enough to make one seed play two different games.
//
// The physics library calls sinf, cosf, sincosf and atan2f for every turning body; this module also
// defines those names for the whole program (TrigLibraryNames.cpp), so its calls come here too.
class Trig {
  public:
    static float Sin(float radians);
    static float Cos(float radians);
    struct SineCosine {
        float sine;
        float cosine;
    };
    // Both of one angle for the price of one reduction; the same bits as Sin and Cos.
    static SineCosine SinCos(float radians);
    // The angle of (x, y) in (-pi, pi], with the C library's rules for zeros, infinities and NaN.
    static float Atan2(float y, float x);

  private:
    static SineCosine ComputeAndRemember(float radians);
    static SineCosine ComputeSinCos(float radians);
};

}  // namespace Engine
