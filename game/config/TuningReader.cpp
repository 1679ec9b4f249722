/*
 * Reads typed values out of parsed JSON and turns absent or mistyped ones into defaults. Each read
 * goes through Member, which answers with a shared null node when there is nothing to find, so
 * calls can be chained on a missing section. The scalar reads never reject a document over a wrong
 * kind; they log it and return false or 0. Rows is stricter and throws when the table's structure
 * is broken.
 */
#include "game/config/TuningReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/platform/Log.h"

namespace Stonvik::Config {

namespace {

// Member returns a reference, so the "nothing found" answer needs an object that stays alive; this
// one is shared by all lookups.
const nlohmann::json& NullNode() {
    static const nlohmann::json null;
    return null;
}

void WarnWrongKind(std::string_view key, const char* expected, const char* readAs) {
    Engine::Log::Warning("The tuning value \"" + std::string(key) + "\" is not " + expected + "; read as " +
                         readAs);
}

// A number node, or nothing (null) when the key is missing or holds something else.
const nlohmann::json* NumberNode(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json& node = TuningReader::Member(section, key);
    if (node.is_number()) {
        return &node;
    }
    // An explicit JSON null is treated like a missing key and gives no warning.
    if (!node.is_null()) {
        WarnWrongKind(key, "a number", "0");
    }
    return nullptr;
}

int32_t TruncateToInt(const nlohmann::json& number) {
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    const double value = number.get<double>();
    // The clamp must come before the cast, because converting a double outside the target's range
    // is undefined behaviour. So 3000000000 becomes 2147483647, and -2.7 becomes -2.
    return static_cast<int32_t>(std::trunc(std::clamp(value, lowest, highest)));
}

}  // namespace

const nlohmann::json& TuningReader::Member(const nlohmann::json& document, std::string_view key) {
    // find works only as a lookup in objects, so an array, a number or the null node of a missing
    // section ends here.
    if (!document.is_object()) {
        return NullNode();
    }
    const auto found = document.find(key);
    return found == document.end() ? NullNode() : *found;
}

bool TuningReader::Bool(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json& node = Member(section, key);
    // There is no conversion from other kinds: 1 and "true" both read as false, with a warning.
    if (node.is_boolean()) {
        return node.get<bool>();
    }
    if (!node.is_null()) {
        WarnWrongKind(key, "true or false", "false");
    }
    return false;
}

int32_t TuningReader::Int(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json* node = NumberNode(section, key);
    return node != nullptr ? TruncateToInt(*node) : 0;
}

float TuningReader::Float(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json* node = NumberNode(section, key);
    return node != nullptr ? static_cast<float>(node->get<double>()) : 0.0f;
}

double TuningReader::Double(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json* node = NumberNode(section, key);
    return node != nullptr ? node->get<double>() : 0.0;
}

std::vector<std::array<int32_t, 3>> TuningReader::Rows(const nlohmann::json& section, std::string_view key) {
    const nlohmann::json& table = Member(section, key);
    std::vector<std::array<int32_t, 3>> rows;
    if (table.is_null()) {
        return rows;
    }
    if (!table.is_array()) {
        throw std::runtime_error("\"" + std::string(key) + "\" is not an array of rows");
    }
    // An empty array gives no rows, just like a missing key. A null entry among the rows is not
    // skipped: it fails the array test and throws.
    for (std::size_t index = 0; index < table.size(); ++index) {
        const nlohmann::json& row = table[index];
        if (!row.is_array()) {
            throw std::runtime_error("Row " + std::to_string(index) + " of \"" + std::string(key) +
                                     "\" is not an array: " + row.dump());
        }
        std::array<int32_t, 3> numbers{0, 0, 0};
        // The loop stops at the shorter of the two lengths, so [4, 7] gives 4, 7, 0 and [1, 2, 3,
        // 9] gives 1, 2, 3. An entry that is not a number keeps its 0 without a warning: [3, "x",
        // 7] gives 3, 0, 7.
        for (std::size_t column = 0; column < numbers.size() && column < row.size(); ++column) {
            if (row[column].is_number()) {
                numbers[column] = TruncateToInt(row[column]);
            }
        }
        rows.push_back(numbers);
    }
    return rows;
}

}  // namespace Stonvik::Config
