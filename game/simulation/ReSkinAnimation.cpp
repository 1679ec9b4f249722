/*
 * Builds the picture name from oreName at start and hands it to the object's sprite renderer, so
 * oreName must be set before Start runs; without a renderer it only logs a warning.
 */
#include "game/simulation/ReSkinAnimation.h"

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

void ReSkinAnimation::Start() {
    auto* renderer = GameObject().GetComponent<Engine::SpriteRenderer>();
    if (renderer == nullptr) {
        Engine::Log::Warning("ReSkinAnimation on " + GameObject().Name() + " has no sprite to re-skin");
        return;
    }
    WriteChestSprite(oreName, skinName);
    renderer->SetSprite(skinName);
}

void ReSkinAnimation::DestroyAnimation() {
    GameObject().GetScene().Destroy(&GameObject());
}

}  // namespace Stonvik
