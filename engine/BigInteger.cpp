#include "engine/BigInteger.h"

#include <cmath>
#include <limits>

namespace Engine {

namespace {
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

std::string BigInteger::ToString() const {
    return value_.get_str(10);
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
    return value_.get_d();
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
