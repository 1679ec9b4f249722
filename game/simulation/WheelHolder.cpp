/*
 * Keeps the wheel's renderers together with the sprites they wore when bound, so a skin can
 * replace each sprite or fall back to the original. Bind comes first, because the defaults are
 * read from the renderers themselves. Teeth join later through AddTooth and are repainted with the
 * rest.
 */
#include "game/simulation/WheelHolder.h"

#include "engine/platform/Log.h"
#include "game/simulation/ToothSpawner.h"

namespace Stonvik {

void WheelHolder::Bind(Engine::SpriteRenderer* shield, Engine::SpriteRenderer* arm,
                       Engine::SpriteRenderer* fireAdd, std::string defaultTooth, ToothSpawner* spawner) {
    _WheelShield = shield;
    _WheelArm = arm;
    _FireAdd = fireAdd;
    _Spawner = spawner;
    _DefaultTooth = std::move(defaultTooth);
    _CurrentTooth = _DefaultTooth;
    // Read before any repaint; binding again after a skin was applied would make that skin's
    // sprites the defaults.
    _DefaultShield = shield != nullptr ? shield->Sprite() : std::string();
    _DefaultArm = arm != nullptr ? arm->Sprite() : std::string();
    _DefaultFire = fireAdd != nullptr ? fireAdd->Sprite() : std::string();
    _Teeth.clear();
}

void WheelHolder::Start() {
    if (ToothSpawner* spawner = _Spawner.Get()) {
        spawner->Init();
    }
}

void WheelHolder::ChangeWheelGraphics(const std::string& shield, const std::string& fireAdd,
                                      const std::string& wheelArm, const std::string& tooth) {
    Engine::Log::Info("Changing wheel graphics");
    if (auto* renderer = _WheelShield.Get()) {
        renderer->SetSprite(shield.empty() ? _DefaultShield : shield);
    }
    if (auto* renderer = _WheelArm.Get()) {
        renderer->SetSprite(wheelArm.empty() ? _DefaultArm : wheelArm);
    }
    if (auto* renderer = _FireAdd.Get()) {
        renderer->SetSprite(fireAdd.empty() ? _DefaultFire : fireAdd);
    }
    // Stored before the loop so that teeth added after this repaint get the same sprite as those
    // already listed.
    _CurrentTooth = tooth.empty() ? _DefaultTooth : tooth;
    for (const auto& handle : _Teeth) {
        if (auto* renderer = handle.Get()) {
            renderer->SetSprite(_CurrentTooth);
        }
    }
}

void WheelHolder::AddTooth(Engine::SpriteRenderer* renderer) {
    // A null renderer is not listed, so it does not raise TeethCount.
    if (renderer == nullptr) {
        return;
    }
    renderer->SetSprite(_CurrentTooth);
    _Teeth.emplace_back(renderer);
}

void WheelHolder::ClearTeethCollection() {
    _Teeth.clear();
}

}  // namespace Stonvik
