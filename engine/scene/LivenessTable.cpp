#include "engine/scene/LivenessTable.h"

#include "engine/scene/SlotTable.h"

namespace Engine {

namespace {

// Never destroyed: objects may still die during the program's own shutdown.
SlotTable<std::uint32_t>& TheSlots() {
    static auto* slots = new SlotTable<std::uint32_t>();
    return *slots;
}

}  // namespace

LivenessTable::Ticket LivenessTable::Claim() {
    SlotTable<std::uint32_t>& slots = TheSlots();
    // A reused slot keeps the number its last object's death gave it.
    const std::uint32_t slot = slots.Claim(1);
    generations = slots.Data();
    return {slot, generations[slot]};
}

void LivenessTable::Release(Ticket ticket) {
    ++generations[ticket.slot];
    TheSlots().Release(ticket.slot);
}

}  // namespace Engine
