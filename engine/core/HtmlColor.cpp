/*
 * Reads a colour typed by hand. TryParse trims the text, then takes one of two paths: a leading
 * "#" sends the rest to ParseHex, which widens short forms, and other text is lowered and looked
 * up in a table of names. Both paths end in Color::TryFromHex, which makes the channel values, and
 * a text that fits neither gives nullopt.
 */
#include "engine/core/HtmlColor.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace Engine {

namespace {

// The sixteen basic web colours, then the named colours people reach for most.
constexpr std::pair<std::string_view, std::string_view> kNamedColours[] = {
    {"black", "000000"},        {"silver", "C0C0C0"},      {"gray", "808080"},        {"grey", "808080"},
    {"white", "FFFFFF"},        {"maroon", "800000"},      {"red", "FF0000"},         {"purple", "800080"},
    {"fuchsia", "FF00FF"},      {"magenta", "FF00FF"},     {"green", "008000"},       {"lime", "00FF00"},
    {"olive", "808000"},        {"yellow", "FFFF00"},      {"navy", "000080"},        {"blue", "0000FF"},
    {"teal", "008080"},         {"aqua", "00FFFF"},        {"cyan", "00FFFF"},        {"orange", "FFA500"},
    {"brown", "A52A2A"},        {"pink", "FFC0CB"},        {"gold", "FFD700"},        {"beige", "F5F5DC"},
    {"coral", "FF7F50"},        {"crimson", "DC143C"},     {"indigo", "4B0082"},      {"violet", "EE82EE"},
    {"khaki", "F0E68C"},        {"lavender", "E6E6FA"},    {"salmon", "FA8072"},      {"tan", "D2B48C"},
    {"turquoise", "40E0D0"},    {"chocolate", "D2691E"},   {"tomato", "FF6347"},      {"orchid", "DA70D6"},
    {"plum", "DDA0DD"},         {"ivory", "FFFFF0"},       {"skyblue", "87CEEB"},     {"steelblue", "4682B4"},
    {"royalblue", "4169E1"},    {"darkblue", "00008B"},    {"lightblue", "ADD8E6"},   {"darkred", "8B0000"},
    {"darkgreen", "006400"},    {"lightgreen", "90EE90"},  {"forestgreen", "228B22"}, {"seagreen", "2E8B57"},
    {"darkgray", "A9A9A9"},     {"darkgrey", "A9A9A9"},    {"lightgray", "D3D3D3"},   {"lightgrey", "D3D3D3"},
    {"dimgray", "696969"},      {"dimgrey", "696969"},     {"darkorange", "FF8C00"},  {"hotpink", "FF69B4"},
    {"deeppink", "FF1493"},     {"goldenrod", "DAA520"},   {"slategray", "708090"},   {"slategrey", "708090"},
    {"midnightblue", "191970"}, {"yellowgreen", "9ACD32"},
};

bool IsHexDigit(char c) {
    // The cast matters: isxdigit is undefined for a negative char, which a non-ASCII byte can be.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "#RGB" and "#RGBA" stand for "#RRGGBB" and "#RRGGBBAA".
std::optional<Color> ParseHex(std::string_view digits) {
    // A second "#" fails here. An empty view passes, since all_of holds for no elements, and is
    // refused by the length tests below.
    if (!std::all_of(digits.begin(), digits.end(), IsHexDigit)) {
        return std::nullopt;
    }
    // "F80" becomes "FF8800": doubling a digit multiplies it by 17, so F gives 255 and 8 gives
    // 136.
    if (digits.size() == 3 || digits.size() == 4) {
        std::string doubled;
        for (char c : digits) {
            doubled += c;
            doubled += c;
        }
        return Color::TryFromHex(doubled);
    }
    if (digits.size() == 6 || digits.size() == 8) {
        return Color::TryFromHex(digits);
    }
    return std::nullopt;
}

// Only narrows the view, so the result still points into the caller's characters and must not
// outlive them.
std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<Color> HtmlColor::TryParse(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '#') {
        return ParseHex(text.substr(1));
    }
    // The view cannot be changed, so a copy is lowered to match the table's lower-case names; a
    // space inside, as in "dark green", stays and finds no match.
    std::string name(text);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [known, hex] : kNamedColours) {
        if (known == name) {
            return Color::TryFromHex(hex);
        }
    }
    return std::nullopt;
}

}  // namespace Engine
