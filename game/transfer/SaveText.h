#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Stonvik::Transfer {

// A game as one line of text a player can copy to another machine: "GM<version>:", the base64 of the
// zlib-compressed JSON, ":" and the CRC-32 (8 hex digits) of everything before it. Decoding checks the
// whole line before it hands anything back; nothing here touches the stored game.
class SaveText {
  public:
    static constexpr std::string_view Mark = "GM";
    static constexpr int FormatVersion = 1;
    // A real export is a few kilobytes; anything much longer is not one and is not even looked at.
    static constexpr size_t MaxTextBytes = 1 << 20;
    static constexpr size_t MaxJsonBytes = 4 << 20;

    struct Decoded {
        // The JSON object carried by the line, when it is a good one.
        std::optional<nlohmann::ordered_json> payload;
        // Why the line was refused, in words for the player; empty when it was not.
        std::string refusal;
    };

    static std::string Encode(const nlohmann::ordered_json& payload);
    // Leading and trailing white space (a pasted line's newline) is ignored.
    static Decoded Decode(std::string_view text);
    // "GM1:" for the current format.
    static std::string Prefix();
};

}  // namespace Stonvik::Transfer
