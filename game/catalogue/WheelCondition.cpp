/*
 * Translates wheel conditions to and from their names through one table, searched from the top in
 * both directions.
 */
#include "game/catalogue/WheelCondition.h"

#include <array>
#include <utility>

namespace Stonvik::Enums {

namespace {
constexpr std::array<std::pair<WheelCondition, std::string_view>, 4> kNames{{
    {WheelCondition::None, "None"},
    {WheelCondition::BrastowLink, "BrastowLink"},
    {WheelCondition::MarrowindLink, "MarrowindLink"},
    {WheelCondition::FacebookLink, "FacebookLink"},
}};
}  // namespace

std::string_view WheelConditionName(WheelCondition condition) {
    for (const auto& [value, name] : kNames) {
        if (value == condition) {
            return name;
        }
    }
    // A value outside the table, such as 5, reads as "None".
    return "None";
}

// Case matters; "None" yields a value, not an empty result.
std::optional<WheelCondition> WheelConditionFromName(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Stonvik::Enums
