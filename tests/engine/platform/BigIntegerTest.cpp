/*
 * Checks whole numbers of unlimited size, mostly by comparing their decimal text, so that no
 * built-in type limits the expected value. The first tests cover the ways in (integers, floats,
 * text), the next arithmetic and the ways out to uint64_t and double. The last two hold the
 * in-place operations to the results of the ones that make new numbers, which serve as their
 * reference.
 */
#include "engine/BigInteger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

using Engine::BigInteger;

TEST(BigInteger, ConstructsFromEveryIntegerWidth) {
    // Written as a difference because 2147483648 does not fit an int32_t before the minus is
    // applied. The smallest value of a signed type is the hard one: its magnitude has no positive
    // counterpart in the same type.
    EXPECT_EQ(BigInteger(int32_t{-2147483647 - 1}).ToString(), "-2147483648");
    EXPECT_EQ(BigInteger(uint32_t{4294967295u}).ToString(), "4294967295");
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(BigInteger(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger().ToString(), "0");
}

TEST(BigInteger, FloatTruncatesTowardZero) {
    struct Case {
        float value;
        const char* text;
    };
    // The expected texts are the exact values of the floats, not of the literals. A float has 24
    // bits of precision, so 16777217 (2^24 + 1) is already 16777216 when it gets here, and 1e20f
    // is really 100000002004087734272. Results between -1 and 1 must be a plain 0 without a minus.
    const Case cases[] = {
        {0.0f, "0"},
        {0.9f, "0"},
        {-0.9f, "0"},
        {0.999f, "0"},
        {-0.999f, "0"},
        {-0.0f, "0"},
        {1.5f, "1"},
        {-1.5f, "-1"},
        {16777217.0f, "16777216"},
        {1e20f, "100000002004087734272"},
        {-3e9f, "-3000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BigInteger::FromFloat(c.value).ToString(), c.text) << c.value;
    }
    EXPECT_THROW(BigInteger::FromFloat(std::numeric_limits<float>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(BigInteger::FromFloat(std::numeric_limits<float>::infinity()), std::domain_error);
}

TEST(BigInteger, ParsesOnlyOptionalMinusAndDigits) {
    EXPECT_EQ(BigInteger::Parse("123456789012345678901234567890").ToString(),
              "123456789012345678901234567890");
    EXPECT_EQ(BigInteger::Parse("-42").ToString(), "-42");
    EXPECT_EQ(BigInteger::Parse("007").ToString(), "7");
    EXPECT_EQ(BigInteger::Parse("-0").ToString(), "0");
    // No spaces, plus signs, separators, exponents or hex digits are accepted, and a minus needs
    // digits after it.
    for (const char* bad : {"", "-", "+5", " 5", "5 ", "1,000", "1e5", "12x", "12a", "--1", "0x10", "-0-"}) {
        EXPECT_THROW(BigInteger::Parse(bad), Engine::BigIntegerParseError) << '"' << bad << '"';
        // A failed TryParse must not write to its output, so the 7 has to survive.
        BigInteger untouched(7);
        EXPECT_FALSE(BigInteger::TryParse(bad, untouched));
        EXPECT_EQ(untouched, BigInteger(7));
    }
}

TEST(BigInteger, ArithmeticAndOrderBeyondSixtyFourBits) {
    // The largest uint64_t, so adding one needs a bit more than 64 bits and the square needs 128.
    BigInteger big = BigInteger::Parse("18446744073709551615");
    EXPECT_EQ((big + BigInteger(1)).ToString(), "18446744073709551616");
    EXPECT_EQ((BigInteger(5) - BigInteger(8)).ToString(), "-3");
    EXPECT_EQ((big * big).ToString(), "340282366920938463426481119284349108225");
    EXPECT_LT(BigInteger(-1), BigInteger(0));
    EXPECT_GT(big + BigInteger(1), big);
    EXPECT_EQ(BigInteger(3) <=> BigInteger(3), std::strong_ordering::equal);
    // Passes through zero and back: 10 - 15 = -5, times -2 = 10, plus 1 = 11.
    BigInteger acc(10);
    acc -= BigInteger(15);
    acc *= BigInteger(-2);
    acc += BigInteger(1);
    EXPECT_EQ(acc, BigInteger(11));
}

TEST(BigInteger, ToUInt64SaturatesAtBothEnds) {
    // A negative value gives 0 and one above the range gives the largest uint64_t. Neither wraps
    // around, and 2^64 - 1 itself still converts exactly.
    EXPECT_EQ(BigInteger(-5).ToUInt64Saturating(), 0u);
    EXPECT_EQ(BigInteger(0).ToUInt64Saturating(), 0u);
    EXPECT_EQ(BigInteger::Parse("18446744073709551615").ToUInt64Saturating(),
              std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(BigInteger::Parse("18446744073709551616").ToUInt64Saturating(),
              std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(BigInteger::Parse("123456789").ToUInt64Saturating(), 123456789u);
}

TEST(BigInteger, ToDoubleRoundsToTheNearestDouble) {
    // strtod rounds decimal text correctly, so it is the reference for every case.
    const std::string texts[] = {
        "0",
        "9007199254740993",   // 2^53 + 1: a tie, to the even 2^53
        "9007199254740995",   // 2^53 + 3: a tie, to the even 2^53 + 4
        "18014398509481987",  // 2^54 + 3: above the half, up to 2^54 + 4 (truncation gives 2^54)
        "-18014398509481987",
        "18446744073709551615",  // 2^64 - 1 rounds up to 2^64
        "123456789012345678901234567890123456789",
        "1" + std::string(308, '0'),
        "17976931348623158079372897140530341507993413271003782693617377898044496829276475094664736",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BigInteger::Parse(text).ToDouble(), std::strtod(text.c_str(), nullptr));
    }
    // 10^400 is beyond the largest double, about 1.8 x 10^308, so it becomes an infinity that
    // keeps its sign.
    EXPECT_EQ(BigInteger::Power(10, 400).ToDouble(), std::numeric_limits<double>::infinity());
    EXPECT_EQ((-BigInteger::Power(10, 400)).ToDouble(), -std::numeric_limits<double>::infinity());
}

TEST(BigInteger, PowerOfSmallBases) {
    EXPECT_EQ(BigInteger::Power(10, 0), BigInteger(1));
    EXPECT_EQ(BigInteger::Power(10, 3), BigInteger(1000));
    EXPECT_EQ(BigInteger::Power(2, 64).ToString(), "18446744073709551616");
    EXPECT_EQ(BigInteger::Power(10, 30).ToString(), "1" + std::string(30, '0'));
}

TEST(BigInteger, InPlaceMultiplyAndAddMakeWhatTheOperatorsMake) {
    // Values of every sign and size, with factors and amounts from none to the largest: the same digits
    // as a product and a sum made as new numbers (prices rely on it to the last digit).
    const char* values[] = {"0",
                            "1",
                            "-5",
                            "4294967295",
                            "-123456789012345678901234567890",
                            "340282346638528859811704183484516925440"};
    // Zero must turn even a negative value into the plain 0, and 20 added to -5 has to cross zero
    // to 15. The largest operand forces carries, as in 4294967295 + 4294967295.
    const uint32_t operands[] = {0u, 1u, 20u, 5000u, 4294967295u};
    for (const char* text : values) {
        for (uint32_t operand : operands) {
            const BigInteger original = BigInteger::Parse(text);
            // The in-place calls change their object, so product and sum each start from a fresh
            // copy.
            BigInteger product = original;
            product.MultiplyUnsigned(operand);
            EXPECT_EQ(product, original * BigInteger(operand)) << text << " x " << operand;
            BigInteger sum = original;
            sum.AddUnsigned(operand);
            EXPECT_EQ(sum, original + BigInteger(operand)) << text << " + " << operand;
        }
    }
}

TEST(BigInteger, AssignTruncatedMakesWhatFromFloatMakes) {
    // Over values of every size before (so the storage it reuses is small, large or negative); amounts
    // small, fractional, negative, around a machine word, and the largest float.
    const char* previous[] = {"0", "-5", "-123456789012345678901234567890", "98765432109876543210987654321"};
    // 2^32 is the first value that needs more than 32 bits, while 1.8e19 lies just below 2^64 and
    // the magnitude of -1.9e19 just above it.
    const float amounts[] = {0.0f,
                             0.9f,
                             -0.9f,
                             12.7f,
                             -12.7f,
                             4294967296.0f,
                             -4294967296.0f,
                             1.8e19f,
                             -1.9e19f,
                             1e20f,
                             -3.5e30f,
                             std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::max()};
    for (const char* before : previous) {
        for (float amount : amounts) {
            // Parsed again for each amount, so the old value is the one from the list and not the
            // result of the previous amount.
            BigInteger value = BigInteger::Parse(before);
            value.AssignTruncated(amount);
            EXPECT_EQ(value, BigInteger::FromFloat(amount)) << before << " <- " << amount;
        }
    }
    BigInteger money(5);
    EXPECT_THROW(money.AssignTruncated(std::numeric_limits<float>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(money.AssignTruncated(-std::numeric_limits<float>::infinity()), std::domain_error);
    EXPECT_EQ(money, BigInteger(5)) << "a refused amount leaves the value as it was";
}
