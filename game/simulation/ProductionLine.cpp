#include "game/simulation/ProductionLine.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/Player.h"
#include "game/simulation/OreGenerator.h"

namespace Stonvik {

namespace {
constexpr float StatsThreshold = 0.001f;
constexpr float StatsPeriod = 0.1f;
}  // namespace

void ProductionLine::Start() {
    SetupCollectorTooths();
    StartRoutine(CheckPlayerStats());
}

void ProductionLine::SetupCollectorTooths() {
    Engine::Scene& scene = GameObject().GetScene();
    for (const auto& handle : collectorTooths) {
        if (Engine::Rigidbody2D* body = handle.Get(); body != nullptr && !body->GameObject().IsDestroyed()) {
            // Off the line at once, out of the scene at the end of the frame, as a destroyed tooth was.
            body->GameObject().SetActive(false);
            scene.Retire(&body->GameObject());
            spares.Keep(body->GameObject());
        }
    }
    collectorTooths.clear();
    ++builds;
    Engine::SceneObject* start = startPosition.Get();
    Engine::SceneObject* end = endPosition.Get();
    Engine::SceneObject* generate = generatePosition.Get();
    if (start == nullptr || end == nullptr || generate == nullptr || !collectorTooth.build) {
        return;
    }
    ReserveSpares();
    // With the start marker left of the end marker the spacing is negative: teeth go leftwards.
    float spacing =
        (start->Transform().Position().x - end->Transform().Position().x) / static_cast<float>(toothCount);
    Engine::Vector2 origin = generate->Transform().Position();
    for (int i = 0; i < toothCount; ++i) {
        Engine::Vector2 at{origin.x + spacing * static_cast<float>(i), origin.y};
        Engine::SceneObject* built = BringTooth(at);
        // A tooth is built at unit scale; a kept one still has the height of its last build.
        built->Transform().SetLocalScale({1, toothSize});
        built->SetActive(true);
        if (auto* body = built->GetComponent<Engine::Rigidbody2D>()) {
            collectorTooths.emplace_back(body);
        }
    }
}

void ProductionLine::ReserveSpares() {
    if (spares.WaitingCount() >= toothCount) {
        return;
    }
    // Every count the panel sells, twice over (a build needs its count waiting while the teeth it takes
    // down are still leaving), and once more for two builds in one frame (a new crusher).
    const int most = std::max<int>(toothCount, Core::ProductionLine::MaxToothCount);
    Engine::Scene& scene = GameObject().GetScene();
    spares.Reserve(scene, collectorTooth, 3 * most);
    collectorTooths.reserve(static_cast<std::size_t>(most));
    // In a build's frame the teeth taken down are still in the scene beside the ones laid.
    const auto inOneFrame = static_cast<std::size_t>(2 * most);
    scene.ReserveDestroys(inOneFrame);
    scene.ReserveRoots(inOneFrame);
    // Three components a tooth (its picture, body and collider).
    scene.ReserveMoreComponents(3 * inOneFrame);
    Engine::PhysicsWorld::Current().ReserveMoreBodies(inOneFrame);
    Engine::PhysicsWorld::Current().ReserveMoreColliders(inOneFrame);
}

Engine::SceneObject* ProductionLine::BringTooth(Engine::Vector2 at) {
    Engine::Scene& scene = GameObject().GetScene();
    // Its body and shapes are made again as a new tooth's would be, at the same points of the frame.
    if (Engine::SceneObject* kept = spares.TakeWaiting(); kept != nullptr && scene.Revive(kept, at, 0)) {
        return kept;
    }
    return scene.Instantiate(collectorTooth, at, 0);
}

void ProductionLine::FixedUpdate() {
    Engine::SceneObject* start = startPosition.Get();
    Engine::SceneObject* end = endPosition.Get();
    if (start == nullptr || end == nullptr || !collectorTooth.build) {
        return;
    }
    float dt = Engine::Time::FixedDeltaTime();
    float endX = end->Transform().Position().x;
    teethAfterStep.clear();
    for (const auto& handle : collectorTooths) {
        Engine::Rigidbody2D* body = handle.Get();
        if (body == nullptr) {
            continue;
        }
        Engine::Transform& pose = body->GameObject().Transform();
        if (pose.Position().x >= endX) {
            // Back to the start directly, not through a move that would sweep across the line.
            pose.SetPosition(start->Transform().Position());
            teethAfterStep.push_back({&body->GameObject(), pose.Position().x, true});
            continue;
        }
        Engine::Vector2 position = body->Position();
        body->MovePosition({position.x + toothSpeed * dt, position.y});
        teethAfterStep.push_back({&body->GameObject(), position.x + toothSpeed * dt, false});
    }
    CarryRiders(start->Transform().Position().x, dt);
}

void ProductionLine::CarryRiders(float startX, float dt) {
    OreGenerator* generator = OreGenerator::Instance;
    ObjectPool* pool = generator != nullptr ? generator->Pool() : nullptr;
    if (pool == nullptr) {
        return;
    }
    pool->LetOreMeetSmallShardsBelow(oreMeetsShardsBelowY);
    if (collectZone.Get() == nullptr) {
        return;
    }
    BeltRiders::Line line;
    line.surfaceY = beltSurfaceY;
    line.startX = startX;
    line.toothHalfWidth = toothHalfWidth;
    line.toothSpeed = toothSpeed;
    line.toothTravel = toothSpeed * dt;
    line.stepSeconds = dt;
    line.fallPerStep =
        Engine::PhysicsWorld::Exists() ? Engine::PhysicsWorld::Current().Gravity().Length() * dt : 0;
    line.teethBuild = builds;
    line.zone = collectZone.Get();
    line.pressHead = pressHead.Get();
    line.oreReach = oreReach;
    riders.Step(*pool, line, teethAfterStep);
}

Engine::Routine ProductionLine::CheckPlayerStats() {
    while (true) {
        CheckStatsStep();
        co_await Engine::WaitSeconds(StatsPeriod);
    }
}

void ProductionLine::CheckStatsStep() {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    const Core::ProductionLine& model = player->ProductionLine;
    if (toothCount != model.ToothCount) {
        toothCount = model.ToothCount;
        SetupCollectorTooths();
    }
    if (std::fabs(toothSpeed - model.Speed) > StatsThreshold) {
        toothSpeed = model.Speed;
    }
    if (std::fabs(toothSize - model.ToothSize) > StatsThreshold) {
        toothSize = model.ToothSize;
        SetupCollectorTooths();
    }
}

}  // namespace Stonvik
