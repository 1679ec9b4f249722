#include "engine/core/Trig.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

extern "C" const int gravelmoor_trig_library_names;

namespace Engine {

namespace {

// Being linked is what makes the physics library's calls reach this module (see Trig.h).
[[maybe_unused]] const int* const libraryNamesLinked = &gravelmoor_trig_library_names;

constexpr double Pi = 3.14159265358979311600e+00;
constexpr double HalfPi = 1.57079632679489655800e+00;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits and a tail, so that k * part is exact for the k a float can need and the
// reduced angle keeps about 100 bits of pi/2.
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624871116645580e-21;
constexpr double HalfPi3Tail = 8.47842766036889956997e-32;

// Adding this to a double below 2^51 in size leaves a whole number rounded to nearest, ties to even (as
// std::nearbyint does, but without a library call), with that number's low bits at the bottom of the
// double's bits.
constexpr double RoundingShift = 0x1.8p52;
// Below this size the whole number of quarter turns fits RoundingShift's trick.
constexpr float ShiftedReductionLimit = 0x1p50f;
// Below this size sin(x) rounds to x and cos(x) to 1 as floats: x*x/6 and x*x/2 stay under half a float
// ulp of the result.
constexpr float TinyAngle = 0x1p-12f;

struct Reduced {
    double r;
    unsigned quadrant;
};

// The angle less the nearest whole number of quarter turns, and that number modulo 4.
double ReduceQuarterTurnsSlowly(double x, int& quadrant) {
    const double k = std::nearbyint(x * TwoOverPi);
    const double r = ((x - k * HalfPi1) - k * HalfPi2) - k * (HalfPi3 + HalfPi3Tail);
    quadrant = static_cast<int>(std::fmod(k, 4.0));
    if (quadrant < 0) {
        quadrant += 4;
    }
    return r;
}

// The same numbers as ReduceQuarterTurnsSlowly, bit for bit, for angles below ShiftedReductionLimit.
Reduced ReduceQuarterTurns(float radians) {
    const double x = radians;
    if (!(std::fabs(radians) < ShiftedReductionLimit)) {
        int quadrant = 0;
        const double r = ReduceQuarterTurnsSlowly(x, quadrant);
        return {r, static_cast<unsigned>(quadrant)};
    }
    const double shifted = x * TwoOverPi + RoundingShift;
    const double k = shifted - RoundingShift;
    const double r = ((x - k * HalfPi1) - k * HalfPi2) - k * (HalfPi3 + HalfPi3Tail);
    return {r, static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted)) & 3u};
}

// Taylor series on |r| <= pi/4, to a term below 1e-17 of the result.
double SinOnQuarter(double r, double r2) {
    double sum = 1.0 / 355687428096000.0;  // 1/17!
    sum = sum * r2 - 1.0 / 1307674368000.0;
    sum = sum * r2 + 1.0 / 6227020800.0;
    sum = sum * r2 - 1.0 / 39916800.0;
    sum = sum * r2 + 1.0 / 362880.0;
    sum = sum * r2 - 1.0 / 5040.0;
    sum = sum * r2 + 1.0 / 120.0;
    sum = sum * r2 - 1.0 / 6.0;
    return r + r * r2 * sum;
}

double CosOnQuarter(double r2) {
    double sum = 1.0 / 6402373705728000.0;  // 1/18!
    sum = sum * r2 - 1.0 / 20922789888000.0;
    sum = sum * r2 + 1.0 / 87178291200.0;
    sum = sum * r2 - 1.0 / 479001600.0;
    sum = sum * r2 + 1.0 / 3628800.0;
    sum = sum * r2 - 1.0 / 40320.0;
    sum = sum * r2 + 1.0 / 720.0;
    sum = sum * r2 - 1.0 / 24.0;
    sum = sum * r2 + 0.5;
    return 1.0 - r2 * sum;
}

// The series' terms +-1/n for n = 29, 27, ... 3, divided once when the program is built: the same
// correctly rounded quotients the divisions at every call gave.
constexpr std::array<double, 14> AtanSeriesTerms = [] {
    std::array<double, 14> terms{};
    std::size_t i = 0;
    for (int n = 29; n >= 3; n -= 2) {
        terms[i++] = ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
    }
    return terms;
}();

// atan on [0, 1]: below tan(pi/12) by its series, above it through atan(t) = pi/6 + atan(u) with
// u = (t*sqrt(3) - 1) / (sqrt(3) + t), which lands in [-tan(pi/12), tan(pi/12)].
double AtanOnUnit(double t) {
    constexpr double TanPiOver12 = 0.26794919243112269;
    constexpr double Sqrt3 = 1.73205080756887719318;
    constexpr double PiOver6 = 5.23598775598298815659e-01;
    double offset = 0;
    if (t > TanPiOver12) {
        t = (t * Sqrt3 - 1.0) / (Sqrt3 + t);
        offset = PiOver6;
    }
    const double t2 = t * t;
    double sum = 0;
    for (double term : AtanSeriesTerms) {
        sum = sum * t2 + term;
    }
    return offset + t + t * t2 * sum;
}

