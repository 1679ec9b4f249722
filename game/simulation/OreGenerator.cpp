/*
 * Feeds the machine through two endless routines that share this object's fields. One drops a lump
 * and sleeps for generationTime; the other copies the player's ore, interval and lump cap into the
 * fields about ten times a second. When a dropped lump breaks, OreBreak calls back here:
 * SpawnOreShards takes the pieces from the same pool, and DestroyLimitedOre puts the lump back for
 * a later drop.
 */
#include "game/simulation/OreGenerator.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/Player.h"
#include "game/simulation/OreBreak.h"

namespace Stonvik {

OreGenerator* OreGenerator::Instance = nullptr;

namespace {
// Drops land anywhere across the two wheels: absolute x, not an offset from the generator.
constexpr float DropHalfWidth = 1.5f;
constexpr float StatsPeriod = 0.1f;
constexpr float BoostDivider = 1.5f;
constexpr float IntervalThreshold = 0.001f;
}  // namespace

void OreGenerator::Awake() {
    Instance = this;
}

void OreGenerator::OnDestroy() {
    // If another generator has taken over Instance by now, its pointer must survive the end of
    // this one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void OreGenerator::MyStart() {
    StartGeneration();
}

void OreGenerator::StartGeneration() {
    if (!_Generation.IsRunning()) {
        _Generation = StartRoutine(Generate());
    }
    if (!_CheckStats.IsRunning()) {
        _CheckStats = StartRoutine(CheckPlayerStats());
    }
}

void OreGenerator::StopGeneration() {
    StopRoutine(_Generation);
    StopRoutine(_CheckStats);
}

bool OreGenerator::Generating() const {
    return _Generation.IsRunning();
}

ObjectPool* OreGenerator::Pool() {
    if (!_Pool) {
        _Pool = GameObject().GetScene().FindObjectOfType<ObjectPool>(true);
    }
    return _Pool.Get();
}

Engine::Routine OreGenerator::Generate() {
    while (true) {
        DropCycle();
        // The interval is read again on each pass, so a change made by CheckStatsStep needs no
        // restart of this routine.
        co_await Engine::WaitSeconds(generationTime);
    }
}

Engine::Routine OreGenerator::CheckPlayerStats() {
    while (true) {
        CheckStatsStep();
        co_await Engine::WaitSeconds(StatsPeriod);
    }
}

void OreGenerator::DropCycle() {
    Core::Player* player = Core::Player::Instance;
    ObjectPool* pool = Pool();
    // A missing ore, player or pool only skips this drop; the routine tries again after the next
    // wait.
    if (!generableOre || player == nullptr || pool == nullptr) {
        return;
    }
    if (!pool->PoolStateValid()) {
        // No lump template yet: fall back to the first ore, which switches the pool and restarts us.
        player->SetCurrentOre(player->AllAvailableOres.empty() ? nullptr : player->AllAvailableOres.front());
        return;
    }
    if (Engine::SceneObject* lump = pool->GetObjectFromPool(ObjectPool::OreSize::BIG_ORE)) {
        DropLump(*lump);
    }
}

void OreGenerator::DropLump(Engine::SceneObject& lump) {
    float angle = Engine::Random::Range(0.0f, 180.0f);
    float x = Engine::Random::Range(-DropHalfWidth, DropHalfWidth);
    // The pose is set while the lump is still inactive, so it enters play at the drop point and
    // not where it was last used.
    lump.SetParent(nullptr, false);
    lump.Transform().SetRotation(angle);
    lump.Transform().SetPosition({x, Transform().Position().y});
    lump.SetActive(true);
    if (auto* oreBreak = lump.GetComponent<OreBreak>()) {
        // Tells OreBreak to hand the lump to DestroyLimitedOre when a tooth breaks it.
        oreBreak->limited = true;
    }
    ++lumpsDropped;
}

void OreGenerator::CheckStatsStep() {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    const auto& current = player->CurrentOre();
    // Ores are compared by name, and while the player has no current ore the last one stays.
    if (current && (!generableOre || generableOre->name != current->name)) {
        generableOre = current;
    }
    bool boosting = player->GenerationBoostTime > 0;
    float target = player->Generator.Speed;
    // Speed is used as seconds between drops, so dividing shortens the wait: 3 s becomes 2 s under
    // the boost.
    if (boosting) {
        target = target / BoostDivider;
    }
    CheckBoostParticles(boosting);
    if (std::fabs(generationTime - target) > IntervalThreshold) {
        generationTime = target;
    }
    if (maxItemsCount != player->Generator.MaxCount) {
        maxItemsCount = player->Generator.MaxCount;
    }
}

void OreGenerator::CheckBoostParticles(bool boosting) {
    Engine::ParticleEmitter* particles = boostParticles.Get();
    if (particles == nullptr) {
        return;
    }
    // This runs on every stats step, so Play and Stop are called only when the state has to
    // change.
    if (boosting && !particles->IsPlaying()) {
        particles->Play();
    } else if (!boosting && particles->IsPlaying()) {
        particles->Stop();
    }
}

namespace {

// Where the i-th of `amount` shards starts, relative to the centre of the break.
Engine::Vector2 SpreadOffset(float radius, float rotationDegrees, int i, int amount) {
    if (radius <= 0) {
        return Engine::Vector2::Zero();
    }
    // Three shards of a piece turned by 30 degrees start at 30, 150 and 270 degrees; the last
    // factor turns degrees into radians.
    float angle =
        (rotationDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(amount)) * 0.017453292f;
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace

void OreGenerator::SpawnOreShards(ObjectPool::OreSize size, Engine::Vector2 position, float rotationDegrees,
                                  int amount) {
    ObjectPool* pool = Pool();
    if (pool == nullptr) {
        return;
    }
    const float spread = amount > 1 ? ShardSpread(size) : 0.0f;
    for (int i = 0; i < amount; ++i) {
        Engine::SceneObject* shard = pool->GetObjectFromPool(size);
        if (shard == nullptr) {
            // A shard the pool can't give leaves a gap in the circle; the others keep their
            // angles.
            continue;
        }
        shard->SetParent(nullptr, false);
        shard->Transform().SetPosition(position + SpreadOffset(spread, rotationDegrees, i, amount));
        shard->Transform().SetRotation(rotationDegrees);
        shard->SetActive(true);
        ++shardsSpawned[static_cast<int>(size)];
    }
}

void OreGenerator::DestroyLimitedOre(Engine::SceneObject* oreObject) {
    if (oreObject == nullptr) {
        return;
    }
    // Going inactive runs OreBreak::OnDisable, which reports the pool slot idle, so this happens
    // even when there is no pool to become the parent.
    oreObject->SetActive(false);
    if (ObjectPool* pool = Pool()) {
        oreObject->SetParent(&pool->GameObject(), false);
    }
}

}  // namespace Stonvik
