#include "engine/scene/PoseWatch.h"

#include "engine/core/Assert.h"
#include "engine/scene/SlotTable.h"

namespace Engine {

namespace {

// Never destroyed: watched objects may still go during the program's own shutdown.
SlotTable<std::uint8_t>& TheSlots() {
    static auto* slots = new SlotTable<std::uint8_t>();
    return *slots;
}

// By the same slots: the reshape stamps. Claimed, released and reserved in step with the bytes, so a
// slot is the same in both.
SlotTable<std::uint64_t>& TheStamps() {
    static auto* stamps = new SlotTable<std::uint64_t>();
    return *stamps;
}

}  // namespace

std::uint32_t PoseWatch::Claim() {
    SlotTable<std::uint8_t>& slots = TheSlots();
    const std::uint32_t slot = slots.Claim(Changed);
    bytes = slots.Data();
    bytes[slot] = Changed;
    [[maybe_unused]] const std::uint32_t stampSlot = TheStamps().Claim(0);
    ENGINE_ASSERT(stampSlot == slot, "The pose watch's bytes and stamps must share their slots.");
    reshapes = TheStamps().Data();
    return slot;
}

void PoseWatch::ReserveMore(std::uint32_t count) {
    SlotTable<std::uint8_t>& slots = TheSlots();
    slots.ReserveMore(count);
    bytes = slots.Data();
    TheStamps().ReserveMore(count);
    reshapes = TheStamps().Data();
}

void PoseWatch::Release(std::uint32_t slot) {
    TheSlots().Release(slot);
    TheStamps().Release(slot);
}

}  // namespace Engine
