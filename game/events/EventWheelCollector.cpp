/*
 * Compares the crushed pumpkin with the next threshold in a routine that runs as long as the
 * component does, and hands out at most one wheel per look.
 */
#include "game/events/EventWheelCollector.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/routines/Wait.h"
#include "game/core/Player.h"

namespace Stonvik {

void EventWheelCollector::Start() {
    StartRoutine(Collect());
}

Engine::Routine EventWheelCollector::Collect() {
    while (true) {
        CollectStep();
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

bool EventWheelCollector::CollectStep() {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return false;
    }
    // The smaller size bounds the index into Thresholds and keeps the count within the wheels the
    // player has. With 250,000 kg and none collected, this look gives wheel one and the next look
    // wheel two.
    const int available =
        std::min(static_cast<int>(Thresholds.size()), static_cast<int>(player->AllEventWheels.size()));
    const int collected = player->collectedEventWheels;
    if (collected < 0 || collected >= available ||
        player->pumpkinCrushedAmount < Thresholds[static_cast<size_t>(collected)]) {
        return false;
    }
    // Raised before the pop-up is shown, because HalloweenPopUp picks its picture from this count.
    player->collectedEventWheels = collected + 1;
    Engine::Log::Info("Event wheel won: " + std::to_string(player->collectedEventWheels));
    if (Engine::SceneObject* shown = popUp.Get()) {
        // Hidden first, so a pop-up still on screen shows the new wheel and grows again.
        shown->SetActive(false);
        shown->SetActive(true);
    }
    return true;
}

}  // namespace Stonvik
