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
    const float hours = std::floor(time / 3600.0f);
    const float hourSeconds = hours * 3600.0f;
    const float minutes = std::floor((time - hourSeconds) / 60.0f);
    // Kept fractional: the "00" pattern rounds it, so 59.6 s reads 60.
    const float seconds = std::fmod(time, 60.0f);
    if (hours > 0) {
        return Extensions::Format(hours, "00") + ":" + Extensions::Format(minutes, "00") + ":" +
               Extensions::Format(seconds, "00");
    }
    if (time >= 1 && seconds > 0) {
        return Extensions::Format(minutes, "00") + ":" + Extensions::Format(seconds, "00");
    }
    return Extensions::Format(time, "N2");
}

void DisplayAdBonus::Start() {
    currentText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    StartRoutine(Display());
}

Engine::Routine DisplayAdBonus::Display() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        auto* label = currentText.Get();
        if (player != nullptr && label != nullptr) {
            if (player->AdBonus > 1) {
                label->SetText("<size=280%><sprite=\"speed_bonus\" index=0>\n<size=100%>" +
                               GetTimeText(player->AdRemainingTime));
            } else {
                label->SetText("");
            }
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
