#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "game/achievements/AchievementProgressDataCollection.h"

namespace Stonvik::Transfer {

// One whole game as it travels between machines: the save record as stored, the achievement progress
// and the run rates the income while away is reckoned from.
struct ImportedGame {
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    Achievements::AchievementProgressDataCollection achievements;
    std::optional<float> incomeRate;
    std::optional<float> crushedRate;
};

}  // namespace Stonvik::Transfer
