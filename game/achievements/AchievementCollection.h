#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/achievements/Achievement.h"

namespace Stonvik::Achievements {

// The achievement definitions document: {"AchievementList": [ {id, title, ...}, ... ]}.
struct AchievementCollection {
    std::vector<Achievement> AchievementList;

    // Reads a definitions document. Fields a definition leaves out take the values of a fresh entry
    // (0 of 25, 10 points, not secret). A definition without an integer id or a title, with a field of
    // the wrong type, or repeating an earlier id or title is logged and skipped. Text that is not such a
    // document at all is logged and gives nothing.
    static std::optional<AchievementCollection> Parse(std::string_view text, std::string_view sourceName);
};

}  // namespace Stonvik::Achievements
