// The browser build's stand-in for float <charconv> must write and read exactly what the desktop's
// standard library does, or the same game would show and store other numbers there.
#include "engine/platform/web/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The reference text, straight from the standard library. With a format but no precision, to_chars
// writes the fewest digits that still read back to the same value.
template <class Number>
std::string Standard(Number value, std::chars_format format) {
    // 512 bytes hold the longest text here: the smallest positive double in fixed form is "0.",
    // 323 zeros and a 5, which is 326 characters.
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    // to_chars adds no terminating zero, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

template <class Number>
std::string Compat(Number value, std::chars_format format) {
    char buffer[512];
    auto result = GravelmoorCompat::ToChars(buffer, buffer + sizeof buffer, value, format);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// The overload with no format.
template <class Number>
std::string Standard(Number value) {
    char buffer[512];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// With no format the shorter of the fixed and scientific forms wins, and fixed wins a tie: 1e20f
// becomes "1e+20", five characters instead of twenty-one.
template <class Number>
std::string Compat(Number value) {
    char buffer[512];
    auto result = GravelmoorCompat::ToCharsShortest(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Gives 22000 finite values: 19 picked by hand, 91 powers of two, random bit patterns up to 20000,
// then 2000 more of everyday size.
template <class Number>
std::vector<Number> Samples() {
    using Bits = std::conditional_t<sizeof(Number) == 4, std::uint32_t, std::uint64_t>;
    // The literals are floats even when Number is double, so 0.1f widens to 0.10000000149011612
    // and gives the double writer a long digit string.
    std::vector<Number> values = {0,
                                  -0.0f,
                                  1,
                                  -1,
                                  0.1f,
                                  1e-5f,
                                  1e-4f,
                                  16777216,
                                  123.45f,
                                  1e20f,
                                  3.4e38f,
                                  1.17549435e-38f,
                                  0.3f,
                                  2.5f,
                                  9.999999f,
                                  std::numeric_limits<Number>::denorm_min(),
                                  std::numeric_limits<Number>::max(),
                                  std::numeric_limits<Number>::min(),
                                  std::numeric_limits<Number>::epsilon()};
    // Powers of two, where the gap below a value is half the gap above it.
    for (int e = -30; e <= 60; ++e) {
        values.push_back(std::ldexp(Number(1), e));
    }
    // The fixed seed repeats the same bit patterns on each run, so a mismatch can be reproduced.
    std::mt19937_64 random(20261223);
    while (values.size() < 20000) {
        // Random bits spread the samples over the whole exponent range, which a uniform draw of
        // values would not. For float the cast keeps the low 32 bits.
        const auto value = std::bit_cast<Number>(static_cast<Bits>(random()));
        if (std::isfinite(value)) {
            values.push_back(value);
        }
    }
    // Money and tonnage sized values, which the game writes most.
    for (int i = 0; i < 2000; ++i) {
        values.push_back(static_cast<Number>(std::uniform_real_distribution<double>(0, 1e6)(random)));
    }
    return values;
}

template <class Number>
void ExpectSameTextAsTheStandardLibrary() {
    int mismatches = 0;
    for (Number value : Samples<Number>()) {
        // ++mismatches runs only when the texts differ, so the count covers every mismatch while
        // the log stops after ten. Both checks in the loop share that counter.
        if (Standard(value) != Compat(value) && ++mismatches <= 10) {
            ADD_FAILURE() << "value " << Standard(value) << " (no format) written as " << Compat(value);
        }
        for (auto format : {std::chars_format::scientific, std::chars_format::fixed}) {
            const std::string expected = Standard(value, format);
            const std::string actual = Compat(value, format);
            if (expected != actual && ++mismatches <= 10) {
                ADD_FAILURE() << "value " << expected << " ("
                              << (format == std::chars_format::fixed ? "fixed" : "scientific")
                              << ") written as " << actual;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FloatCharsTest, FloatsAreWrittenInTheShortestFormTheStandardLibraryWrites) {
    ExpectSameTextAsTheStandardLibrary<float>();
}

TEST(FloatCharsTest, DoublesAreWrittenInTheShortestFormTheStandardLibraryWrites) {
    ExpectSameTextAsTheStandardLibrary<double>();
}

TEST(FloatCharsTest, NonFiniteValuesAndTooSmallBuffersAreWrittenAsTheStandardSays) {
    for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()}) {
        // NaN compares unequal even to itself, so the texts are compared and not the values.
        EXPECT_EQ(Compat(value, std::chars_format::scientific),
                  Standard(value, std::chars_format::scientific));
    }
    // "123.5" needs five characters and only three fit. The error must come with ptr at the end of
    // the buffer.
    char small[3];
    auto result = GravelmoorCompat::ToChars(small, small + sizeof small, 123.5f, std::chars_format::fixed);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    EXPECT_EQ(result.ptr, small + sizeof small);
}

TEST(FloatCharsTest, ReadingAgreesWithTheStandardLibraryOnValuesPrefixesAndErrors) {
    struct Case {
        std::string text;
    };
    // The cases include texts read only in part ("12abc" stops at the a, "1e" before the e), a
    // leading space or plus sign, which from_chars rejects, and both ends of the range. 16777217
    // is 2^24 + 1, halfway between two floats, and rounds to the even one, 16777216.
    for (const Case& c :
         {Case{"1.5"}, Case{"0.1"}, Case{".5"}, Case{"12abc"}, Case{"1e5"}, Case{"1e"}, Case{"-2.25"},
          Case{""}, Case{" 1"}, Case{"+1"}, Case{"abc"}, Case{"1e999"}, Case{"3.4028236e38"},
          Case{"16777217"}, Case{"0.30000001192092896"}, Case{"1e-40"}, Case{"1e-50"}}) {
        float expected = -7.0f;
        float actual = -7.0f;
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        const auto want = std::from_chars(first, last, expected);
        const auto got = GravelmoorCompat::FromChars(first, last, actual);
        EXPECT_EQ(got.ec, want.ec) << '"' << c.text << '"';
        // Offsets from the start show how much of the text was consumed, on errors too.
        EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << c.text << '"';
        if (want.ec == std::errc()) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(expected)) << c.text;
        }
    }
    // What is written reads back to the same bits.
    for (double value : Samples<double>()) {
        const std::string text = Compat(value, std::chars_format::scientific);
        double read = 0;
        GravelmoorCompat::FromChars(text.data(), text.data() + text.size(), read);
        // Comparing bits tells -0.0 from 0.0, which == would treat as equal.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
    }
}

}  // namespace
