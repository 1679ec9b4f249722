/*
 * Polls the player's current ore and writes its name into the label on this object when it differs
 * from the name last written.
 */
#include "game/ui/DisplayOreName.h"

#include "engine/routines/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"

namespace Stonvik::UI {

std::string DisplayOreName::NameText(const std::string& oreName) {
    return "<size=75%>Crushing</size> <b>" + oreName + "</b>";
}

void DisplayOreName::Start() {
    nameText = Engine::Handle<Engine::Label>(GameObject().GetComponent<Engine::Label>());
    // Room for the longest ore name, so the next ore's name allocates nothing.
    shownName.reserve(RoomForName);
    // The markup around an empty name is measured here, so the buffer holds it plus RoomForName
    // characters.
    text.reserve(RoomForName + NameText("").size());
    if (Engine::Label* label = nameText.Get()) {
        label->ReserveText(text.capacity());
    }
    StartRoutine(Display());
}

Engine::Routine DisplayOreName::Display() {
    while (true) {
        const Core::Player* player = Core::Player::Instance;
        Engine::Label* label = nameText.Get();
        // The flag lets the first ore through whatever its name; after that only a different name
        // does.
        if (player != nullptr && label != nullptr && player->CurrentOre() &&
            (!shown || player->CurrentOre()->name != shownName)) {
            shownName = player->CurrentOre()->name;
            shown = true;
            // Keep this markup the same as in NameText, which Start measures for the buffer.
            text.assign("<size=75%>Crushing</size> <b>").append(shownName).append("</b>");
            label->SetText(text);
        }
        co_await Engine::WaitSeconds(PollSeconds);
    }
}

}  // namespace Stonvik::UI
