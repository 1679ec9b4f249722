#include "game/core/Extensions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/core/DecimalText.h"

namespace Stonvik {

namespace {

using Util::DecimalText;

NumberNotation currentNotation = NumberNotation::Compact;

constexpr int kSignificantDigits = 3;

// Rounds the decimal digits of a positive amount to three significant digits, half away from zero, and
// writes them with a power of ten that is a multiple of `exponentStep` (1 scientific, 3 engineering).
// Done on the digits themselves so that amounts far past any float (10^300) stay exact. The digits are
// written into `out` first and replaced there by the shorter text, so nothing else holds them.
void AppendWithPowerOfTen(std::string& out, const Engine::BigInteger& value, int exponentStep) {
    static const Engine::BigInteger thousand(1000);
    const size_t start = out.size();
    value.AppendDecimal(out);
    if (value < thousand) {
        return;
    }
    const std::string_view digits(out.data() + start, out.size() - start);
    int exponent = static_cast<int>(digits.size()) - 1;
    int leading = 0;
    std::from_chars(digits.data(), digits.data() + kSignificantDigits, leading);
    if (digits[kSignificantDigits] >= '5') {
        ++leading;
    }
    if (leading == 1000) {  // 9995 rounds up to 1.00e4
        leading = 100;
        ++exponent;
    }
    out.resize(start);
    const int integerDigits = exponent % exponentStep + 1;
    char mantissa[8];
    std::to_chars(mantissa, mantissa + sizeof mantissa, leading);
    out.append(mantissa, static_cast<size_t>(integerDigits));
    if (integerDigits < kSignificantDigits) {
        out.push_back('.');
        out.append(mantissa + integerDigits, static_cast<size_t>(kSignificantDigits - integerDigits));
    }
    out.push_back('e');
    char power[16];
    const auto written = std::to_chars(power, power + sizeof power, exponent - exponent % exponentStep);
    out.append(power, written.ptr);
}

// One row of the compact form: amounts from `threshold` on are divided by `divisor` (a float, as the
// unit is held: 10^15 becomes 999999986991104) and followed by the unit letter.
struct CompactUnit {
    uint64_t threshold;
    float divisor;
    const char* suffix;
};

constexpr std::array<CompactUnit, 5> kCompactUnits = {{
    {1000000000000000ull, 1e15f, " q"},
    {1000000000000ull, 1e12f, " t"},
    {1000000000ull, 1e9f, " b"},
    {1000000ull, 1e6f, " m"},
    {1000ull, 1e3f, " k"},
}};

DecimalText::Layout ParseCustomPattern(std::string_view pattern) {
    DecimalText::Layout layout;
    layout.minIntegerDigits = 0;
    size_t point = pattern.find('.');
    std::string_view integerPart = pattern.substr(0, point);
    std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    for (char c : integerPart) {
        if (c == '0') {
            ++layout.minIntegerDigits;
        } else if (c == ',') {
            layout.grouped = true;
        } else if (c != '#') {
            throw std::invalid_argument("Unknown number pattern: " + std::string(pattern));
        }
    }
    for (char c : fractionPart) {
        if (c == '0') {
            ++layout.minDecimals;
            ++layout.maxDecimals;
        } else if (c == '#') {
            ++layout.maxDecimals;
        } else {
            throw std::invalid_argument("Unknown number pattern: " + std::string(pattern));
        }
    }
    return layout;
}

// "N2": thousands separators, at least one integer digit, exactly that many decimals.
DecimalText::Layout ParseStandardNumberPattern(std::string_view pattern) {
    int decimals = 0;
    auto digits = pattern.substr(1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), decimals);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || decimals < 0 ||
        decimals > 99) {
        throw std::invalid_argument("Unknown number pattern: " + std::string(pattern));
    }
    return {1, decimals, decimals, true};
}

DecimalText::Layout ParsePattern(std::string_view pattern) {
    if (!pattern.empty() && (pattern[0] == 'N' || pattern[0] == 'n')) {
        return ParseStandardNumberPattern(pattern);
    }
    if (pattern.empty()) {
        throw std::invalid_argument("Empty number pattern");
    }
    return ParseCustomPattern(pattern);
}

// How many significant digits a shortest scientific mantissa ("-1.2345e") holds.
int SignificantDigitCount(std::string_view mantissa) {
    int count = 0;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9') {
            ++count;
        }
    }
    return count;
}

