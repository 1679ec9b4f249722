#include "game/ui/WheelTurboUpgradeLimit.h"

#include "engine/routines/Wait.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.25f;

void Show(const Engine::Handle<Engine::SceneObject>& object, bool shown) {
    if (auto* target = object.Get()) {
        target->SetActive(shown);
    }
}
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
            Show(upgradeButton, available);
            Show(requirementDescription, !available);
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
