#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

// One value per live object in one flat array, with a list of the slots dead objects left for new ones to
// take. Room for every slot to be free at once is kept as the table grows, so a release never allocates.
// The array moves only when the table grows; its owner reads it through `Data()` after each claim or
// reserve, and keeps that pointer for reads that must not call into here.
template <class Value>
class SlotTable {
  public:
    // A slot for a new object: a released one if there is one (its value as it was left), else a new one
    // holding `fresh`. Grows the table only at a new peak of live objects.
    std::uint32_t Claim(Value fresh) {
        if (free.empty()) {
            values.push_back(fresh);
            free.reserve(values.capacity());
            return static_cast<std::uint32_t>(values.size() - 1);
        }
        const std::uint32_t slot = free.back();
        free.pop_back();
        return slot;
    }

    void Release(std::uint32_t slot) { free.push_back(slot); }

    // Room for this many more objects than live now, so claiming them allocates nothing. Released slots are
    // claimed first; the rest come after the table's end.
    void ReserveMore(std::uint32_t count) {
        const std::size_t open = free.size() + (values.capacity() - values.size());
        if (open >= count) {
            return;
        }
        values.reserve(std::max(values.size() + count - free.size(), 2 * values.capacity()));
        free.reserve(values.capacity());
    }

    Value* Data() { return values.data(); }

  private:
    std::vector<Value> values;
    std::vector<std::uint32_t> free;
};

}  // namespace Engine
