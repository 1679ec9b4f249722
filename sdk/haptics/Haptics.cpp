/*
 * Counts enabled pulses in one atomic per kind, so concurrent calls lose no pulse.
 */
#include "sdk/haptics/Haptics.h"

#include <atomic>

namespace Sdk {

namespace {

std::atomic<int> selectionCount{0};
std::atomic<int> mediumImpactCount{0};

}  // namespace

void Haptics::Selection(bool enabled) {
    if (enabled) {
        selectionCount++;
    }
}

void Haptics::MediumImpact(bool enabled) {
    if (enabled) {
        mediumImpactCount++;
    }
}

int Haptics::SelectionCount() {
    return selectionCount.load();
}

int Haptics::MediumImpactCount() {
    return mediumImpactCount.load();
}

void Haptics::ResetCounts() {
    // Each counter is cleared on its own; the pair is not reset as one step.
    selectionCount = 0;
    mediumImpactCount = 0;
}

}  // namespace Sdk
