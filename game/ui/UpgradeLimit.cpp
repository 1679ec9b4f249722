#include "game/ui/UpgradeLimit.h"

#include "engine/routines/Wait.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

namespace {
bool ShownInScene(const Engine::Handle<Engine::SceneObject>& object) {
    const auto* target = object.Get();
    return target != nullptr && target->ActiveInHierarchy();
}
}  // namespace

void UpgradeLimit::OnEnable() {
    StartDisplay();
}

void UpgradeLimit::Start() {
    StartDisplay();
}

void UpgradeLimit::OnDisable() {
    StopDisplay();
}

void UpgradeLimit::OnDestroy() {
    StopDisplay();
}

void UpgradeLimit::StartDisplay() {
    // Asked from both OnEnable and Start; an inactive object has nothing to show yet.
    if (GameObject().ActiveInHierarchy()) {
        StartRoutineUnlessRunning(display, Display());
    }
}

void UpgradeLimit::StopDisplay() {
    StopRoutine(display);
}

Engine::Routine UpgradeLimit::Display() {
    while (true) {
        // Both shown means the scene wants them so (a developer layout).
        if (StepsAsideWhenBothShown() && ShownInScene(upgradeButton) &&
            ShownInScene(requirementDescription)) {
            co_return;
        }
        if (const Core::Player* player = Core::Player::Instance) {
            const bool available = Available(*player);
            UiHandles::SetActive(upgradeButton, available);
            UiHandles::SetActive(requirementDescription, !available);
        }
        co_await Engine::WaitSeconds(PollSeconds());
    }
}

}  // namespace Stonvik::UI
