/*
 * Writes the time left of the income bonus into the label on its own object. Start finds the label
 * and launches Display, which rebuilds the text on each poll from the player's AdBonus and
 * AdRemainingTime, using AppendTimeText for the time.
 */
#include "game/ui/DisplayAdBonus.h"

#include <cmath>

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.5f;
}

std::string DisplayAdBonus::GetTimeText(float time) {
    std::string text;
    AppendTimeText(text, time);
    return text;
}

void DisplayAdBonus::AppendTimeText(std::string& out, float time) {
    // For 3725 s: hours is 1, minutes is floor(125 / 60) = 2 and seconds is 5, giving "01:02:05".
    const float hours = std::floor(time / 3600.0f);
    const float hourSeconds = hours * 3600.0f;
    const float minutes = std::floor((time - hourSeconds) / 60.0f);
    // Kept fractional: the "00" pattern rounds it, so 59.6 s reads 60.
    const float seconds = std::fmod(time, 60.0f);
    if (hours > 0) {
        Extensions::AppendFormat(out, hours, "00");
        out += ':';
    }
    // From an hour on, the colon form is kept even with zero seconds, so 3600 reads "01:00:00".
    if (hours > 0 || (time >= 1 && seconds > 0)) {
        Extensions::AppendFormat(out, minutes, "00");
        out += ':';
        Extensions::AppendFormat(out, seconds, "00");
        return;
    }
    Extensions::AppendFormat(out, time, "N2");
}

void DisplayAdBonus::Start() {
    currentText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    StartRoutine(Display());
}

Engine::Routine DisplayAdBonus::Display() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        // Looked up again after each wait, since the player or the label may appear or go away in
        // between.
        auto* label = currentText.Get();
        if (player != nullptr && label != nullptr) {
            text.clear();
            if (player->AdBonus > 1) {
                text += "<size=280%><sprite=\"speed_bonus\" index=0>\n<size=100%>";
                AppendTimeText(text, player->AdRemainingTime);
            }
            // Set even when no bonus runs: the empty text is what clears the last countdown from
            // the label.
            label->SetText(text);
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
