/*
 * Packs a JSON object into one printable line and unpacks it again. Encode compresses the JSON,
 * turns it into base64, puts the version prefix in front and appends a checksum over all of that.
 * Decode undoes the steps in reverse, from the cheapest test to the dearest, and each failure
 * returns through Refuse with its own message, so the JSON parser sees only text that passed every
 * earlier step.
 */
#include "game/transfer/SaveText.h"

#include <cstdio>

#include "engine/platform/Base64.h"
#include "engine/platform/Compression.h"

namespace Stonvik::Transfer {

namespace {

constexpr size_t kChecksumDigits = 8;

// Pads with zeros to a fixed width, so a CRC of 0x1a2b gives "00001a2b". Decode relies on that
// width and on the lower-case digits.
std::string ChecksumText(std::string_view signedPart) {
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", Engine::Compression::Crc32(signedPart));
    return digits;
}

// The result is a view into the caller's text, not a copy.
std::string_view TrimSpace(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

SaveText::Decoded Refuse(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// The format version after the mark, or nothing when the text does not start with "GM<digits>:".
std::optional<int> ReadVersion(std::string_view text, size_t& afterPrefix) {
    if (text.substr(0, SaveText::Mark.size()) != SaveText::Mark) {
        return std::nullopt;
    }
    size_t position = SaveText::Mark.size();
    int version = 0;
    // The cap keeps version from overflowing. For "GM1234567:" the loop stops at 123456, the next
    // character is 7 instead of a colon, and the text is refused below.
    while (position < text.size() && text[position] >= '0' && text[position] <= '9' && version < 100000) {
        version = version * 10 + (text[position] - '0');
        ++position;
    }
    // Refuses "GM:" (no digit), "GM1" (ends too early) and "GM1x" (no colon).
    if (position == SaveText::Mark.size() || position >= text.size() || text[position] != ':') {
        return std::nullopt;
    }
    afterPrefix = position + 1;
    return version;
}

}  // namespace

std::string SaveText::Prefix() {
    return std::string(Mark) + std::to_string(FormatVersion) + ":";
}

std::string SaveText::Encode(const nlohmann::ordered_json& payload) {
    const std::string signedPart =
        Prefix() + Engine::Base64::Encode(Engine::Compression::Compress(payload.dump()));
    return signedPart + ":" + ChecksumText(signedPart);
}

SaveText::Decoded SaveText::Decode(std::string_view text) {
    // Measured before trimming, so surrounding white space counts towards the limit.
    if (text.size() > MaxTextBytes) {
        return Refuse("The text is far too long to be a Gravelmoor save (" + std::to_string(text.size()) +
                      " bytes); nothing was changed.");
    }
    text = TrimSpace(text);
    if (text.empty()) {
        return Refuse("The text is empty: paste the line that Export gave you.");
    }
    size_t afterPrefix = 0;
    const std::optional<int> version = ReadVersion(text, afterPrefix);
    if (!version || *version < 1) {
        return Refuse("This is not a Gravelmoor save: it does not start with \"" + Prefix() + "\".");
    }
    // Comes before the checksum test, so a newer format that ends differently is reported as
    // newer, not as damaged.
    if (*version > FormatVersion) {
        return Refuse("This save was exported by a newer Gravelmoor (format " + std::to_string(*version) +
                      "); update the game to import it.");
    }
    const size_t checksumMark = text.rfind(':');
    // With the checksum cut off, the last colon is the one of the prefix: "GM1:abcd" gives
    // checksumMark 3 and afterPrefix 4. This test also keeps the length in the base64 substr below
    // from wrapping round.
    if (checksumMark < afterPrefix || text.size() - checksumMark - 1 != kChecksumDigits) {
        return Refuse("The save text is cut short: its checksum at the end is missing.");
    }
    if (text.substr(checksumMark + 1) != ChecksumText(text.substr(0, checksumMark))) {
        return Refuse("The save text is damaged: its checksum does not match. Copy the whole line again.");
    }
    const auto compressed = Engine::Base64::Decode(text.substr(afterPrefix, checksumMark - afterPrefix));
    if (!compressed) {
        return Refuse("The save text is damaged: it is not valid base64.");
    }
    const auto json = Engine::Compression::Decompress(*compressed, MaxJsonBytes);
    if (!json) {
        return Refuse("The save text holds no compressed game (or one too large to be a save).");
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::ordered_json payload = nlohmann::ordered_json::parse(*json, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        return Refuse("The save text holds no readable game.");
    }
    return {std::move(payload), ""};
}

}  // namespace Stonvik::Transfer
