/*
 * Switches a trophy slot from the unknown picture to the collected one and captions it; a slot
 * lacking either picture is tolerated.
 */
#include "game/achievements/TrophieCell.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"

namespace Stonvik::Achievements {

void TrophieCell::DisplayTrophie() {
    if (Engine::Image* unknown = unknownTrophie.Get()) {
        unknown->GameObject().SetActive(false);
    }
    Engine::Image* collected = collectedTrophie.Get();
    if (collected == nullptr) {
        return;
    }
    collected->GameObject().SetActive(true);
    // A trophieName of "Gold" loads "Refines/RefinesSprites/Gold".
    collected->SetSprite(std::string(SpriteFolder) + trophieName);
    if (auto* label = collected->GameObject().GetComponentInChildren<Engine::Label>(true)) {
        label->SetText(trophieName);
    }
}

}  // namespace Stonvik::Achievements
