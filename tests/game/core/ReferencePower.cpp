#include "ReferencePower.h"

#include <gmpxx.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace GravelmoorTests {

namespace {

constexpr mp_bitcnt_t kBits = 320;

mpf_class Make(double value) {
    mpf_class result(value, kBits);
    return result;
}

// atanh(z) = z + z^3/3 + z^5/5 + ... for small |z|.
mpf_class Atanh(const mpf_class& z) {
    mpf_class term(z, kBits);
    mpf_class zz(z * z, kBits);
    mpf_class sum(z, kBits);
    mpf_class epsilon = Make(std::ldexp(1.0, -330));
    for (unsigned long n = 3;; n += 2) {
        term *= zz;
        mpf_class piece(term / n, kBits);
        sum += piece;
        if (abs(piece) < epsilon) {
            return sum;
        }
    }
}

const mpf_class& Ln2() {
    static const mpf_class ln2 = [] {
        mpf_class third(Make(1.0) / 3, kBits);
        mpf_class twice(2 * Atanh(third), kBits);
        return twice;
    }();
    return ln2;
}

// ln(x) = k ln 2 + ln(t), t = x / 2^k in [0.75, 1.5), ln(t) = 2 atanh((t - 1) / (t + 1)).
mpf_class Ln(double x) {
    int exponent = 0;
    double fraction = std::frexp(x, &exponent);  // [0.5, 1)
    if (fraction < 0.75) {
        fraction *= 2;
        exponent -= 1;
    }
    mpf_class t = Make(fraction);
    mpf_class z((t - 1) / (t + 1), kBits);
    return exponent * Ln2() + 2 * Atanh(z);
}

// exp(v) = 2^n exp(r), |r| <= ln2 / 2, exp(r) by its series after halving r 16 times, then squared back.
mpf_class Exp(const mpf_class& v) {
    const mpf_class& ln2 = Ln2();
    mpf_class quotient(v / ln2, kBits);
    long n = std::lround(quotient.get_d());
    mpf_class r(v - n * ln2, kBits);
    mpf_class small(r, kBits);
    mpf_div_2exp(small.get_mpf_t(), small.get_mpf_t(), 16);
    mpf_class sum = Make(1.0);
    mpf_class term = Make(1.0);
    mpf_class epsilon = Make(std::ldexp(1.0, -330));
    for (unsigned long k = 1;; ++k) {
        term = term * small / k;
        sum += term;
        if (abs(term) < epsilon) {
            break;
        }
    }
    for (int i = 0; i < 16; ++i) {
        sum *= sum;
    }
    if (n >= 0) {
        mpf_mul_2exp(sum.get_mpf_t(), sum.get_mpf_t(), static_cast<mp_bitcnt_t>(n));
    } else {
        mpf_div_2exp(sum.get_mpf_t(), sum.get_mpf_t(), static_cast<mp_bitcnt_t>(-n));
    }
    return sum;
}

// The float nearest to a value known to far more bits than a float holds (never an exact tie here).
float NearestFloat(const mpf_class& value) {
    // Halfway between the largest float and 2^128: from there on the float is infinite.
    if (value >= Make(0x1.ffffffp127)) {
        return INFINITY;
    }
    float best = static_cast<float>(value.get_d());
    for (float candidate : {std::nextafter(best, 0.0f), best, std::nextafter(best, INFINITY)}) {
        if (std::isinf(candidate)) {
            continue;
        }
        mpf_class candidateError(abs(value - Make(candidate)), kBits);
        mpf_class bestError(abs(value - Make(best)), kBits);
        if (candidateError < bestError) {
            best = candidate;
        }
    }
    return best;
}

// An exact rational m x 2^e rounded to the nearest float, ties to even (normal range only).
float RoundExact(const mpz_class& odd, long twoPower) {
    long bits = static_cast<long>(mpz_sizeinbase(odd.get_mpz_t(), 2));
    long drop = bits > 24 ? bits - 24 : 0;
    mpz_class mantissa = odd >> drop;
    mpz_class rest = odd - (mantissa << drop);
    if (drop > 0) {
        mpz_class half = mpz_class(1) << (drop - 1);
        if (rest > half || (rest == half && mpz_odd_p(mantissa.get_mpz_t()))) {
            mantissa += 1;
        }
    }
    long scale = drop + twoPower;
    double magnitude = std::ldexp(mantissa.get_d(), static_cast<int>(scale));
    return magnitude >= 0x1p128 ? INFINITY : static_cast<float>(magnitude);
}

}  // namespace

float ReferencePow(float base, float exponent) {
    // Every intermediate GMP float, named or not, carries the full working precision.
    static const bool precisionSet = (mpf_set_default_prec(kBits), true);
    (void)precisionSet;
    if (!(base > 0.0f) || !std::isfinite(base) || !std::isfinite(exponent)) {
        throw std::invalid_argument("ReferencePow takes a positive finite base and a finite exponent");
    }
    if (exponent == std::floor(exponent) && exponent > 0.0f && exponent <= 256.0f) {
        int baseExponent = 0;
        float fraction = std::frexp(base, &baseExponent);
        mpz_class mantissa(static_cast<unsigned long>(std::ldexp(fraction, 24)));
        auto power = static_cast<unsigned long>(exponent);
        mpz_class raised;
        mpz_pow_ui(raised.get_mpz_t(), mantissa.get_mpz_t(), power);
        return RoundExact(raised, (static_cast<long>(baseExponent) - 24) * static_cast<long>(power));
    }
    mpf_class product(Make(exponent) * Ln(base), kBits);
    return NearestFloat(Exp(product));
}

}  // namespace GravelmoorTests
