/*
 * Handles the two ways out of the event's explanation: the OK button runs AcceptEvent, while
 * Escape just hides the dialog and leaves eventAccepted as it was.
 */
#include "game/events/HaloweenDialog.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"

namespace Stonvik {

void HaloweenDialog::Start() {
    if (auto* button = okButton.Get()) {
        Engine::Handle<HaloweenDialog> self(this);
        button->OnClick.AddListener([self] {
            if (auto* dialog = self.Get()) {
                dialog->AcceptEvent();
            }
        });
    }
}

void HaloweenDialog::Update() {
    if (Engine::Input::GetKeyDown(Engine::Key::Escape)) {
        GameObject().SetActive(false);
    }
}

void HaloweenDialog::AcceptEvent() {
    if (Core::Player* player = Core::Player::Instance) {
        player->eventAccepted = true;
    }
    // Calling an empty std::function throws, so a dialog opened without this callback just closes.
    if (changeToPumpkinOre) {
        changeToPumpkinOre();
    }
    GameObject().SetActive(false);
}

}  // namespace Stonvik
