#pragma once

#include <cstddef>

namespace Stonvik::Achievements {

struct Achievement;

// The longest texts among the journal's achievements: what the pop-up and its queue make room for up
// front, so announcing a grant mid-game takes nothing new from the heap.
struct JournalTextLengths {
    std::size_t title = 0;
    std::size_t icon = 0;
    std::size_t iconPath = 0;
    std::size_t description = 0;

    static JournalTextLengths Longest();
    // Room in `achievement`'s texts for these lengths.
    void ReserveIn(Achievement& achievement) const;
};

}  // namespace Stonvik::Achievements
