#include "game/ui/DisplayOreGeneratorBonus.h"

#include <cmath>

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.5f;
}

std::string DisplayOreGeneratorBonus::GetTimeText(float time) {
    const float hours = std::floor(time / 3600.0f);
    const float hourSeconds = hours * 3600.0f;
    const float minutes = std::floor((time - hourSeconds) / 60.0f);
    const float seconds = std::floor(std::fmod(time, 60.0f));
    if (hours > 0) {
        return Extensions::Format(hours, "00") + ":" + Extensions::Format(minutes, "00") + ":" +
               Extensions::Format(seconds, "00");
    }
    if (time >= 1) {
        return Extensions::Format(minutes, "00") + ":" + Extensions::Format(seconds, "00");
    }
    return "00:00";
}

void DisplayOreGeneratorBonus::Start() {
    currentText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    StartRoutine(Display());
}

Engine::Routine DisplayOreGeneratorBonus::Display() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        auto* label = currentText.Get();
        if (player != nullptr && label != nullptr) {
            if (player->GenerationBoostTime > 0) {
                label->SetText("<size=280%><sprite=\"generation_bonus\" index=0> \n<size=100%> " +
                               GetTimeText(player->GenerationBoostTime));
            } else {
                label->SetText("");
            }
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
