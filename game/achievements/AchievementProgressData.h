#pragma once

namespace Stonvik::Achievements {

// One entry of the achievement save file: the progress of the achievement with this id.
struct AchievementProgressData {
    int id = 0;
    int value = 0;

    AchievementProgressData() = default;
    AchievementProgressData(int id, int value) : id(id), value(value) {}

    bool operator==(const AchievementProgressData&) const = default;
};

}  // namespace Stonvik::Achievements
