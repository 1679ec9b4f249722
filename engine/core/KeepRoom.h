#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Engine {

// Keeps room in arrays that grow in step for `extra` more entries past `size`. When they must grow, at
// least twofold, as a push would: room asked for again and again (one more pooled piece each time) moves
// them rarely, and never inside a warm frame once the peak is reached.
template <typename... Elements>
void KeepRoomInStep(std::size_t size, std::size_t extra, std::vector<Elements>&... arrays) {
    const std::size_t capacity = std::min({arrays.capacity()...});
    if (capacity < size + extra) {
        const std::size_t room = std::max(size + extra, 2 * capacity);
        (arrays.reserve(room), ...);
    }
}

// The same for one array and `more` entries past what it holds.
template <typename Element>
void KeepRoomFor(std::vector<Element>& array, std::size_t more) {
    KeepRoomInStep(array.size(), more, array);
}

}  // namespace Engine
