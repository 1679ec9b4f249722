#include "game/core/Calculations.h"

#include "game/core/Consts.h"

namespace Stonvik::Util {

using Stonvik::Core::Consts;

double Calculations::OverLevelCrush() {
    const auto& levels = Consts::Levels;
    // A table of one entry has no step to repeat: every later level needs what the last one needs.
    if (levels.size() < 2) {
        return 0.0;
    }
    float lastStep = levels[levels.size() - 1] - levels[levels.size() - 2];
    return static_cast<double>(lastStep);
}

double Calculations::LevelExperience(int32_t level) {
    const auto& levels = Consts::Levels;
    // A level below the table's first (a hand-edited level) is complete at once rather than reading
    // outside the table.
    if (level < 0 || levels.empty()) {
        return 0.0;
    }
    const auto count = static_cast<int64_t>(levels.size());
    if (level < count) {
        return static_cast<double>(levels[static_cast<size_t>(level)]);
    }
    double levelsPastTable = static_cast<double>(static_cast<int64_t>(level) - count);
    double extra = OverLevelCrush() * levelsPastTable;
    return extra + static_cast<double>(levels.back());
}

}  // namespace Stonvik::Util
