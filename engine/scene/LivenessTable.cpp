#include "engine/scene/LivenessTable.h"

#include <vector>

namespace Engine {

namespace {

struct Slots {
    std::vector<std::uint32_t> generations;
    std::vector<std::uint32_t> free;
};

// Never destroyed: objects may still die during the program's own shutdown.
Slots& TheSlots() {
    static Slots* slots = new Slots();
    return *slots;
}

}  // namespace

LivenessTable::Ticket LivenessTable::Claim() {
    Slots& slots = TheSlots();
    if (slots.free.empty()) {
        slots.generations.push_back(1);
        // Every slot may be free at once; the room is taken here so a death never allocates.
        slots.free.reserve(slots.generations.capacity());
        generations = slots.generations.data();
        const auto slot = static_cast<std::uint32_t>(slots.generations.size() - 1);
        return {slot, generations[slot]};
    }
    const std::uint32_t slot = slots.free.back();
    slots.free.pop_back();
    return {slot, generations[slot]};
}

void LivenessTable::Release(Ticket ticket) {
    Slots& slots = TheSlots();
    ++slots.generations[ticket.slot];
    slots.free.push_back(ticket.slot);
}

}  // namespace Engine
