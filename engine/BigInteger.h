#pragma once

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// Thrown by BigInteger::Parse for text that is not an optional "-" followed by decimal digits.
class BigIntegerParseError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// Money: an arbitrary-precision signed integer with value semantics (prices, rewards, balances).
class BigInteger {
  public:
    BigInteger() = default;
    BigInteger(int32_t value);
    BigInteger(uint32_t value);
    BigInteger(int64_t value);
    BigInteger(uint64_t value);
    // Every float amount that becomes money goes through here: truncation toward zero.
    // NaN and infinities are not amounts of money; they throw std::domain_error.
    static BigInteger FromFloat(float value);

    // Decimal text: an optional leading "-" then one or more digits; anything else throws
    // BigIntegerParseError.
    static BigInteger Parse(std::string_view text);
    static bool TryParse(std::string_view text, BigInteger& out);
    // base raised to exponent, computed at once (not by repeated multiplication).
    static BigInteger Power(uint32_t base, uint32_t exponent);

    // Decimal digits without separators, "-" first when negative.
    std::string ToString() const;
    // The same digits appended to `out`; allocates only when `out` has no room for them.
    void AppendDecimal(std::string& out) const;
    // Clamps into [0, 2^64 - 1]: negative values read as 0, values past the top as 2^64 - 1.
    uint64_t ToUInt64Saturating() const;
    // The value as a double, rounded to the nearest representable one (ties to even; infinity past the
    // double range), for rates and progress bars only.
    double ToDouble() const;

    int Sign() const;

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b);
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b);
    BigInteger operator-() const;
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);
    // Becomes a float amount truncated toward zero, as FromFloat would make it, in the storage it
    // already has: once that is large enough this allocates nothing. Throws like FromFloat and then
    // keeps its value.
    void AssignTruncated(float amount);
    // Divided by `divisor` (not 0), truncated toward zero, in place.
    void DivideTruncated(uint32_t divisor);
    // Becomes `value` in the storage it already has.
    void AssignUnsigned(uint64_t value);
    // Multiplied by `factor`, and `amount` added, in place: the storage grows only when the result needs
    // more, so a price worked out again and again into one number allocates nothing once it is large enough.
    void MultiplyUnsigned(uint32_t factor);
    void AddUnsigned(uint32_t amount);

    friend bool operator==(const BigInteger& a, const BigInteger& b);
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b);

  private:
    explicit BigInteger(mpz_class value) : value_(std::move(value)) {}
    mpz_class value_;
};

}  // namespace Engine
