#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/achievements/AchievementProgressData.h"

namespace Stonvik::Achievements {

// The achievement save file: {"achievementProgressList": [ {"id": 1, "value": 59}, ... ]}.
struct AchievementProgressDataCollection {
    std::vector<AchievementProgressData> achievementProgressList;

    // The save file text, with line breaks and indentation, members in the order id, value.
    std::string ToJson() const;

    // Reads a save file text. Nothing when the text is not such a document. Entries that are not an
    // object with whole-number "id" and "value" are left out, each with a line in `problems`.
    static std::optional<AchievementProgressDataCollection> Parse(std::string_view text,
                                                                  std::vector<std::string>& problems);
};

}  // namespace Stonvik::Achievements
