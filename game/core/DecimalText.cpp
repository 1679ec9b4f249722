#include "game/core/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Stonvik::Util {

namespace {

// Enough digits to write any double exactly: its binary expansion ends within 767 significant digits.
constexpr int kExactDigits = 780;
// Digits printed past the kept ones. The C library rounds what it prints, so a carry can turn an exact
// "4999..." after the kept digits into a printed "500"; any other printed digits tell the true first
// dropped digit's side of 5, and only a printed "500" needs the exact expansion.
constexpr int kGuardDigits = 3;

struct Printed {
    char buffer[kExactDigits + 16];
    // The digits without the point, the first one non-zero unless the value is 0.
    char digit[kExactDigits + 1];
    int count = 0;
    int exponent = 0;
};

void PrintScientific(double magnitude, int significantDigits, Printed& printed) {
    std::snprintf(printed.buffer, sizeof printed.buffer, "%.*e", significantDigits - 1, magnitude);
    const char* mark = std::strchr(printed.buffer, 'e');
    printed.count = 0;
    for (const char* c = printed.buffer; c != mark; ++c) {
        if (*c != '.') {
            printed.digit[printed.count++] = *c;
        }
    }
    printed.exponent = std::atoi(mark + 1);
}

template <class Digits>
void IncrementLastDigit(Digits& digits) {
    for (int i = digits.count - 1; i >= 0; --i) {
        if (digits.digit[static_cast<size_t>(i)] != '9') {
            ++digits.digit[static_cast<size_t>(i)];
            return;
        }
        digits.digit[static_cast<size_t>(i)] = '0';
    }
    // A carry out of the first digit: "1" in front, the point one place right.
    std::memmove(&digits.digit[1], &digits.digit[0], static_cast<size_t>(digits.count));
    digits.digit[0] = '1';
    ++digits.count;
    ++digits.point;
}

// Keeps the first `keep` digits, rounding half away from zero on the first digit dropped.
template <class Digits>
void RoundToDigitCount(Digits& digits, int keep) {
    if (keep < 0) {
        digits.count = 0;
        return;
    }
    if (keep >= digits.count) {
        return;
    }
    const bool roundUp = digits.digit[static_cast<size_t>(keep)] >= '5';
    digits.count = keep;
    if (roundUp) {
        IncrementLastDigit(digits);
    }
}

template <class Digits>
void DropTrailingZeros(Digits& digits) {
    while (digits.count > 0 && digits.digit[static_cast<size_t>(digits.count - 1)] == '0') {
        --digits.count;
    }
}

}  // namespace

// A whole number of no more digits than are kept (hours and minutes of a timer, whole tons) has its
// digits at once, without the C library's printing.
bool DecimalText::FromWholeNumber(double magnitude, int significantDigits, Digits& digits) {
    if (!(magnitude < 1e15) || magnitude != std::floor(magnitude)) {
        return false;
    }
    char buffer[24] = {};
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(magnitude));
    const int count = static_cast<int>(written.ptr - buffer);
    if (count > significantDigits || count > kMaxDigits) {
        return false;
    }
    std::copy_n(buffer, count, digits.digit.begin());
    digits.count = count;
    digits.point = count;
    DropTrailingZeros(digits);
    if (digits.count == 0) {
        digits.point = 0;
    }
    return true;
}

DecimalText DecimalText::FromFloat(float value) {
    return FromSignificant(static_cast<double>(value), 7);
}

DecimalText DecimalText::FromDouble(double value) {
    return FromSignificant(value, 15);
}

DecimalText DecimalText::FromSignificant(double value, int significantDigits) {
    DecimalText text;
    if (!std::isfinite(value)) {
        text.finite = false;
        text.special = std::isnan(value) ? "NaN" : (value < 0 ? "-Infinity" : "Infinity");
        return text;
    }
    text.negative = std::signbit(value);
    if (FromWholeNumber(std::fabs(value), significantDigits, text.digits)) {
        return text;
    }
    Printed printed;
    PrintScientific(std::fabs(value), significantDigits + kGuardDigits, printed);
    if (std::string_view(printed.digit + significantDigits, kGuardDigits) == "500") {
        PrintScientific(std::fabs(value), kExactDigits + 1, printed);
    }
    Digits& digits = text.digits;
    digits.count = significantDigits;
    std::memcpy(digits.digit.data(), printed.digit, static_cast<size_t>(significantDigits));
    digits.point = printed.exponent + 1;
    if (printed.digit[significantDigits] >= '5') {
        IncrementLastDigit(digits);
    }
    DropTrailingZeros(digits);
    if (digits.count == 0) {
        digits.point = 0;
    }
    return text;
}

std::string DecimalText::Write(const Layout& layout) const {
    std::string text;
    AppendTo(text, layout);
    return text;
}

void DecimalText::AppendTo(std::string& out, const Layout& layout) const {
    if (!finite) {
        out += special;
        return;
    }
    // Room for a carry out of the first digit after rounding to the layout's decimals.
    Digits shown = digits;
    RoundToDigitCount(shown, shown.point + layout.maxDecimals);
    DropTrailingZeros(shown);
    const int point = shown.point;
    auto digitAt = [&shown](int index) {
        return index >= 0 && index < shown.count ? shown.digit[static_cast<size_t>(index)] : '0';
    };

    // A value that rounds to zero is written without a sign.
    if (negative && shown.count > 0) {
        out.push_back('-');
    }
    const int integerDigits = std::max(point, 0);
    const int padding = std::max(layout.minIntegerDigits - integerDigits, 0);
    const int written = padding + integerDigits;
    for (int i = 0; i < written; ++i) {
        if (layout.grouped && i > 0 && (written - i) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(i < padding ? '0' : digitAt(i - padding));
    }

    int decimals = layout.maxDecimals;
    while (decimals > layout.minDecimals && digitAt(point + decimals - 1) == '0') {
        --decimals;
    }
    if (decimals > 0) {
        out.push_back('.');
        for (int place = 1; place <= decimals; ++place) {
            out.push_back(digitAt(point + place - 1));
        }
    }
}

}  // namespace Stonvik::Util
