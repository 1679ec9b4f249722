/*
 * Sets the level panel's visibility once, at start, from the LvlProgression setting.
 */
#include "game/ui/LevelPanelController.h"

#include "game/core/Consts.h"
#include "game/ui/UiHandles.h"

namespace Stonvik::UI {

void LevelPanelController::Start() {
    UiHandles::SetActive(levelPanel, Core::Consts::LvlProgression);
}

}  // namespace Stonvik::UI
