#include "engine/physics/PairGate.h"

namespace Engine {

// The browser's Box2D is linked into the program, so its AddPair cannot be answered first: no gate.
void PairGate::Prepare() {}

bool PairGate::Active() {
    return false;
}

void PairGate::SetEnabled(bool) {}

bool PairGate::Enabled() {
    return false;
}

void PairGate::SetCounting(bool) {}

PairGate::Counts PairGate::Counted() {
    return {};
}

void PairGate::ResetCounts() {}

}  // namespace Engine
