/*
 * Polls the player and writes the turbo's power into the label on this object, or an empty text
 * while the turbo is off.
 */
#include "game/ui/DisplayTurboBonus.h"

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

namespace {
constexpr float kPollSeconds = 0.5f;
}

void DisplayTurboBonus::Start() {
    currentText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    StartRoutine(Display());
}

Engine::Routine DisplayTurboBonus::Display() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        auto* label = currentText.Get();
        if (player != nullptr && label != nullptr) {
            // Cleared before the turbo is checked, so the first poll after it ends passes an empty
            // text and the old factor disappears.
            text.clear();
            if (player->TurboActive) {
                text += "Turbo Bonus\r\n<size=125%><color=\"green\"><b>x";
                Extensions::AppendFormat(text, player->Wheel.TurboPower, "#,0.00");
                text += "</b>\r\n";
            }
            label->SetText(text);
        }
        co_await Engine::WaitSeconds(kPollSeconds);
    }
}

}  // namespace Stonvik::UI
