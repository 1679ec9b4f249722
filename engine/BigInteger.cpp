#include "engine/BigInteger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace Engine {

namespace {

// GMP takes its memory through operator new and delete like the rest of the program, so the heap
// counters of the tests and benchmarks see money arithmetic too.
void* GmpAllocate(size_t size) {
    return ::operator new(size);
}

void* GmpReallocate(void* old, size_t oldSize, size_t newSize) {
    void* fresh = ::operator new(newSize);
    std::memcpy(fresh, old, std::min(oldSize, newSize));
    ::operator delete(old);
    return fresh;
}

void GmpFree(void* memory, size_t) {
    ::operator delete(memory);
}

// Before any other static object of the program can hold a number.
struct GmpMemoryRouting {
    GmpMemoryRouting() { mp_set_memory_functions(&GmpAllocate, &GmpReallocate, &GmpFree); }
};
__attribute__((init_priority(101))) const GmpMemoryRouting gmpMemoryRouting;

mpz_class FromUnsigned64(uint64_t value) {
    mpz_class result;
    mpz_import(result.get_mpz_t(), 1, 1, sizeof(value), 0, 0, &value);
    return result;
}

bool IsDecimalInteger(std::string_view text) {
    size_t start = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (start == text.size()) {
        return false;
    }
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}
}  // namespace

BigInteger::BigInteger(int32_t value) : value_(static_cast<signed long>(value)) {}
BigInteger::BigInteger(uint32_t value) : value_(static_cast<unsigned long>(value)) {}
BigInteger::BigInteger(int64_t value) {
    if (value < 0) {
        // Negate in unsigned arithmetic so INT64_MIN does not overflow.
        value_ = -FromUnsigned64(0 - static_cast<uint64_t>(value));
    } else {
        value_ = FromUnsigned64(static_cast<uint64_t>(value));
    }
}
BigInteger::BigInteger(uint64_t value) : value_(FromUnsigned64(value)) {}

BigInteger BigInteger::FromFloat(float value) {
    if (!std::isfinite(value)) {
        throw std::domain_error("BigInteger::FromFloat: not a finite amount");
    }
    // mpz_set_d truncates toward zero, and a float is exactly representable as a double.
    mpz_class result;
    mpz_set_d(result.get_mpz_t(), static_cast<double>(value));
    return BigInteger(std::move(result));
}

BigInteger BigInteger::Parse(std::string_view text) {
    BigInteger result;
    if (!TryParse(text, result)) {
        throw BigIntegerParseError("not a decimal integer: \"" + std::string(text.substr(0, 64)) + "\"");
    }
    return result;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& out) {
    if (!IsDecimalInteger(text)) {
        return false;
    }
    mpz_class value;
    if (value.set_str(std::string(text), 10) != 0) {
        return false;
    }
    out = BigInteger(std::move(value));
    return true;
}

BigInteger BigInteger::Power(uint32_t base, uint32_t exponent) {
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), base, exponent);
    return BigInteger(std::move(result));
}

std::string BigInteger::ToString() const {
    return value_.get_str(10);
}

void BigInteger::DivideTruncated(uint32_t divisor) {
    mpz_tdiv_q_ui(value_.get_mpz_t(), value_.get_mpz_t(), divisor);
}

void BigInteger::AssignUnsigned(uint64_t value) {
    mpz_import(value_.get_mpz_t(), 1, 1, sizeof(value), 0, 0, &value);
}

void BigInteger::MultiplyUnsigned(uint32_t factor) {
    mpz_mul_ui(value_.get_mpz_t(), value_.get_mpz_t(), factor);
}

void BigInteger::AddUnsigned(uint32_t amount) {
    mpz_add_ui(value_.get_mpz_t(), value_.get_mpz_t(), amount);
}

void BigInteger::AppendDecimal(std::string& out) const {
    const size_t start = out.size();
    // Room for the digits (GMP's count may be one too many), a sign and the terminating zero.
    out.resize(start + mpz_sizeinbase(value_.get_mpz_t(), 10) + 2);
    mpz_get_str(out.data() + start, 10, value_.get_mpz_t());
    out.resize(start + std::strlen(out.data() + start));
}

uint64_t BigInteger::ToUInt64Saturating() const {
    if (sgn(value_) <= 0) {
        return 0;
    }
    if (mpz_sizeinbase(value_.get_mpz_t(), 2) > 64) {
        return std::numeric_limits<uint64_t>::max();
    }
    uint64_t result = 0;
    mpz_export(&result, nullptr, 1, sizeof(result), 0, 0, value_.get_mpz_t());
    return result;
}

double BigInteger::ToDouble() const {
    // GMP's own conversion truncates; round the magnitude to 53 bits by hand instead.
    constexpr size_t mantissaBits = std::numeric_limits<double>::digits;
    mpz_class magnitude = abs(value_);
    const size_t bits = mpz_sizeinbase(magnitude.get_mpz_t(), 2);
    if (sgn(magnitude) == 0 || bits <= mantissaBits) {
        return value_.get_d();
    }
    // Keep one bit more than the mantissa (the rounding bit) and note whether anything below it is set.
    const mp_bitcnt_t dropped = bits - mantissaBits - 1;
    const bool sticky = mpz_scan1(magnitude.get_mpz_t(), 0) < dropped;
    mpz_class kept;
    mpz_fdiv_q_2exp(kept.get_mpz_t(), magnitude.get_mpz_t(), dropped);
    const bool roundBit = mpz_tstbit(kept.get_mpz_t(), 0) != 0;
    mpz_fdiv_q_2exp(kept.get_mpz_t(), kept.get_mpz_t(), 1);
    if (roundBit && (sticky || mpz_tstbit(kept.get_mpz_t(), 0) != 0)) {
        kept += 1;
    }
    const double rounded = std::ldexp(kept.get_d(), static_cast<int>(dropped + 1));
    return sgn(value_) < 0 ? -rounded : rounded;
}

int BigInteger::Sign() const {
    return sgn(value_);
}

BigInteger operator+(const BigInteger& a, const BigInteger& b) {
    return BigInteger(mpz_class(a.value_ + b.value_));
}
BigInteger operator-(const BigInteger& a, const BigInteger& b) {
    return BigInteger(mpz_class(a.value_ - b.value_));
}
BigInteger operator*(const BigInteger& a, const BigInteger& b) {
    return BigInteger(mpz_class(a.value_ * b.value_));
}
BigInteger BigInteger::operator-() const {
    return BigInteger(mpz_class(-value_));
}
BigInteger& BigInteger::operator+=(const BigInteger& other) {
    value_ += other.value_;
    return *this;
}
void BigInteger::AssignTruncated(float amount) {
    if (!std::isfinite(amount)) {
        throw std::domain_error("BigInteger::AssignTruncated: not a finite amount");
    }
    // mpz_set_d truncates toward zero and grows the storage only when the value needs more.
    mpz_set_d(value_.get_mpz_t(), static_cast<double>(amount));
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
    value_ -= other.value_;
    return *this;
}
BigInteger& BigInteger::operator*=(const BigInteger& other) {
    value_ *= other.value_;
    return *this;
}

bool operator==(const BigInteger& a, const BigInteger& b) {
    return cmp(a.value_, b.value_) == 0;
}
std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    int c = cmp(a.value_, b.value_);
    return c < 0 ? std::strong_ordering::less
                 : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

}  // namespace Engine
