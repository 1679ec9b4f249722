#include "game/simulation/OreBreak.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Player.h"
#include "game/simulation/OreGenerator.h"

namespace Stonvik {

void OreBreak::OnCollisionEnter(Engine::SceneObject& other) {
    // Ore resting on other ore, the walls or the line stays whole; only a wheel tooth breaks it.
    OreGenerator* generator = OreGenerator::Instance;
    if (!other.CompareTag("Tooth") || generator == nullptr || !GameObject().ActiveInHierarchy()) {
        return;
    }
    generator->SpawnOreShards(ShardSize, Transform().Position(), Transform().Rotation(), ShardsAmount);
    if (Core::Player* player = Core::Player::Instance;
        player != nullptr && ShardSize == ObjectPool::OreSize::MEDIUM_ORE) {
        ++player->Statistics.lumpsBroken;  // a big lump: it breaks into medium shards
    }
    if (limited) {
        generator->DestroyLimitedOre(&GameObject());
    } else {
        ReturnToPool();
    }
}

void OreBreak::OnEnable() {
    // Out of the pool it falls among the wheels again.
    if (meetsSmallShards) {
        meetsSmallShards = false;
        SetMask(MaskAmongTheWheels);
    }
}

void OreBreak::OnDisable() {
    poolSlot.NoteIdle();
    // Gone into the pool or the zone while riding: it comes out of the pool next time as a falling body.
    if (riding) {
        riding = false;
        pushedBy = -1;
        if (Engine::Rigidbody2D* own = Body()) {
            own->SetSimulated(true);
        }
    }
}

Engine::Rigidbody2D* OreBreak::Body() {
    Engine::Rigidbody2D* own = body.Get();
    if (own == nullptr) {
        own = GameObject().GetComponent<Engine::Rigidbody2D>();
        body = Engine::Handle<Engine::Rigidbody2D>(own);
    }
    return own;
}

void OreBreak::StartRiding() {
    if (Engine::Rigidbody2D* own = Body()) {
        own->SetSimulated(false);
        riding = true;
    }
}

void OreBreak::StopRiding(Engine::Vector2 velocity) {
    riding = false;
    pushedBy = -1;
    if (Engine::Rigidbody2D* own = Body()) {
        own->SetSimulated(true);
        own->SetVelocity(velocity);
        own->SetAngularVelocity(0);
    }
}

void OreBreak::MeetSmallShards() {
    if (!meetsSmallShards) {
        meetsSmallShards = true;
        SetMask(MaskBelowTheWheels);
    }
}

void OreBreak::SetMask(std::uint16_t mask) {
    if (collider.Get() == nullptr) {
        collider = Engine::Handle<Engine::Collider2D>(GameObject().GetComponent<Engine::Collider2D>());
    }
    if (Engine::Collider2D* own = collider.Get()) {
        own->SetCollisionFilter(Layer, mask);
    }
}

void OreBreak::OnTriggerEnter(Engine::SceneObject& other) {
    // A lump or medium shard that reaches the collect zone whole vanishes unpaid.
    if (other.CompareTag("CollectZone") && GameObject().ActiveInHierarchy()) {
        ReturnToPool();
    }
}

void OreBreak::ReturnToPool() {
    Engine::SceneObject& self = GameObject();
    OreGenerator* generator = OreGenerator::Instance;
    if (ObjectPool* pool = generator != nullptr ? generator->Pool() : nullptr) {
        self.SetParent(&pool->GameObject(), true);
    }
    self.SetActive(false);
}

}  // namespace Stonvik
