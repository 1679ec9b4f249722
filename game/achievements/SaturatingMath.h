#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Stonvik::Achievements {

// Counters and scores are 32-bit; a huge increment stops at the limit instead of wrapping round.
struct SaturatingMath {
    static int Add(int a, int b) { return Clamp(static_cast<std::int64_t>(a) + b); }
    static int Subtract(int a, int b) { return Clamp(static_cast<std::int64_t>(a) - b); }

  private:
    static int Clamp(std::int64_t sum) {
        return static_cast<int>(
            std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
};

}  // namespace Stonvik::Achievements
