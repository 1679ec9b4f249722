#include "game/core/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Stonvik::Util {

namespace {

// Enough digits to write any double exactly: its binary expansion ends within 767 significant digits.
constexpr int kExactDigits = 780;

// Adds one unit in the last place of `digits`; a carry out of the first digit prepends "1" and moves
// the point one place right.
void IncrementLastDigit(std::string& digits, int& pointPosition) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    ++pointPosition;
}

// Keeps the first `keep` digits, rounding half away from zero on the first digit dropped.
void RoundToDigitCount(std::string& digits, int& pointPosition, int keep) {
    if (keep < 0) {
        digits.clear();
        return;
    }
    if (keep >= static_cast<int>(digits.size())) {
        return;
    }
    bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (roundUp) {
        IncrementLastDigit(digits, pointPosition);
    }
}

void DropTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
}

std::string GroupThousands(const std::string& integerDigits) {
    std::string grouped;
    int count = static_cast<int>(integerDigits.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(integerDigits[static_cast<size_t>(i)]);
    }
    return grouped;
}

}  // namespace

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
    // The exact decimal expansion first, so the rounding below sees the true digits, not printf's.
    char buffer[kExactDigits + 16];
    std::snprintf(buffer, sizeof buffer, "%.*e", kExactDigits, std::fabs(value));
    std::string_view written(buffer);
    size_t exponentMark = written.find('e');
    for (char c : written.substr(0, exponentMark)) {
        if (c != '.') {
            text.digits.push_back(c);
        }
    }
    text.pointPosition = std::atoi(buffer + exponentMark + 1) + 1;
    RoundToDigitCount(text.digits, text.pointPosition, significantDigits);
    DropTrailingZeros(text.digits);
    if (text.digits.empty()) {
        text.pointPosition = 0;
    }
    return text;
}

std::string DecimalText::Write(const Layout& layout) const {
    if (!finite) {
        return special;
    }
    std::string shown = digits;
    int point = pointPosition;
    RoundToDigitCount(shown, point, point + layout.maxDecimals);
    DropTrailingZeros(shown);

    std::string integerPart;
    for (int i = 0; i < point; ++i) {
        integerPart.push_back(i < static_cast<int>(shown.size()) ? shown[static_cast<size_t>(i)] : '0');
    }
    if (static_cast<int>(integerPart.size()) < layout.minIntegerDigits) {
        integerPart.insert(0, static_cast<size_t>(layout.minIntegerDigits) - integerPart.size(), '0');
    }
    if (layout.grouped) {
        integerPart = GroupThousands(integerPart);
    }

    std::string fraction;
    for (int place = 1; place <= layout.maxDecimals; ++place) {
        int index = point + place - 1;
        bool inDigits = index >= 0 && index < static_cast<int>(shown.size());
        fraction.push_back(inDigits ? shown[static_cast<size_t>(index)] : '0');
    }
    while (static_cast<int>(fraction.size()) > layout.minDecimals && fraction.back() == '0') {
        fraction.pop_back();
    }

    // A value that rounds to zero is written without a sign.
    std::string result = negative && !shown.empty() ? "-" : "";
    result += integerPart;
    if (!fraction.empty()) {
        result += "." + fraction;
    }
    return result;
}

}  // namespace Stonvik::Util