// The physics library turns the same body angle many times in a step (each of a body's contacts in each
// solver pass, then its fixtures from the step's first angle); in a played game three in four of its
// sincosf calls that need work repeat an angle met among the last thousand or so. A small table keyed
// on the angle's bits, one per thread, answers those. A slot starts as +0's bits, which never gets this
// far (TinyAngle answers it), so an unused slot never matches.
// Below 2^20 in size one angle's sine lies so near a rounding tie (2^-54 of it) that the double
// evaluation's own error rounds it the wrong way: 9830.3984375, found by checking every float against a
// long double reference (bench_TrigAllFloats --reference). Its correctly rounded sine is kept here.
constexpr std::uint32_t HardSineAngleBits = 0x46199998u;
constexpr float HardSine = -0x1.63f4bap-2f;

float WithHardSine(float radians, float sine) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(radians);
    if ((bits & 0x7fffffffu) != HardSineAngleBits) {
        return sine;
    }
    return (bits >> 31) != 0 ? -HardSine : HardSine;
}

struct RememberedAngle {
    std::uint32_t bits;
    float sine;
    float cosine;
};
constexpr int RememberedAngleBits = 10;
thread_local RememberedAngle rememberedAngles[1 << RememberedAngleBits];

// sin and cos of a reduced angle, each the polynomial of its quadrant.
double SineOfReduced(Reduced a) {
    switch (a.quadrant) {
        case 0:
            return SinOnQuarter(a.r, a.r * a.r);
        case 1:
            return CosOnQuarter(a.r * a.r);
        case 2:
            return -SinOnQuarter(a.r, a.r * a.r);
        default:
            return -CosOnQuarter(a.r * a.r);
    }
}

double CosineOfReduced(Reduced a) {
    return SineOfReduced({a.r, (a.quadrant + 1) & 3u});
}

}  // namespace

float Trig::Sin(float radians) {
    if (std::fabs(radians) < TinyAngle) {
        return radians;  // a zero keeps its sign, as sin(-0) is -0
    }
    if (!std::isfinite(radians)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return WithHardSine(radians, static_cast<float>(SineOfReduced(ReduceQuarterTurns(radians))));
}

float Trig::Cos(float radians) {
    if (std::fabs(radians) < TinyAngle) {
        return 1.0f;
    }
    if (!std::isfinite(radians)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    return static_cast<float>(CosineOfReduced(ReduceQuarterTurns(radians)));
}

Trig::SineCosine Trig::SinCos(float radians) {
    if (std::fabs(radians) < TinyAngle) {
        return {radians, 1.0f};
    }
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(radians);
    const RememberedAngle& slot = rememberedAngles[(bits * 2654435761u) >> (32 - RememberedAngleBits)];
    if (slot.bits == bits) {
        return {slot.sine, slot.cosine};
    }
    return ComputeAndRemember(radians);
}

// Out of line, so that a remembered angle's path saves no registers for the work it does not do.
[[gnu::noinline]] Trig::SineCosine Trig::ComputeAndRemember(float radians) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(radians);
    const SineCosine both = ComputeSinCos(radians);
    rememberedAngles[(bits * 2654435761u) >> (32 - RememberedAngleBits)] = {bits, both.sine, both.cosine};
    return both;
}

Trig::SineCosine Trig::ComputeSinCos(float radians) {
    if (!std::isfinite(radians)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    const Reduced reduced = ReduceQuarterTurns(radians);
    const double r2 = reduced.r * reduced.r;
    const double sine = SinOnQuarter(reduced.r, r2);
    const double cosine = CosOnQuarter(r2);
    SineCosine both;
    switch (reduced.quadrant) {
        case 0:
            both = {static_cast<float>(sine), static_cast<float>(cosine)};
            break;
        case 1:
            both = {static_cast<float>(cosine), static_cast<float>(-sine)};
            break;
        case 2:
            both = {static_cast<float>(-sine), static_cast<float>(-cosine)};
            break;
        default:
            both = {static_cast<float>(-cosine), static_cast<float>(sine)};
            break;
    }
    both.sine = WithHardSine(radians, both.sine);
    return both;
}

float Trig::Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const bool negativeY = std::signbit(y);
    const bool negativeX = std::signbit(x);
    double angle = 0;
    if (y == 0) {
        angle = negativeX ? Pi : 0.0;
    } else if (x == 0) {
        angle = HalfPi;
    } else if (std::isinf(x) && std::isinf(y)) {
        angle = negativeX ? 3.0 * Pi / 4.0 : Pi / 4.0;
    } else if (std::isinf(x)) {
        angle = negativeX ? Pi : 0.0;
    } else if (std::isinf(y)) {
        angle = HalfPi;
    } else {
        const double ay = std::fabs(static_cast<double>(y));
        const double ax = std::fabs(static_cast<double>(x));
        const double first = ay <= ax ? AtanOnUnit(ay / ax) : HalfPi - AtanOnUnit(ax / ay);
        angle = negativeX ? Pi - first : first;
    }
    const float magnitude = static_cast<float>(angle);
    return negativeY ? -magnitude : magnitude;
}

}  // namespace Engine

extern "C" {

float gravelmoor_trig_sin(float radians) {
    return Engine::Trig::Sin(radians);
}

float gravelmoor_trig_cos(float radians) {
    return Engine::Trig::Cos(radians);
}

void gravelmoor_trig_sincos(float radians, float* sine, float* cosine) {
    const Engine::Trig::SineCosine both = Engine::Trig::SinCos(radians);
    *sine = both.sine;
    *cosine = both.cosine;
}

float gravelmoor_trig_atan2(float y, float x) {
    return Engine::Trig::Atan2(y, x);
}
}
