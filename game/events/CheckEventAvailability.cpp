/*
 * Polls the clock and the current ore in a routine that Start launches, and shows or hides the
 * event button to match.
 */
#include "game/events/CheckEventAvailability.h"

#include "engine/routines/Wait.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/ui/UiHandles.h"

namespace Stonvik {

namespace {
constexpr const char* kEventOreName = "Pumpkin";

// Without a player or a selected ore this is false, so the button may show before either exists.
bool CrushingPumpkin() {
    const Core::Player* player = Core::Player::Instance;
    return player != nullptr && player->CurrentOre() != nullptr &&
           player->CurrentOre()->name == kEventOreName;
}
}  // namespace

void CheckEventAvailability::Awake() {
    finalDate = Core::Consts::HalloweenEventEnd;
}

void CheckEventAvailability::Start() {
    StartRoutine(Display());
}

Engine::Routine CheckEventAvailability::Display() {
    co_await Engine::WaitSeconds(PollSeconds);
    while (true) {
        const Core::DateTime now = Core::DateTime::Now();
        UI::UiHandles::SetActive(eventButton, now < finalDate && !CrushingPumpkin());
        // At exactly finalDate the line above already hides the button, and the routine ends one
        // look later.
        if (now > finalDate) {
            UI::UiHandles::SetActive(eventButton, false);
            co_return;
        }
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

}  // namespace Stonvik
