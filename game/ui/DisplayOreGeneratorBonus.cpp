/*
 * Shows the remaining generation boost time in the label on this object, and empties the label
 * while no boost runs. Start finds the label and then starts the polling routine, which rebuilds
 * one kept string and hands it over each time.
 */
#include "game/ui/DisplayOreGeneratorBonus.h"

#include <cmath>
#include <cstddef>

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.5f;
// Characters kept for the timer's text, so a boost taken in a game that had none allocates nothing.
constexpr std::size_t kRoomForText = 96;
}  // namespace

std::string DisplayOreGeneratorBonus::GetTimeText(float time) {
    std::string text;
    AppendTimeText(text, time);
    return text;
}

void DisplayOreGeneratorBonus::AppendTimeText(std::string& out, float time) {
    // Whole hours are taken off before the minutes are counted. For 3725.5 s: one hour, then 125.5
    // s left gives 2 minutes, and the remainder by 60 gives 5 seconds, so the text is 01:02:05.
    const float hours = std::floor(time / 3600.0f);
    const float hourSeconds = hours * 3600.0f;
    const float minutes = std::floor((time - hourSeconds) / 60.0f);
    const float seconds = std::floor(std::fmod(time, 60.0f));
    if (hours > 0) {
        Extensions::AppendFormat(out, hours, "00");
        out += ':';
    }
    if (hours > 0 || time >= 1) {
        Extensions::AppendFormat(out, minutes, "00");
        out += ':';
        Extensions::AppendFormat(out, seconds, "00");
        return;
    }
    // Times below one second land here, negative ones too, so no negative part is ever formatted.
    out += "00:00";
}

void DisplayOreGeneratorBonus::Start() {
    currentText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    text.reserve(kRoomForText);
    if (Engine::Label* label = currentText.Get()) {
        label->ReserveText(kRoomForText);
    }
    StartRoutine(Display());
}

Engine::Routine DisplayOreGeneratorBonus::Display() {
    while (true) {
        // Player and label are looked up again after every wait, because either may have gone or
        // been replaced meanwhile.
        const Core::Player* player = Core::Player::Instance;
        auto* label = currentText.Get();
        if (player != nullptr && label != nullptr) {
            text.clear();
            if (player->GenerationBoostTime > 0) {
                text += "<size=280%><sprite=\"generation_bonus\" index=0> \n<size=100%> ";
                AppendTimeText(text, player->GenerationBoostTime);
            }
            label->SetText(text);
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
