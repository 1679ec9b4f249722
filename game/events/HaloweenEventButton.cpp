/*
 * Runs the event button: a routine started on enabling keeps the label up to date, and a click
 * either opens the dialog or changes the ore. The player's eventAccepted flag decides which. The
 * dialog sets that flag and calls back into ChangeToPumpkinOre, so both paths end in the same
 * switch.
 */
#include "game/events/HaloweenEventButton.h"

#include <cmath>

#include "engine/routines/Wait.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/events/HaloweenDialog.h"
#include "game/ui/UiHandles.h"

namespace Stonvik {

namespace {
constexpr int64_t kSecondsPerDay = 86'400;
// Both event wheels won: nothing is left to count down to.
constexpr int32_t kAllEventWheels = 2;
}  // namespace

std::string HaloweenEventButton::CountdownText(double secondsLeft) {
    // Past the countdown date the event still runs a day: the clock stands at zero, never below.
    const int64_t left = secondsLeft > 0 ? static_cast<int64_t>(std::floor(secondsLeft)) : 0;
    const int64_t days = left / kSecondsPerDay;
    // 172,800 seconds are exactly two days and give "Left: 2 days"; one second less falls through
    // to the clock form.
    if (days >= 2) {
        return "Left: " + std::to_string(days) + " days";
    }
    // Takes the whole day off before the split: 90,061 seconds leave 3,661, shown as "Left:
    // 1:1:1".
    const int64_t rest = left % kSecondsPerDay;
    return "Left: " + std::to_string(rest / 3600) + ":" + std::to_string(rest / 60 % 60) + ":" +
           std::to_string(rest % 60);
}

void HaloweenEventButton::Awake() {
    finalDate = Core::Consts::HalloweenCountdownEnd;
}

void HaloweenEventButton::OnEnable() {
    // The button is hidden while pumpkin is crushed; its countdown picks up again when it shows.
    StartRoutineUnlessRunning(countdown, CheckEventTime());
}

void HaloweenEventButton::Start() {
    if (auto* button = GameObject().GetComponent<Engine::Button>()) {
        Engine::Handle<HaloweenEventButton> self(this);
        button->OnClick.AddListener([self] {
            if (auto* eventButton = self.Get()) {
                eventButton->HandleButton();
            }
        });
    }
}

Engine::Routine HaloweenEventButton::CheckEventTime() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        // The loop goes on without a player, so the label fills in within about a second of one
        // appearing.
        if (player == nullptr) {
            UI::UiHandles::SetText(countDownText, "");
        } else if (player->collectedEventWheels >= kAllEventWheels) {
            UI::UiHandles::SetText(countDownText, "Completed");
        } else {
            UI::UiHandles::SetText(countDownText,
                                   CountdownText(finalDate.SecondsSince(Core::DateTime::Now())));
        }
        co_await Engine::WaitSeconds(CountdownSeconds);
    }
}

void HaloweenEventButton::HandleButton() {
    const Core::Player* player = Core::Player::Instance;
    // Without a player the dialog opens as well, since there is no flag to say that the event was
    // accepted.
    if (player != nullptr && player->eventAccepted) {
        ChangeToPumpkinOre();
    } else {
        OpenEventDialog();
    }
}

void HaloweenEventButton::ChangeToPumpkinOre() {
    // If the player or the ore is not set, the press changes nothing.
    if (Core::Player* player = Core::Player::Instance; player != nullptr && pumpkinOre != nullptr) {
        player->SetCurrentOre(pumpkinOre);
    }
}

void HaloweenEventButton::OpenEventDialog() {
    Engine::SceneObject* dialogObject = haloweenDialog.Get();
    if (dialogObject == nullptr) {
        return;
    }
    dialogObject->SetActive(true);
    // The callback is set anew at each opening and holds a handle, not a bare pointer, so
    // accepting does nothing to the ore if this button has been destroyed meanwhile.
    if (auto* dialog = dialogObject->GetComponent<HaloweenDialog>()) {
        Engine::Handle<HaloweenEventButton> self(this);
        dialog->changeToPumpkinOre = [self] {
            if (auto* eventButton = self.Get()) {
                eventButton->ChangeToPumpkinOre();
            }
        };
    }
}

}  // namespace Stonvik
