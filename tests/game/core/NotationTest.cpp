/*
 * Checks how big amounts of money are turned into text in compact, scientific and engineering
 * form, and how the player's choice between them is stored and switched. The chosen notation is
 * one shared setting that Compact and FullMoney read, while the functions for a single form do not
 * depend on it. Tests that change the setting do so through a guard that puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/BigInteger.h"
#include "game/core/Extensions.h"
#include "game/core/NumberNotation.h"

namespace {

using Engine::BigInteger;
using Stonvik::Extensions;
using Stonvik::NumberNotation;

// Builds exact whole numbers far beyond 64 bits by repeated multiplication. An exponent of 0 gives
// 1.
BigInteger PowerOf(int base, int exponent) {
    BigInteger value(1);
    for (int i = 0; i < exponent; ++i) {
        value *= BigInteger(base);
    }
    return value;
}

// Puts the compact form back however a test ends, so no other test sees a changed notation.
class NotationGuard {
  public:
    explicit NotationGuard(NumberNotation notation) { Extensions::SetNotation(notation); }
    // Returns to the compact form, not to the notation set before, so guards should not be nested.
    ~NotationGuard() { Extensions::SetNotation(NumberNotation::Compact); }
};

struct NotationCase {
    BigInteger value;
    std::string compact;
    std::string scientific;
    std::string engineering;
};

TEST(Notation, EachFormWritesSmallHugeAndRoundedAmounts) {
    const BigInteger twoTo64 = PowerOf(2, 64);
    // Scientific keeps three digits, so 12345 becomes 1.23e4. Engineering holds the exponent to a
    // multiple of three and moves the point instead: 12.3e3. Amounts below 1000, and the negative
    // one, are written in full.
    const NotationCase cases[] = {
        {BigInteger(0), "0", "0", "0"},
        {BigInteger(999), "999", "999", "999"},
        {BigInteger(-5000), "-5000", "-5000", "-5000"},
        {BigInteger(1000), "1 k", "1.00e3", "1.00e3"},
        {BigInteger(12345), "12.3 k", "1.23e4", "12.3e3"},
        {BigInteger(123456), "123.5 k", "1.23e5", "123e3"},
        {BigInteger(1234567), "1.2 m", "1.23e6", "1.23e6"},
        // The third digit rounds half away from zero, on the exact digits.
        {BigInteger(1235000), "1.2 m", "1.24e6", "1.24e6"},
        {BigInteger(1234999), "1.2 m", "1.23e6", "1.23e6"},
        // Rounding past 999 moves to the next power (and, in engineering, to the next group of three).
        {BigInteger(9995), "10 k", "1.00e4", "10.0e3"},
        {BigInteger(999500), "999.5 k", "1.00e6", "1.00e6"},
        {twoTo64 - BigInteger(1), "18446.7 q", "1.84e19", "18.4e18"},
        {twoTo64, "18446.7 q", "1.84e19", "18.4e18"},
        // Past 2^64 the compact form stops growing; the powers of ten stay exact.
        {twoTo64 * BigInteger(1000), "18446.7 q", "1.84e22", "18.4e21"},
        {PowerOf(10, 300), "18446.7 q", "1.00e300", "1.00e300"},
        {PowerOf(10, 301) * BigInteger(7), "18446.7 q", "7.00e301", "70.0e300"},
    };
    for (const NotationCase& c : cases) {
        EXPECT_EQ(Extensions::CompactForm(c.value), c.compact) << c.value.ToString();
        EXPECT_EQ(Extensions::Scientific(c.value), c.scientific) << c.value.ToString();
        EXPECT_EQ(Extensions::Engineering(c.value), c.engineering) << c.value.ToString();
        // The notation is passed as an argument, so the shared setting plays no part.
        EXPECT_EQ(Extensions::InNotation(c.value, NumberNotation::Engineering), c.engineering);
    }
}

TEST(Notation, TheChosenNotationDrivesCompactAndMoneyTextsAndTheDefaultKeepsTheOldForms) {
    const BigInteger money = BigInteger::Parse("123456789012345678901234567890");
    // The first checks need the default, so a setting left changed elsewhere stops the test here.
    ASSERT_EQ(Extensions::Notation(), NumberNotation::Compact);
    EXPECT_EQ(Extensions::Compact(money), "18446.7 q");
    EXPECT_EQ(Extensions::FullMoney(money), "123456789012345678901234567890");
    {
        // The guard needs a name: an unnamed one would be destroyed at the end of this line and
        // undo the setting at once.
        NotationGuard scientific(NumberNotation::Scientific);
        EXPECT_EQ(Extensions::Compact(money), "1.23e29");
        EXPECT_EQ(Extensions::FullMoney(money), "1.23e29");
        EXPECT_EQ(Extensions::FullMoney(BigInteger(999)), "999");
    }
    {
        NotationGuard engineering(NumberNotation::Engineering);
        EXPECT_EQ(Extensions::Compact(money), "123e27");
        EXPECT_EQ(Extensions::Compact(BigInteger(5240)), "5.24e3");
    }
    // Both guards are gone by now, so the compact form is back.
    EXPECT_EQ(Extensions::Compact(BigInteger(5240)), "5.2 k");
}

TEST(Notation, StoredNumbersAndTheButtonsOrder) {
    EXPECT_EQ(Stonvik::NotationFromNumber(0), NumberNotation::Compact);
    EXPECT_EQ(Stonvik::NotationFromNumber(2), NumberNotation::Engineering);
    // Numbers outside 0 to 2 give no notation, which leaves the fallback to the caller.
    EXPECT_EQ(Stonvik::NotationFromNumber(3), std::nullopt);
    EXPECT_EQ(Stonvik::NotationFromNumber(-1), std::nullopt);
    NumberNotation notation = NumberNotation::Compact;
    std::string seen;
    // Three presses go round once and end at the starting form.
    for (int press = 0; press < 3; ++press) {
        notation = Stonvik::NextNotation(notation);
        seen += std::string(Stonvik::NotationName(notation)) + " ";
    }
    EXPECT_EQ(seen, "Scientific Engineering Compact ");
}

}  // namespace
