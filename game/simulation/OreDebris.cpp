#include "game/simulation/OreDebris.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"
#include "game/simulation/OreGenerator.h"

namespace Stonvik {

void OreDebris::OnTriggerEnter(Engine::SceneObject& other) {
    if (other.CompareTag("CollectZone")) {
        DestroyDebris();
    }
}

void OreDebris::OnCollisionEnter(Engine::SceneObject& other) {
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
        // In place, into numbers that keep their storage: paying a shard allocates nothing.
        static Engine::BigInteger before;
        before = player->playerMoney;
        player->Collect(*currentOre);
        creditedMoney += player->playerMoney;
        creditedMoney -= before;
        ++paidCount;
    }
    OreGenerator* generator = OreGenerator::Instance;
    if (ObjectPool* pool = generator != nullptr ? generator->Pool() : nullptr) {
        self.SetParent(&pool->GameObject(), true);
    }
    self.SetActive(false);
}

}  // namespace Stonvik
