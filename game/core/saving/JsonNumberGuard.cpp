#include "game/core/saving/JsonNumberGuard.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace Stonvik::Core::Saving {

namespace {

bool IsNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True for a number token the JSON parser would refuse as out of range. Tokens that are not numbers
// at all are left for the parser to report.
bool IsOutOfRange(std::string_view token) {
    const std::string copy(token);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isinf(value);
}

bool IsNonFiniteWord(std::string_view word) {
    static constexpr std::array<std::string_view, 6> words{"NaN",       "-NaN", "Infinity",
                                                           "-Infinity", "inf",  "-inf"};
    for (std::string_view candidate : words) {
        if (word == candidate) {
            return true;
        }
    }
    return false;
}

// Index just past the JSON string that starts at `start` (a quote), or the text's end if unclosed.
std::size_t SkipString(std::string_view text, std::size_t start) {
    std::size_t at = start + 1;
    while (at < text.size()) {
        if (text[at] == '\\') {
            at += 2;
        } else if (text[at] == '"') {
            return at + 1;
        } else {
            ++at;
        }
    }
    return text.size();
}

}  // namespace

std::string JsonNumberGuard::QuoteUnreadableNumbers(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            const std::size_t end = SkipString(text, at);
            result.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        const bool startsNumber = (c >= '0' && c <= '9') || c == '-';
        if (!startsNumber && !IsWordChar(c)) {
            result.push_back(c);
            ++at;
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && (IsNumberChar(text[end]) || IsWordChar(text[end]))) {
            ++end;
        }
        const std::string_view token = text.substr(at, end - at);
        // Only characters of numbers and letters go in, so the token needs no escaping.
        if ((startsNumber && IsOutOfRange(token)) || IsNonFiniteWord(token)) {
            result.append("\"").append(token).append("\"");
        } else {
            result.append(token);
        }
        at = end;
    }
    return result;
}

}  // namespace Stonvik::Core::Saving
