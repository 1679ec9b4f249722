#pragma once

#include <string>
#include <string_view>

#include "engine/BigInteger.h"
#include "game/core/NumberNotation.h"

namespace Stonvik {

// The number texts of the game, so every display writes amounts the same way.
class Extensions {
  public:
    // Prices, rewards and other short amounts in the player's chosen notation (CompactForm by default).
    static std::string Compact(const Engine::BigInteger& value);
    // The compact form: below 1000 (and negative) the full digits, else the amount in the largest unit it
    // reaches with one optional decimal: "1.2 k", "999.9 k", "1000 k", "2 b", "1234 q". Amounts of 2^64
    // and more count as 2^64 - 1.
    static std::string CompactForm(const Engine::BigInteger& value);
    // Three significant digits and a power of ten, exact at any size: "1.00e3", "1.23e15", "1.00e300".
    // Below 1000 (and negative) the full digits, as in the compact form.
    static std::string Scientific(const Engine::BigInteger& value);
    // The same with the power a multiple of three: "12.3e3", "123e3", "1.23e6".
    static std::string Engineering(const Engine::BigInteger& value);
    static std::string InNotation(const Engine::BigInteger& value, NumberNotation notation);
    // The money counter: in the default notation every decimal digit, no separators, "-" first when
    // negative; in the scientific and engineering notations that notation's text.
    static std::string FullMoney(const Engine::BigInteger& value);

    // The same texts appended to `out`: a display that keeps its text in one string rewrites it with
    // no allocation once the string has grown to the text's length.
    static void AppendCompact(std::string& out, const Engine::BigInteger& value);
    static void AppendCompactForm(std::string& out, const Engine::BigInteger& value);
    static void AppendInNotation(std::string& out, const Engine::BigInteger& value, NumberNotation notation);
    static void AppendFullMoney(std::string& out, const Engine::BigInteger& value);
    static void AppendTonnage(std::string& out, double tons);
    static void AppendFormat(std::string& out, float value, std::string_view pattern);
    static void AppendFormat(std::string& out, double value, std::string_view pattern);

    // The notation every display writes amounts in. Main thread only; NumberNotationSetting keeps the
    // player's choice.
    static NumberNotation Notation();
    static void SetNotation(NumberNotation notation);
    // Tonnage in tons with "#,0.000": "1,234.568", "0.050". The argument is already in tons.
    static std::string Tonnage(double tons);
    static std::string Tonnage(float tons);

    // `value` written with a numeric pattern, as the displays name them: custom patterns of '0', '#',
    // ',' and '.' ("0.##", "#,0.000", "#,0.00", "00", "###.#") and "N<decimals>" ("N2"). A float is
    // first taken to 7 significant digits, a double to 15, then the last shown digit is rounded half
    // away from zero. An unknown pattern is a programming mistake and throws std::invalid_argument.
    static std::string Format(float value, std::string_view pattern);
    static std::string Format(double value, std::string_view pattern);

    // The default text of a number in the log: the shortest digits that read back as the same value
    // ("0.5", "15", "1314288"), switching to "1E+15" form for very large or small magnitudes.
    static std::string ShortestText(float value);
    static std::string ShortestText(double value);
};

}  // namespace Stonvik
