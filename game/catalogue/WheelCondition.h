#pragma once

#include <optional>
#include <string_view>

namespace Stonvik::Enums {

// Special unlock conditions of wheel skins. The enumerator names are also the key-value store keys
// under which a finished condition is remembered, so they must never be renamed.
enum class WheelCondition : int {
    None = 0,
    BrastowLink = 9001,
    MarrowindLink = 9002,
    FacebookLink = 9003,
};

// "BrastowLink" for WheelCondition::BrastowLink, and so on; "None" for None.
std::string_view WheelConditionName(WheelCondition condition);

// The condition whose name is `name`, or nothing when no condition has that name.
std::optional<WheelCondition> WheelConditionFromName(std::string_view name);

}  // namespace Stonvik::Enums
