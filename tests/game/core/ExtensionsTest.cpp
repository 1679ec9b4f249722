/*
 * Checks the texts that Extensions makes from numbers: money, tonnage, pattern formatting,
 * shortest log texts and the variants that append to a string. Pattern rounding is decimal: a
 * float is first taken to seven significant digits and a double to fifteen, and only then is the
 * result rounded half away from zero to what the pattern shows. Tables of cases fix the expected
 * texts, and a test with random values near ties compares Format with ExactSignificantDigits,
 * which works from the full decimal expansion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "engine/BigInteger.h"
#include "game/core/Extensions.h"

namespace {

using Engine::BigInteger;
using Stonvik::Extensions;

TEST(CompactMoney, PricesInTheLargestUnitReached) {
    struct Case {
        BigInteger value;
        std::string text;
    };
    const BigInteger quadrillion(static_cast<uint64_t>(1000000000000000ull));
    // One more than the largest 64-bit unsigned integer, so it has to be read from text.
    const BigInteger twoTo64 = BigInteger::Parse("18446744073709551616");
    // The unit is chosen from the unrounded amount, then one decimal is kept and dropped again if
    // it is zero: 3456000000000 is 3.456 t and shows as 3.5 t. Nothing comes after q, so larger
    // amounts just get more digits, up to 18446.7 q.
    const Case cases[] = {
        {BigInteger(0), "0"},
        {BigInteger(999), "999"},
        {BigInteger(-5000), "-5000"},  // negative amounts are written in full
        {BigInteger(1000), "1 k"},
        {BigInteger(1240), "1.2 k"},
        {BigInteger(1250), "1.3 k"},  // half away from zero
        {BigInteger(999949), "999.9 k"},
        {BigInteger(999950), "1000 k"},  // rounds to 1000 without moving to the next unit
        {BigInteger(1000000), "1 m"},
        {BigInteger(1500000), "1.5 m"},
        {BigInteger(2000000000), "2 b"},
        {BigInteger(static_cast<int64_t>(3456000000000ll)), "3.5 t"},
        {quadrillion, "1 q"},
        {quadrillion * BigInteger(1234), "1234 q"},  // no thousands separator
        {twoTo64, "18446.7 q"},
        {twoTo64 * twoTo64, "18446.7 q"},  // everything past 2^64 - 1 counts as 2^64 - 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::Compact(c.value), c.text) << c.value.ToString();
    }
}

TEST(FullMoney, EveryDigitWithoutSeparators) {
    // Thirty digits, far beyond 64 bits, so a detour through a built-in integer type would show.
    EXPECT_EQ(Extensions::FullMoney(BigInteger::Parse("123456789012345678901234567890")),
              "123456789012345678901234567890");
    EXPECT_EQ(Extensions::FullMoney(BigInteger(-42)), "-42");
    EXPECT_EQ(Extensions::FullMoney(BigInteger(0)), "0");
}

TEST(TonnageText, TonsWithThreeDecimalsAndThousandsSeparators) {
    EXPECT_EQ(Extensions::Tonnage(1234567.8 / 1000.0), "1,234.568");
    EXPECT_EQ(Extensions::Tonnage(50.0 / 1000.0), "0.050");
    EXPECT_EQ(Extensions::Tonnage(0.0), "0.000");
    EXPECT_EQ(Extensions::Tonnage(72171440.0), "72,171,440.000");
    EXPECT_EQ(Extensions::Tonnage(0.0005), "0.001");  // half away from zero
    // Rounding carries through every digit and adds one, so the separators have to be placed after
    // rounding.
    EXPECT_EQ(Extensions::Tonnage(999999.9996), "1,000,000.000");
    // The idle dialog hands a 32-bit amount: seven significant digits first.
    EXPECT_EQ(Extensions::Tonnage(1234567.8f / 1000.0f), "1,234.568");
    EXPECT_EQ(Extensions::Tonnage(50.0f / 1000.0f), "0.050");
    // Seven digits leave 123456.8, and the three decimals are then filled with zeros, so the .789
    // of the literal is lost on purpose.
    EXPECT_EQ(Extensions::Tonnage(123456.7891f), "123,456.800");
}

TEST(NumberPatterns, FloatsAreTakenToSevenDigitsThenRoundedHalfAwayFromZero) {
    struct Case {
        float value;
        const char* pattern;
        std::string text;
    };
    // A 0 in the pattern always writes a digit and a # only when it is needed: 1.5 gives "1.5"
    // with "0.##" but "1.50" with "#,0.00", and 5 gives "05" with "00". The comma turns on
    // thousands separators, which N2 has as well.
    const Case cases[] = {
        {1.035f, "0.##", "1.04"},  // held as 1.03499996..., binary rounding would give 1.03
        {1.5f, "0.##", "1.5"},
        {6.0f, "0.##", "6"},
        {9.8100004f, "0.##", "9.81"},
        {1.07f, "0.##", "1.07"},
        {0.004f, "0.##", "0"},
        {0.005f, "0.##", "0.01"},
        {-1.035f, "0.##", "-1.04"},
        {-0.001f, "0.##", "0"},  // no sign on a value shown as zero
        {1234.5f, "0.##", "1234.5"},
        {16777216.0f, "0.##", "16777220"},  // only seven digits are significant
        {1.5f, "#,0.00", "1.50"},
        {1234567.0f, "#,0.00", "1,234,567.00"},
        {1234.5f, "N2", "1,234.50"},
        {0.125f, "N2", "0.13"},
        {-1234.5f, "N2", "-1,234.50"},
        {5.0f, "00", "05"},
        {59.6f, "00", "60"},
        {0.4f, "00", "00"},
        {123.0f, "00", "123"},
        {2.45f, "###.#", "2.5"},
        {1000.0f, "###.#", "1000"},
        {0.0f, "###.#", ""},  // all-optional digits write nothing for zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::Format(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
    }
}

TEST(NumberPatterns, DoublesAreTakenToFifteenDigits) {
    struct Case {
        double value;
        const char* pattern;
        std::string text;
    };
    // 0.1 + 0.2 is held as 0.30000000000000004; at fifteen digits the stray tail is gone and "0.3"
    // is left.
    const Case cases[] = {
        {1.005, "0.##", "1.01"},  // held as 1.00499999999999989...
        {100.0 * 0.2, "0.##", "20"}, {132.0 * 0.2, "0.##", "26.4"},       {0.1 + 0.2, "0.##", "0.3"},
        {2.675, "#,0.00", "2.68"},   {1234567.891, "N2", "1,234,567.89"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Extensions::Format(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
    }
}

TEST(NumberPatterns, NonFiniteValuesAndUnknownPatterns) {
    EXPECT_EQ(Extensions::Format(std::numeric_limits<float>::infinity(), "0.##"), "Infinity");
    EXPECT_EQ(Extensions::Format(std::numeric_limits<double>::quiet_NaN(), "N2"), "NaN");
    // N needs a plain count of decimals after it: "N" has none, "Nx" and "N-1" are not counts, and
    // "N100" is more than is accepted. Infinity and NaN above are written as words whatever the
    // pattern.
    for (const char* pattern : {"", "0.#x", "E2", "N", "Nx", "N-1", "n-5", "N100"}) {
        EXPECT_THROW(Extensions::Format(1.0f, pattern), std::invalid_argument) << pattern;
    }
}

TEST(ShortestText, LogValuesReadBackAsTheSameNumber) {
    struct FloatCase {
        float value;
        const char* text;
    };
    // Only as many digits are written as are needed to read the same float back. Around 35371432
    // floats are 4 apart, and 35371430, halfway between two of them, reads back as 35371432, so
    // seven digits are enough. The exponent form starts at 1E+07 for large values and below 0.0001
    // for small ones.
    const FloatCase floats[] = {
        {15.0f, "15"},
        {0.1f, "0.1"},
        {-2.25f, "-2.25"},
        {35371432.0f, "3.537143E+07"},
        {10000000.0f, "1E+07"},
        // Eight digits that are all needed stay plain: the switch counts the digits too.
        {16777216.0f, "16777216"},
        {123456792.0f, "1.2345679E+08"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {5e-06f, "5E-06"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(Extensions::ShortestText(c.value), c.text) << "float " << c.text;
    }
    struct DoubleCase {
        double value;
        const char* text;
    };
    // For doubles the switch comes at 1E+15, so 1314288 stays plain. 1234567890123456 is past it
    // but needs all sixteen digits, and therefore stays plain too.
    const DoubleCase doubles[] = {
        {0.5, "0.5"},       {1314288.0, "1314288"}, {1e15, "1E+15"}, {1234567890123456.0, "1234567890123456"},
        {0.0001, "0.0001"}, {1e-5, "1E-05"},        {1e-7, "1E-07"},
    };
    for (const DoubleCase& c : doubles) {
        EXPECT_EQ(Extensions::ShortestText(c.value), c.text) << "double " << c.text;
    }
}

// The significant digits as the exact decimal expansion gives them: every digit of the binary value,
// then rounded half away from zero on the first digit dropped. Numbers in [1, 10) only.
std::string ExactSignificantDigits(double value, int significant) {
    // A double in [1, 10) has at most 52 binary places and so at most 52 decimals; 780 print it
    // exactly, with zeros behind. The text takes 787 characters with its exponent and terminator,
    // which fits.
    char exact[800];
    std::snprintf(exact, sizeof exact, "%.780e", value);
    std::string digits;
    for (const char* c = exact; *c != 'e'; ++c) {
        if (*c != '.') {
            digits.push_back(*c);
        }
    }
    // The digits are exact, so the first dropped one settles it: 5 or more means at least half.
    const bool roundUp = digits[static_cast<size_t>(significant)] >= '5';
    digits.resize(static_cast<size_t>(significant));
    // Carries from the right: 1.296 to three digits starts as 129, the 9 turns into 0 and the
    // carry goes on, the 2 turns into 3 and ends it, giving 130 and finally "1.3".
    for (auto it = digits.rbegin(); roundUp && it != digits.rend(); ++it) {
        *it = *it == '9' ? '0' : static_cast<char>(*it + 1);
        if (*it != '0') {
            break;
        }
    }
    // Only a row of nines gets here: 9.996 to three digits becomes 000 and then 1000, one digit
    // longer than asked for, which the return line uses to recognise a result of 10.
    if (roundUp && digits[0] == '0') {
        digits.insert(digits.begin(), '1');
    }
    std::string text = digits.substr(0, 1) + "." + digits.substr(1);
    // The patterns compared with this text have only optional decimals, which write no trailing
    // zeros, so they are removed here too.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    // 9.99... rounding up to 10 shows as "10" with its last digit dropped.
    return digits.size() > static_cast<size_t>(significant) ? "10" : text;
}

// The digits are printed with a few guard digits rather than in full; values a hair either side of a tie
// at the last kept digit (where the guard digits read "500" or "499...") must still round as the exact
// expansion says.
TEST(NumberPatterns, DigitsNextToATieRoundAsTheExactExpansionSays) {
    // A fixed seed, so a failing value turns up again in the next run.
    std::mt19937_64 random(12);
    for (int i = 0; i < 20000; ++i) {
        // A whole number of exactly fifteen digits. Adding 0.5 and dividing by 1e14 gives a value
        // in [1, 10) whose sixteenth digit is the 5 of a tie, as closely as a double can hold it.
        const std::uint64_t doubleDigits = 100000000000000ull + random() % 900000000000000ull;
        const double nearTie = (static_cast<double>(doubleDigits) + 0.5) / 1e14;
        // The neighbouring double, below the tie on even rounds and above it on odd ones.
        const double nudged = std::nextafter(nearTie, (i % 2 == 0) ? 0.0 : 10.0);
        for (double value : {nearTie, nudged}) {
            ASSERT_EQ(Extensions::Format(value, "0.##############"), ExactSignificantDigits(value, 15))
                << std::hexfloat << value;
        }
        // The same for floats: seven digits, with the tie at the eighth.
        const std::uint64_t floatDigits = 1000000 + random() % 9000000;
        const float floatTie = static_cast<float>((static_cast<double>(floatDigits) + 0.5) / 1e6);
        ASSERT_EQ(Extensions::Format(floatTie, "0.######"),
                  ExactSignificantDigits(static_cast<double>(floatTie), 7))
            << std::hexfloat << floatTie;
    }
}

TEST(NumberPatterns, WholeNumbersKeepTheirSignificantDigits) {
    struct Case {
        double value;
        bool isFloat;
        const char* pattern;
        std::string text;
    };
    // isFloat chooses the overload and with it the number of digits kept. 9999999 has exactly
    // seven and must not turn into 10000000; 12345678 has eight, so its last one is rounded away
    // and filled with 0.
    const Case cases[] = {
        {0, true, "00", "00"},
        {-0.0, true, "0", "0"},
        {9999999, true, "#,0", "9,999,999"},
        {12345678, true, "0", "12345680"},  // a float keeps seven digits
        {-120, true, "0.##", "-120"},
        {999999999999999, false, "0", "999999999999999"},
        {1234567890123456, false, "0", "1234567890123460"},  // a double keeps fifteen
        {1e15, false, "0", "1000000000000000"},
    };
    for (const Case& c : cases) {
        const std::string text = c.isFloat ? Extensions::Format(static_cast<float>(c.value), c.pattern)
                                           : Extensions::Format(c.value, c.pattern);
        EXPECT_EQ(text, c.text) << c.value << " with " << c.pattern;
    }
}

// Each call may only add to the end: rounding 1234.5678 or 1250 must not disturb the text already
// there. Engineering notation uses exponents that are multiples of three, so 123456, which is
// 123.456e3, shows as 123e3.
TEST(NumberTexts, AppendedToAKeptStringAfterWhatItHolds) {
    std::string text = "T: ";
    Extensions::AppendTonnage(text, 1234.5678);
    text += " / ";
    Extensions::AppendCompact(text, BigInteger(1250));
    text += " / ";
    Extensions::AppendFullMoney(text, BigInteger::Parse("-123456789012345678901234567890"));
    text += " / ";
    Extensions::AppendInNotation(text, BigInteger(static_cast<int64_t>(123456)),
                                 Stonvik::NumberNotation::Engineering);
    EXPECT_EQ(text, "T: 1,234.568 / 1.3 k / -123456789012345678901234567890 / 123e3");
}

}  // namespace
