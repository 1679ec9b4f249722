#pragma once

#include <optional>
#include <string_view>

namespace Engine {

// A colour with opacity, each channel in [0, 1].
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Parses "#RRGGBB" or "#RRGGBBAA" (the "#" may be left out); nullopt for any other text.
    static std::optional<Color> TryFromHex(std::string_view hex);
    // Same, but a text that is not a colour gives `fallback` (white unless told).
    static Color FromHex(std::string_view hex, Color fallback = White());
};

}  // namespace Engine
