#pragma once

#include <cstdint>

namespace Stonvik::Util {

// The level curve: the designers' level table (Consts::Levels, in tons) extended without end.
class Calculations {
  public:
    // Tons at which `level` is complete. Past the table every level adds OverLevelCrush() tons, and
    // the first level past the table needs as much as the last one in it. A level below 0 needs 0 tons.
    static double LevelExperience(int32_t level);
    // Tons added per level past the table: the last entry minus the one before, in single precision.
    static double OverLevelCrush();
};

}  // namespace Stonvik::Util