// Shortest round-trip digits, laid out like the default number text: plain digits while the decimal
// exponent is not below -4 (0.0001 is plain, 0.00001 is "1E-05") and below the larger of `scientificFrom` and
// the number of digits (so a float such as 16777216 that needs all eight of its digits is still written out
// in full), else "d.dddE+XX".
template <class Number>
std::string ShortestWithExponentSwitch(Number value, int scientificFrom) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    size_t mark = scientific.find('e');
    if (mark == std::string::npos) {
        return std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
    }
    int exponent = std::atoi(scientific.c_str() + mark + 1);
    const int plainUpTo =
        std::max(scientificFrom, SignificantDigitCount(std::string_view(scientific).substr(0, mark)));
    if (exponent >= -4 && exponent < plainUpTo) {
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
        return std::string(buffer, result.ptr);
    }
    std::string mantissa = scientific.substr(0, mark);
    std::string exponentDigits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponentDigits.size() < 2) {
        exponentDigits.insert(0, "0");
    }
    return mantissa + (exponent < 0 ? "E-" : "E+") + exponentDigits;
}

}  // namespace

std::string Extensions::Compact(const Engine::BigInteger& value) {
    return InNotation(value, currentNotation);
}

void Extensions::AppendCompact(std::string& out, const Engine::BigInteger& value) {
    AppendInNotation(out, value, currentNotation);
}

std::string Extensions::CompactForm(const Engine::BigInteger& value) {
    std::string text;
    AppendCompactForm(text, value);
    return text;
}

void Extensions::AppendCompactForm(std::string& out, const Engine::BigInteger& value) {
    // Negative amounts read as 0 here and amounts past 2^64 as its top, as the units compare them.
    const uint64_t whole = value.ToUInt64Saturating();
    for (const CompactUnit& unit : kCompactUnits) {
        if (whole >= unit.threshold) {
            float amount = static_cast<float>(static_cast<double>(whole));
            float inUnits = amount / unit.divisor;
            AppendFormat(out, inUnits, "###.#");
            out += unit.suffix;
            return;
        }
    }
    value.AppendDecimal(out);
}

std::string Extensions::Scientific(const Engine::BigInteger& value) {
    std::string text;
    AppendWithPowerOfTen(text, value, 1);
    return text;
}

std::string Extensions::Engineering(const Engine::BigInteger& value) {
    std::string text;
    AppendWithPowerOfTen(text, value, 3);
    return text;
}

std::string Extensions::InNotation(const Engine::BigInteger& value, NumberNotation notation) {
    std::string text;
    AppendInNotation(text, value, notation);
    return text;
}

void Extensions::AppendInNotation(std::string& out, const Engine::BigInteger& value,
                                  NumberNotation notation) {
    switch (notation) {
        case NumberNotation::Scientific:
            AppendWithPowerOfTen(out, value, 1);
            return;
        case NumberNotation::Engineering:
            AppendWithPowerOfTen(out, value, 3);
            return;
        case NumberNotation::Compact:
            break;
    }
    AppendCompactForm(out, value);
}

std::string Extensions::FullMoney(const Engine::BigInteger& value) {
    std::string text;
    AppendFullMoney(text, value);
    return text;
}

void Extensions::AppendFullMoney(std::string& out, const Engine::BigInteger& value) {
    if (currentNotation == NumberNotation::Compact) {
        value.AppendDecimal(out);
    } else {
        AppendInNotation(out, value, currentNotation);
    }
}

NumberNotation Extensions::Notation() {
    return currentNotation;
}

void Extensions::SetNotation(NumberNotation notation) {
    currentNotation = notation;
}

std::string Extensions::Tonnage(double tons) {
    return Format(tons, "#,0.000");
}

std::string Extensions::Tonnage(float tons) {
    return Format(tons, "#,0.000");
}

void Extensions::AppendTonnage(std::string& out, double tons) {
    AppendFormat(out, tons, "#,0.000");
}

std::string Extensions::Format(float value, std::string_view pattern) {
    std::string text;
    AppendFormat(text, value, pattern);
    return text;
}

std::string Extensions::Format(double value, std::string_view pattern) {
    std::string text;
    AppendFormat(text, value, pattern);
    return text;
}

void Extensions::AppendFormat(std::string& out, float value, std::string_view pattern) {
    DecimalText::FromFloat(value).AppendTo(out, ParsePattern(pattern));
}

void Extensions::AppendFormat(std::string& out, double value, std::string_view pattern) {
    DecimalText::FromDouble(value).AppendTo(out, ParsePattern(pattern));
}

std::string Extensions::ShortestText(float value) {
    return ShortestWithExponentSwitch(value, 7);
}

std::string Extensions::ShortestText(double value) {
    return ShortestWithExponentSwitch(value, 15);
}

}  // namespace Stonvik
