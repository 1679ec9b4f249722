#include "game/ui/WheelTurboUpgradeLimit.h"

#include "engine/routines/Wait.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.25f;
}  // namespace

void WheelTurboUpgradeLimit::OnEnable() {
    StartDisplay();
}

void WheelTurboUpgradeLimit::Start() {
    StartDisplay();
}

void WheelTurboUpgradeLimit::OnDisable() {
    StopDisplay();
}

void WheelTurboUpgradeLimit::OnDestroy() {
    StopDisplay();
}

void WheelTurboUpgradeLimit::StartDisplay() {
    // Asked from both OnEnable and Start; an inactive object has nothing to show yet.
    if (GameObject().ActiveInHierarchy()) {
        StartRoutineUnlessRunning(display, Display());
    }
}

void WheelTurboUpgradeLimit::StopDisplay() {
    StopRoutine(display);
}

Engine::Routine WheelTurboUpgradeLimit::Display() {
    while (true) {
        if (const Core::Player* player = Core::Player::Instance) {
            const bool available = player->TurboAvailable();
            UiHandles::SetActive(upgradeButton, available);
            UiHandles::SetActive(requirementDescription, !available);
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
