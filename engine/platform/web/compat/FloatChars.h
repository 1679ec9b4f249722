#pragma once

// Shortest round-trip text of floats and doubles, and reading it back, for a C++ library that has
// only the integer forms of <charconv>. The digits are the fewest that read back to the same value
// (the C library's correctly rounded printf at rising precision, checked with strtof/strtod), laid out
// as std::to_chars lays them out: "1.2345e+03" in scientific, plain digits padded with zeros in fixed.

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace GravelmoorCompat {

template <class Number>
Number ReadBack(const char* text) {
    if constexpr (sizeof(Number) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// "d.ddde+XX" of digits (no point) and a decimal exponent.
inline std::string Scientific(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += "." + digits.substr(1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return text + tail;
}

// The digits one unit in the last place above (step 1) or below (step -1), same count of digits.
inline void StepLastDigit(std::string& digits, int& exponent, int step) {
    int i = static_cast<int>(digits.size()) - 1;
    if (step > 0) {
        while (i >= 0 && digits[i] == '9') {
            digits[i--] = '0';
        }
        if (i < 0) {  // 9.99 -> 10.0: one more power of ten, same count of digits
            digits = "1" + digits.substr(0, digits.size() - 1);
            ++exponent;
        } else {
            ++digits[i];
        }
        return;
    }
    while (i >= 0 && digits[i] == '0') {
        digits[i--] = '9';
    }
    if (i >= 0) {
        --digits[i];
    }
    if (digits[0] == '0') {  // 1.00 -> 0.999: one power of ten less
        digits = digits.substr(1) + "9";
        --exponent;
    }
}

// The fewest significant digits that read back to the value. The correctly rounded digits are the
// nearest of their length; next to a power of two the gap below is half the gap above, so a neighbour
// one unit up may read back when they do not.
template <class Number>
void ShortestDigits(Number value, std::string& digits, int& exponent, bool& negative) {
    negative = std::signbit(value);
    const double magnitude = std::fabs(static_cast<double>(value));
    const int mostDigits = std::numeric_limits<Number>::max_digits10;
    for (int precision = 1; precision <= mostDigits; ++precision) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
        const char* mark = std::strchr(text, 'e');
        std::string nearest;
        for (const char* c = text; c < mark; ++c) {
            if (*c != '.') {
                nearest += *c;
            }
        }
        const int nearestExponent = std::atoi(mark + 1);
        for (int step : {0, 1, -1}) {
            std::string candidate = nearest;
            int candidateExponent = nearestExponent;
            if (step != 0) {
                StepLastDigit(candidate, candidateExponent, step);
            }
            if (ReadBack<Number>(Scientific(candidate, candidateExponent).c_str()) ==
                static_cast<Number>(magnitude)) {
                digits = candidate;
                exponent = candidateExponent;
                return;
            }
        }
    }
    // max_digits10 digits always read back; kept for safety.
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", mostDigits - 1, magnitude);
    const char* mark = std::strchr(text, 'e');
    digits.clear();
    for (const char* c = text; c < mark; ++c) {
        if (*c != '.') {
            digits += *c;
        }
    }
    exponent = std::atoi(mark + 1);
}

inline std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

template <class Number>
std::to_chars_result ToChars(char* first, char* last, Number value, std::chars_format format) {
    if (std::isnan(value)) {
        return Put(first, last, std::signbit(value) ? "-nan" : "nan");
    }
    if (std::isinf(value)) {
        return Put(first, last, value < 0 ? "-inf" : "inf");
    }
    std::string digits;
    int exponent = 0;
    bool negative = std::signbit(value);
    if (value == 0) {
        digits = "0";
    } else {
        ShortestDigits(value, digits, exponent, negative);
    }
    std::string text = negative ? "-" : "";
    if (format == std::chars_format::scientific) {
        text += Scientific(digits, exponent);
    } else if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        if (static_cast<int>(digits.size()) <= integerDigits) {
            // A whole number wider than its shortest digits is written out exactly, as the standard
            // library does (1e20f is 100000002004087734272).
            std::vector<char> exact(400);
            std::snprintf(exact.data(), exact.size(), "%.0f", std::fabs(static_cast<double>(value)));
            text += exact.data();
        } else {
            text += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        text += "0." + std::string(-exponent - 1, '0') + digits;
    }
    return Put(first, last, text);
}

// With no format: the shorter of the fixed and the scientific text, fixed when they are as long.
template <class Number>
std::to_chars_result ToCharsShortest(char* first, char* last, Number value) {
    char fixed[512];
    char scientific[64];
    const auto fixedEnd = ToChars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed).ptr;
    const auto scientificEnd =
        ToChars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const bool useFixed = fixedEnd - fixed <= scientificEnd - scientific;
    return Put(first, last, useFixed ? std::string(fixed, fixedEnd) : std::string(scientific, scientificEnd));
}

// Reads a decimal number as std::from_chars does: no leading spaces or "+", the longest valid prefix.
template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
    const std::string text(first, last);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') {
        return {first, std::errc::invalid_argument};
    }
    char* end = nullptr;
    errno = 0;
    Number read;
    if constexpr (sizeof(Number) == sizeof(float)) {
        read = std::strtof(text.c_str(), &end);
    } else {
        read = std::strtod(text.c_str(), &end);
    }
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    // Too large, or too small to be anything but zero; a tiny subnormal still reads.
    if (errno == ERANGE && (std::isinf(read) || read == 0)) {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc()};
}

}  // namespace GravelmoorCompat
