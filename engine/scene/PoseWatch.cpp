#include "engine/scene/PoseWatch.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct Slots {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> free;
};

// Never destroyed: watched objects may still go during the program's own shutdown.
Slots& TheSlots() {
    static Slots* slots = new Slots();
    return *slots;
}

}  // namespace

std::uint32_t PoseWatch::Claim() {
    Slots& slots = TheSlots();
    std::uint32_t slot = 0;
    if (slots.free.empty()) {
        slots.bytes.push_back(Changed);
        slots.free.reserve(slots.bytes.capacity());
        bytes = slots.bytes.data();
        slot = static_cast<std::uint32_t>(slots.bytes.size() - 1);
    } else {
        slot = slots.free.back();
        slots.free.pop_back();
    }
    bytes[slot] = Changed;
    return slot;
}

void PoseWatch::ReserveMore(std::uint32_t count) {
    Slots& slots = TheSlots();
    const std::size_t open = slots.free.size() + (slots.bytes.capacity() - slots.bytes.size());
    if (open >= count) {
        return;
    }
    // Released slots are claimed first; the rest come after the table's end.
    slots.bytes.reserve(std::max(slots.bytes.size() + count - slots.free.size(), 2 * slots.bytes.capacity()));
    slots.free.reserve(slots.bytes.capacity());
    bytes = slots.bytes.data();
}

void PoseWatch::Release(std::uint32_t slot) {
    TheSlots().free.push_back(slot);
}

}  // namespace Engine
