#include "engine/scene/PoseWatch.h"

#include "engine/scene/SlotTable.h"

namespace Engine {

namespace {

// Never destroyed: watched objects may still go during the program's own shutdown.
SlotTable<std::uint8_t>& TheSlots() {
    static auto* slots = new SlotTable<std::uint8_t>();
    return *slots;
}

}  // namespace

std::uint32_t PoseWatch::Claim() {
    SlotTable<std::uint8_t>& slots = TheSlots();
    const std::uint32_t slot = slots.Claim(Changed);
    bytes = slots.Data();
    bytes[slot] = Changed;
    return slot;
}

void PoseWatch::ReserveMore(std::uint32_t count) {
    SlotTable<std::uint8_t>& slots = TheSlots();
    slots.ReserveMore(count);
    bytes = slots.Data();
}

void PoseWatch::Release(std::uint32_t slot) {
    TheSlots().Release(slot);
}

}  // namespace Engine
