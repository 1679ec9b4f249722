#include "game/simulation/OreDebris.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"
#include "game/simulation/OreGenerator.h"

namespace Stonvik {

void OreDebris::OnTriggerEnter(Engine::SceneObject& other) {
    if (other.CompareTag("CollectZone")) {
        DestroyDebris();
    }
}

void OreDebris::OnEnable() {
    // A shard out of the pool falls again, whatever it was doing when it went back.
    SetLanded(false);
}

void OreDebris::SetLanded(bool value) {
    landed = value;
    Engine::Collider2D* collider = GameObject().GetComponent<Engine::Collider2D>();
    if (collider == nullptr) {
        return;
    }
    if (landed) {
        collider->SetCollisionFilter(LandedShardLayer,
                                     Engine::Collider2D::AllLayers & ~(FallingShardLayer | LandedShardLayer));
    } else {
        collider->SetCollisionFilter(FallingShardLayer, Engine::Collider2D::AllLayers & ~LandedShardLayer);
    }
}

void OreDebris::OnCollisionEnter(Engine::SceneObject& other) {
    if (!landed && other.CompareTag(BeltTag)) {
        SetLanded(true);
    }
    // Without the turbo a small shard bounces off the teeth like any other body.
    Core::Player* player = Core::Player::Instance;
    if (player != nullptr && player->TurboActive && other.CompareTag("Tooth")) {
        DestroyDebris();
    }
}

void OreDebris::DestroyDebris() {
    Engine::SceneObject& self = GameObject();
    // A shard already back in the pool (two touches reported in one step) is never paid twice.
    if (!self.ActiveInHierarchy()) {
        return;
    }
    if (Core::Player* player = Core::Player::Instance; player != nullptr && currentOre) {
        Engine::BigInteger before = player->playerMoney;
        player->Collect(*currentOre);
        creditedMoney = creditedMoney + (player->playerMoney - before);
        ++paidCount;
    }
    OreGenerator* generator = OreGenerator::Instance;
    if (ObjectPool* pool = generator != nullptr ? generator->Pool() : nullptr) {
        self.SetParent(&pool->GameObject(), true);
    }
    self.SetActive(false);
}

}  // namespace Stonvik
