#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Stonvik::Config {

// Typed reads from a tuning document, by the designers' rules: a missing key (or a missing section)
// reads as false or 0, so every value the loader applies is overwritten whether or not the document
// names it. A value of the wrong kind reads the same way and is logged.
class TuningReader {
  public:
    // The member `key` of `document`, or a null node when the document has no such member.
    static const nlohmann::json& Member(const nlohmann::json& document, std::string_view key);

    // True only for the JSON literal true.
    static bool Bool(const nlohmann::json& section, std::string_view key);
    // A JSON number truncated toward zero (59.9 reads as 59), held within the 32-bit range.
    static int32_t Int(const nlohmann::json& section, std::string_view key);
    static float Float(const nlohmann::json& section, std::string_view key);
    static double Double(const nlohmann::json& section, std::string_view key);
    // Rows of three integers from an array of arrays: of each row the first three numbers, a missing
    // number reading as 0. A missing key gives no rows. Throws std::runtime_error when the value or one
    // of its rows is not an array, so a broken table is never applied half read.
    static std::vector<std::array<int32_t, 3>> Rows(const nlohmann::json& section, std::string_view key);
};

}  // namespace Stonvik::Config
