#include "game/ui/LevelPanelController.h"

#include "game/core/Consts.h"

namespace Stonvik::UI {

void LevelPanelController::Start() {
    if (auto* panel = levelPanel.Get()) {
        panel->SetActive(Core::Consts::LvlProgression);
    }
}

}  // namespace Stonvik::UI
