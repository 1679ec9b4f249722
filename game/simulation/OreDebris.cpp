#include "game/simulation/OreDebris.h"

#include "engine/physics/CircleCollider2D.h"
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

Engine::Rigidbody2D* OreDebris::Body() {
    Engine::Rigidbody2D* own = body.Get();
    if (own == nullptr) {
        own = GameObject().GetComponent<Engine::Rigidbody2D>();
        body = Engine::Handle<Engine::Rigidbody2D>(own);
    }
    return own;
}

float OreDebris::Radius() {
    if (radius < 0) {
        auto* circle = GameObject().GetComponent<Engine::CircleCollider2D>();
        radius = circle != nullptr ? circle->Radius() : 0;
    }
    return radius;
}

void OreDebris::StartRiding() {
    if (Engine::Rigidbody2D* own = Body()) {
        own->SetSimulated(false);
        riding = true;
    }
}

void OreDebris::StopRiding(Engine::Vector2 velocity, float degreesPerSecond) {
    riding = false;
    pushedBy = -1;
    rollSpeed = 0;
    chainOffset = 0;
    if (Engine::Rigidbody2D* own = Body()) {
        own->SetSimulated(true);
        own->SetVelocity(velocity);
        own->SetAngularVelocity(degreesPerSecond);
    }
}

void OreDebris::OnDisable() {
    poolSlot.NoteIdle();
    // Paid or pooled while riding: it comes out of the pool next time as a falling body.
    if (riding) {
        riding = false;
        pushedBy = -1;
        rollSpeed = 0;
        chainOffset = 0;
        if (Engine::Rigidbody2D* own = body.Get()) {
            own->SetSimulated(true);
        }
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
