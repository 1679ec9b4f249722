/*
 * A routine started once sweeps the pool and totals what ReturnStrays reports.
 */
#include "game/simulation/PlayAreaGuard.h"

#include "game/simulation/OreGenerator.h"

namespace Stonvik {

void PlayAreaGuard::Start() {
    StartRoutine(Watch());
}

Engine::Routine PlayAreaGuard::Watch() {
    while (true) {
        // Looked up again each pass, so a missing generator or pool skips one sweep.
        if (OreGenerator* generator = OreGenerator::Instance) {
            if (ObjectPool* pool = generator->Pool()) {
                returned += pool->ReturnStrays(min, max);
            }
        }
        co_await Engine::WaitSeconds(period);
    }
}

}  // namespace Stonvik
