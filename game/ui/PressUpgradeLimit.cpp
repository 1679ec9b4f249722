#include "game/ui/PressUpgradeLimit.h"

#include "engine/routines/Wait.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 2.0f;

bool ShownInScene(const Engine::Handle<Engine::SceneObject>& object) {
    const auto* target = object.Get();
    return target != nullptr && target->ActiveInHierarchy();
}
}  // namespace

void PressUpgradeLimit::OnEnable() {
    StartDisplay();
}

void PressUpgradeLimit::Start() {
    StartDisplay();
}

void PressUpgradeLimit::OnDisable() {
    StopDisplay();
}

void PressUpgradeLimit::OnDestroy() {
    StopDisplay();
}

void PressUpgradeLimit::StartDisplay() {
    // Asked from both OnEnable and Start; an inactive object has nothing to show yet.
    if (GameObject().ActiveInHierarchy()) {
        StartRoutineUnlessRunning(display, Display());
    }
}

void PressUpgradeLimit::StopDisplay() {
    StopRoutine(display);
}

Engine::Routine PressUpgradeLimit::Display() {
    while (true) {
        // Both shown means the scene wants them so (a developer layout); the guard then steps aside.
        if (ShownInScene(upgradeButton) && ShownInScene(requirementDescription)) {
            co_return;
        }
        if (const Core::Player* player = Core::Player::Instance) {
            const bool available = player->PressAvailable();
            UiHandles::SetActive(upgradeButton, available);
            UiHandles::SetActive(requirementDescription, !available);
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
