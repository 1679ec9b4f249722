#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The standard base64 alphabet with "=" padding, so that bytes travel as text any program can copy.
class Base64 {
  public:
    static std::string Encode(std::string_view bytes);
    // The bytes of a padded base64 text, or nothing when the text is not exactly that: a length that
    // is not a multiple of four, a character outside the alphabet, padding anywhere but at the end, or
    // bits left over after the last byte.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Engine
