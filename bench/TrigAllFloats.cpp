// Checks Engine::Trig's sine and cosine over every one of the 2^32 float bit patterns, and its arc
// tangent of each over and under +-1, against the functions as they first shipped (kept below, frozen), so
// that a faster version is known to play the same game: every saved angle, every body pose, bit for bit.
// Where a result differs, the new one must still be the correctly rounded float of a long double reference,
// or the check fails.
//
//   build/bench/bench_TrigAllFloats [--threads N] [--reference]
//
// --reference also counts, for every input below 2^20 in size, the results of the new functions that a
// long double reference shows to be other than correctly rounded (it takes several times longer).
// Exit status 0 when nothing differs or every difference is correctly rounded.
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Trig.h"
#include "tests/common/CorrectlyRounded.h"

namespace {

// The first shipped sine and cosine, unchanged: reduction with std::nearbyint and std::fmod, Taylor
// series to 1/17! and 1/18!.
namespace Shipped {

// Pi/2 is split into parts, largest first. HalfPi1 ends in enough zero bits that k * HalfPi1 is
// exact for k into the millions; the later parts restore the digits it leaves out.
constexpr double TwoOverPi = 6.36619772367581382433e-01;
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624871116645580e-21;
constexpr double HalfPi3Tail = 8.47842766036889956997e-32;

// Writes x as k quarter turns plus a remainder r, and returns r with k modulo 4 in quadrant. For x
// = 5, x * TwoOverPi is 3.18, so k = 3, r = 5 - 4.712 = 0.288 and quadrant = 3; Sin then returns
// -cos(0.288) = -0.959.
double ReduceQuarterTurns(double x, int& quadrant) {
    const double k = std::nearbyint(x * TwoOverPi);
    // The order matters: taking off the largest part first cancels the leading digits, and the
    // small parts then correct what is left. A single product with pi/2 would lose those low bits
    // to rounding.
    const double r = ((x - k * HalfPi1) - k * HalfPi2) - k * (HalfPi3 + HalfPi3Tail);
    // The remainder is taken while k is still a double, because k for a large float does not fit
    // an int.
    quadrant = static_cast<int>(std::fmod(k, 4.0));
    // fmod keeps the sign of k, so k = -1 gives -1 here and becomes quadrant 3.
    if (quadrant < 0) {
        quadrant += 4;
    }
    return r;
}

// Horner evaluation from the 1/17! term down to 1/3!, with r itself added last so that the
// rounding of the small correction barely touches the result. Regrouping the terms can change the
// last bit, and with it the baseline that the comparison rests on.
double SinOnQuarter(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 355687428096000.0;
    sum = sum * r2 - 1.0 / 1307674368000.0;
    sum = sum * r2 + 1.0 / 6227020800.0;
    sum = sum * r2 - 1.0 / 39916800.0;
    sum = sum * r2 + 1.0 / 362880.0;
    sum = sum * r2 - 1.0 / 5040.0;
    sum = sum * r2 + 1.0 / 120.0;
    sum = sum * r2 - 1.0 / 6.0;
    return r + r * r2 * sum;
}

// The sum carries the opposite signs to the cosine series, since it is subtracted from 1 at the
// end; r = 0 gives exactly 1.
double CosOnQuarter(double r) {
    const double r2 = r * r;
    double sum = 1.0 / 6402373705728000.0;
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

float Sin(float radians) {
    // Infinity and NaN must leave before the reduction, which would otherwise convert a NaN to
    // int.
    if (!std::isfinite(radians)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    int quadrant = 0;
    const double r = ReduceQuarterTurns(radians, quadrant);
    const double value = quadrant == 0   ? SinOnQuarter(r)
                         : quadrant == 1 ? CosOnQuarter(r)
                         : quadrant == 2 ? -SinOnQuarter(r)
                                         : -CosOnQuarter(r);
    // Zero is returned as it came: the subtractions in the reduction turn -0 into +0, which a
    // bitwise comparison would report as a difference.
    return radians == 0 ? radians : static_cast<float>(value);
}

// Same reduction as Sin, with the quadrant table moved on by one quarter turn. Zero needs no case
// of its own, as either zero gives 1.
float Cos(float radians) {
    if (!std::isfinite(radians)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    int quadrant = 0;
    const double r = ReduceQuarterTurns(radians, quadrant);
    const double value = quadrant == 0   ? CosOnQuarter(r)
                         : quadrant == 1 ? -SinOnQuarter(r)
                         : quadrant == 2 ? -CosOnQuarter(r)
                                         : SinOnQuarter(r);
    return static_cast<float>(value);
}

// Arc tangent for t in [0, 1]. Above tan(pi/12) it uses atan(t) = pi/6 + atan((t * sqrt3 - 1) /
// (sqrt3 + t)), so the series only sees arguments up to about 0.268 in size: t = 1 becomes 0.732 /
// 2.732 = 0.268.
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
    for (int n = 29; n >= 3; n -= 2) {
        // The sign follows n / 2: n = 3 gives 1, odd, so -1/3; n = 5 gives 2, even, so +1/5. The
        // leading term t is added after the loop.
        sum = sum * t2 + ((n / 2) % 2 == 0 ? 1.0 : -1.0) / n;
    }
    return offset + t + t * t2 * sum;
}

// Finds the angle in [0, pi] from the size of y and the sign of x, then gives it the sign of y.
// The special cases are tested in order, each relying on the ones before it having been ruled out.
float Atan2(float y, float x) {
    constexpr double Pi = 3.14159265358979311600e+00;
    constexpr double HalfPi = 1.57079632679489655800e+00;
    if (std::isnan(x) || std::isnan(y)) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    // signbit, unlike a comparison with 0, tells -0 from +0: y = -0 with x = -1 must give -pi, not
    // pi.
    const bool negativeY = std::signbit(y);
    const bool negativeX = std::signbit(x);
    double angle = 0;
    // Tested before x == 0, so that two zeros give 0 or pi by the sign of x's zero and never reach
    // a division.
    if (y == 0) {
        angle = negativeX ? Pi : 0.0;
    } else if (x == 0) {
        // Both infinite must come before either one alone, as infinity over infinity would be NaN.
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
        // The smaller side is divided by the larger, which keeps the ratio in AtanOnUnit's range:
        // y = 3, x = 1 gives pi/2 - atan(1/3) = 1.249. In double, the quotient of two finite
        // floats can neither overflow nor underflow.
        const double first = ay <= ax ? AtanOnUnit(ay / ax) : HalfPi - AtanOnUnit(ax / ay);
        angle = negativeX ? Pi - first : first;
    }
    const float magnitude = static_cast<float>(angle);
    return negativeY ? -magnitude : magnitude;
}

}  // namespace Shipped

// The long double reference's own error, relative to the result, that leaves its rounding in doubt.
constexpr long double ReferenceError = 1e-17L;

std::optional<float> CorrectlyRounded(long double reference) {
    return Stonvik::Testing::CorrectlyRounded(reference, ReferenceError);
}

// Stricter than == for zeros, where +0 and -0 count as different, and looser for NaN, where
// identical patterns count as equal.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

enum class Verdict { Rounded, Wrong, Undecided };

// Undecided means the reference lies too near a tie to name one float, so the value is neither
// confirmed nor refuted.
Verdict Judge(float value, long double reference) {
    const std::optional<float> expected = CorrectlyRounded(reference);
    if (!expected) {
        return Verdict::Undecided;
    }
    return SameBits(value, *expected) ? Verdict::Rounded : Verdict::Wrong;
}

// One per worker, so counting needs no lock. In the arrays, index 0 is sine and index 1 is cosine.
struct Tally {
    std::uint64_t differing[2] = {};           // sine, cosine: new against shipped
    std::uint64_t differingWrong[2] = {};      // ... and the new one not correctly rounded
    std::uint64_t differingUndecided[2] = {};  // ... too near a tie for the long double reference
    std::uint64_t sinCosMismatch = 0;          // SinCos other than Sin and Cos
    std::uint64_t atan2Differing = 0;          // Atan2(y, +-1) and Atan2(+-1, x) against shipped
    std::uint64_t referenceWrong[2] = {};      // with --reference: new one not correctly rounded
    std::uint64_t referenceChecked = 0;

    // A new counter has to be summed here too, or what the workers count never reaches the printed
    // totals and the exit status.
    void Add(const Tally& other) {
        for (int f = 0; f < 2; ++f) {
            differing[f] += other.differing[f];
            differingWrong[f] += other.differingWrong[f];
            differingUndecided[f] += other.differingUndecided[f];
            referenceWrong[f] += other.referenceWrong[f];
        }
        sinCosMismatch += other.sinCosMismatch;
        atan2Differing += other.atan2Differing;
        referenceChecked += other.referenceChecked;
    }
};

std::mutex printing;
constexpr int MaxListed = 40;
std::atomic<int> listed{0};

void List(const char* what, float x, float shipped, float now, Verdict verdict) {
    // The atomic count is shared by all workers, so at most MaxListed lines appear in the whole
    // run; the tallies go on counting beyond that.
    if (listed.fetch_add(1) >= MaxListed) {
        return;
    }
    const char* verdictText = verdict == Verdict::Rounded ? "correctly rounded"
                              : verdict == Verdict::Wrong ? "NOT correctly rounded"
                                                          : "undecided by long double";
    std::lock_guard<std::mutex> lock(printing);
    std::printf("%s(%a = 0x%08x): shipped %a, now %a (%s)\n", what, x, std::bit_cast<std::uint32_t>(x),
                shipped, now, verdictText);
}

// Runs every comparison for one bit pattern and records the outcome in the calling worker's tally.
void CheckOne(float x, bool withReference, Tally& tally) {
    const float nowSin = Engine::Trig::Sin(x);
    const float nowCos = Engine::Trig::Cos(x);
    const Engine::Trig::SineCosine both = Engine::Trig::SinCos(x);
    if (!SameBits(both.sine, nowSin) || !SameBits(both.cosine, nowCos)) {
        ++tally.sinCosMismatch;
    }
    const float shipped[2] = {Shipped::Sin(x), Shipped::Cos(x)};
    const float now[2] = {nowSin, nowCos};
    for (int f = 0; f < 2; ++f) {
        if (SameBits(shipped[f], now[f])) {
            continue;
        }
        ++tally.differing[f];
        // Worked out only after a difference is found, because the long double functions are slow
        // and nearly free of use where the bits already agree.
        const long double reference =
            f == 0 ? sinl(static_cast<long double>(x)) : cosl(static_cast<long double>(x));
        const Verdict verdict = Judge(now[f], reference);
        tally.differingWrong[f] += verdict == Verdict::Wrong ? 1 : 0;
        tally.differingUndecided[f] += verdict == Verdict::Undecided ? 1 : 0;
        List(f == 0 ? "sin" : "cos", x, shipped[f], now[f], verdict);
    }
    // Every float as y over x = +-1 and as x under y = +-1 reaches the series with every float ratio
    // in [0, 1], on both sides of its pi/12 split, in all four quadrants.
    for (float unit : {1.0f, -1.0f}) {
        if (!SameBits(Engine::Trig::Atan2(x, unit), Shipped::Atan2(x, unit)) ||
            !SameBits(Engine::Trig::Atan2(unit, x), Shipped::Atan2(unit, x))) {
            // Prints only the first difference of each worker's tally and counts the rest. A sign
            // of unit adds at most one, even when both argument orders differ.
            if (tally.atan2Differing++ == 0) {
                std::lock_guard<std::mutex> lock(printing);
                std::printf("atan2 differs with %a and %g\n", x, unit);
            }
        }
    }
    // This check looks at the new functions alone, whether or not they agree with the shipped
    // ones. Undecided results are not counted, and referenceWrong is reported without affecting
    // the exit status.
    if (withReference && std::isfinite(x) && std::fabs(x) < 0x1p20f) {
        ++tally.referenceChecked;
        const long double references[2] = {sinl(static_cast<long double>(x)),
                                           cosl(static_cast<long double>(x))};
        for (int f = 0; f < 2; ++f) {
            if (Judge(now[f], references[f]) == Verdict::Wrong) {
                ++tally.referenceWrong[f];
                std::lock_guard<std::mutex> lock(printing);
                std::printf("%s(%a = 0x%08x) is %a, the long double reference %La rounds otherwise\n",
                            f == 0 ? "sin" : "cos", x, std::bit_cast<std::uint32_t>(x), now[f],
                            references[f]);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned threads = 15;
    bool withReference = false;
    for (int i = 1; i < argc; ++i) {
        // A --threads with no value after it falls through to the usage message. Text that is not
        // a number reads as 0 and is raised to 1.
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (std::strcmp(argv[i], "--reference") == 0) {
            withReference = true;
        } else {
            std::fprintf(stderr, "usage: %s [--threads N] [--reference]\n", argv[0]);
            return 2;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    constexpr std::uint64_t Patterns = std::uint64_t{1} << 32;
    // Sized before the first worker starts and never resized, so each worker's element stays in
    // place.
    std::vector<Tally> tallies(threads);
    std::vector<std::thread> workers;
    // Workers claim blocks of 2^20 patterns, 4096 in all, whenever they are free, so slow ranges
    // do not hold up one thread. The counter is 64 bits wide because it must reach 2^32 and run
    // past it by a block per worker.
    std::atomic<std::uint64_t> nextBlock{0};
    constexpr std::uint64_t Block = std::uint64_t{1} << 20;
    for (unsigned t = 0; t < threads; ++t) {
        // t is captured by value; by reference, a worker would see the loop's later values and
        // write to another's tally.
        workers.emplace_back([&, t] {
            for (std::uint64_t first = nextBlock.fetch_add(Block); first < Patterns;
                 first = nextBlock.fetch_add(Block)) {
                for (std::uint64_t bits = first; bits < first + Block; ++bits) {
                    CheckOne(std::bit_cast<float>(static_cast<std::uint32_t>(bits)), withReference,
                             tallies[t]);
                }
            }
        });
    }
    Tally total;
    for (unsigned t = 0; t < threads; ++t) {
        // The join comes before the read: only then is the worker's tally complete and free to be
        // used without a lock.
        workers[t].join();
        total.Add(tallies[t]);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("checked all %llu float bit patterns in %.1f s on %u threads\n",
                static_cast<unsigned long long>(Patterns), seconds, threads);
    const char* names[2] = {"sin", "cos"};
    for (int f = 0; f < 2; ++f) {
        std::printf(
            "%s: %llu differ from the shipped function (%llu not correctly rounded, %llu undecided)\n",
            names[f], static_cast<unsigned long long>(total.differing[f]),
            static_cast<unsigned long long>(total.differingWrong[f]),
            static_cast<unsigned long long>(total.differingUndecided[f]));
    }
    std::printf("SinCos other than Sin and Cos: %llu\n",
                static_cast<unsigned long long>(total.sinCosMismatch));
    std::printf("atan2 with one side +-1: %llu differ from the shipped function\n",
                static_cast<unsigned long long>(total.atan2Differing));
    if (withReference) {
        std::printf("reference check of %llu inputs below 2^20: sin %llu, cos %llu not correctly rounded\n",
                    static_cast<unsigned long long>(total.referenceChecked),
                    static_cast<unsigned long long>(total.referenceWrong[0]),
                    static_cast<unsigned long long>(total.referenceWrong[1]));
    }
    // A sine or cosine that differs but is correctly rounded passes, while an undecided one fails.
    // Any SinCos mismatch or atan2 difference fails outright, since no rounding verdict is taken
    // for those.
    const bool failed = total.differingWrong[0] + total.differingWrong[1] + total.differingUndecided[0] +
                            total.differingUndecided[1] + total.sinCosMismatch + total.atan2Differing >
                        0;
    return failed ? 1 : 0;
}
