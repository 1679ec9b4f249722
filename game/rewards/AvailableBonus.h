#pragma once

#include <cstdint>

namespace Stonvik {

// The kind of a random bonus offer.
enum class AvailableBonus : int32_t {
    None = 0,
    Money = 1,
    SpeedUp = 2,
};

}  // namespace Stonvik
