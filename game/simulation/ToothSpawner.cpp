#include "game/simulation/ToothSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Trig.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/Player.h"
#include "game/simulation/WheelHolder.h"

namespace Stonvik {

namespace {
constexpr float DegreesToRadians = 0.017453292f;
constexpr float MaxStartAngle = 25.0f;
constexpr float SizeThreshold = 0.001f;
constexpr float StatsPeriod = 0.1f;
}  // namespace

void ToothSpawner::Init() {
    _WheelParent = GameObject().GetComponentInParent<WheelHolder>();
    SetupTooths();
    if (!checkStats.IsRunning()) {
        checkStats = StartRoutine(CheckPlayerStats());
    }
}

Engine::Vector2 ToothSpawner::PlaceCircle(Engine::Vector2 center, float radius, float ang) {
    float r = ang * DegreesToRadians;
    return {center.x + Engine::Trig::Sin(r) * radius, center.y + Engine::Trig::Cos(r) * radius};
}

void ToothSpawner::SetupTooths() {
    TakeDownTeeth();
    WheelHolder* holder = _WheelParent.Get();
    if (holder != nullptr) {
        holder->ClearTeethCollection();
    }
    ++builds;

    startAngle = Engine::Random::Range(0.0f, MaxStartAngle);
    if (toothSetup < 1) {
        return;
    }
    ReserveSpares();
    if (Engine::SceneObject* visual = visualWheel.Get()) {
        int count = toothSetup;
        for (int i = 0; i < count; ++i) {
            float angle = startAngle + (360.0f / static_cast<float>(count)) * static_cast<float>(i);
            Engine::SceneObject* built =
                BringTooth(spareDrawn, *visual, angle, toothSize, DrawnToothWidth(count));
            if (auto* collider = built->GetComponent<Engine::Collider2D>()) {
                collider->SetEnabled(false);
            }
            auto* renderer = built->GetComponent<Engine::SpriteRenderer>();
            if (renderer != nullptr) {
                renderer->SetFlipX(left);
            }
            currentTooths.emplace_back(built);
            if (holder != nullptr) {
                holder->AddTooth(renderer);
            }
        }
    }
    drawnTeeth = static_cast<int>(currentTooths.size());
    int physicsCount = std::min<int>(toothSetup, MaxPhysicsTeeth);
    for (int i = 0; i < physicsCount; ++i) {
        float angle = startAngle + (360.0f / static_cast<float>(physicsCount)) * static_cast<float>(i);
        Engine::SceneObject* built =
            BringTooth(sparePhysics, GameObject(), angle, std::min(toothSize, MaxPhysicsToothSize));
        if (auto* renderer = built->GetComponent<Engine::SpriteRenderer>()) {
            renderer->SetEnabled(false);
        }
        currentTooths.emplace_back(built);
    }
}

void ToothSpawner::TakeDownTeeth() {
    Engine::Scene& scene = GameObject().GetScene();
    for (std::size_t i = 0; i < currentTooths.size(); ++i) {
        Engine::SceneObject* old = currentTooths[i].Get();
        if (old == nullptr || old->IsDestroyed()) {
            continue;
        }
        // Gone from sight and from the physics at once (its shapes leave the wheel now); out of the scene
        // at the end of the frame, as a destroyed tooth was, and kept for a later build.
        old->SetActive(false);
        scene.Retire(old);
        (static_cast<int>(i) < drawnTeeth ? spareDrawn : sparePhysics).Keep(*old);
    }
    currentTooths.clear();
    drawnTeeth = 0;
}

void ToothSpawner::ReserveSpares() {
    const int physicsCount = std::min<int>(toothSetup, MaxPhysicsTeeth);
    if (spareDrawn.WaitingCount() >= toothSetup && sparePhysics.WaitingCount() >= physicsCount) {
        return;
    }
    Engine::Scene& scene = GameObject().GetScene();
    // The first build may come before the wheel model's count is read: reserve from the larger.
    const Core::Player* player = Core::Player::Instance;
    const int count = std::max<int>(toothSetup, player != nullptr ? player->Wheel.ToothCount : 0);
    const int drawnAhead = count + SpareTeethAhead;
    spareDrawn.Reserve(scene, tooth, 2 * drawnAhead);
    // Also room for a count and a size changed in one frame (a new crusher): two builds of six at once.
    sparePhysics.Reserve(scene, tooth, 3 * MaxPhysicsTeeth);
    currentTooths.reserve(static_cast<std::size_t>(drawnAhead + MaxPhysicsTeeth));
    if (WheelHolder* holder = _WheelParent.Get()) {
        holder->ReserveTeeth(drawnAhead);
    }
    // In a build's frame the teeth taken down are still in the scene beside the ones brought in, and
    // both wheels build in the same frame: room for all of them where teeth are listed.
    const auto perWheel = static_cast<std::size_t>(2 * (drawnAhead + MaxPhysicsTeeth));
    if (Engine::SceneObject* visual = visualWheel.Get()) {
        visual->ReserveChildren(static_cast<std::size_t>(visual->ChildCount()) + perWheel);
    }
    GameObject().ReserveChildren(static_cast<std::size_t>(GameObject().ChildCount() + 3 * MaxPhysicsTeeth));
    scene.ReserveDestroys(2 * perWheel);
    // Two components a tooth (its picture and its collider).
    scene.ReserveMoreComponents(2 * 2 * perWheel);
    // A tag's list keeps the slots emptied by the teeth taken down until half of it is empty.
    scene.ReserveTagged(spareDrawn.Tag(), 4 * perWheel);
    Engine::PhysicsWorld::Current().ReserveMoreColliders(2 * perWheel);
}

float ToothSpawner::DrawnToothWidth(int count) {
    return count > FullWidthDrawnTeeth ? static_cast<float>(FullWidthDrawnTeeth) / static_cast<float>(count)
                                       : 1.0f;
}

Engine::SceneObject* ToothSpawner::BringTooth(KeptTeeth& spares, Engine::SceneObject& parent, float angle,
                                              float lengthFactor, float widthFactor) {
    Engine::Scene& scene = GameObject().GetScene();
    Engine::SceneObject* built = spares.TakeWaiting();
    if (built != nullptr && scene.Revive(built, &parent)) {
        // Its components join the scene again as a new tooth's would; the shapes follow at the next step.
        built->SetActive(true);
    } else {
        built = scene.Instantiate(tooth, &parent);
    }
    Engine::Transform& pose = built->Transform();
    pose.SetPosition(PlaceCircle(Transform().Position(), Radius, angle));
    pose.SetRotation(-angle);
    // A tooth is built at unit scale; a kept one still has the scale of its last build.
    pose.SetLocalScale({widthFactor, lengthFactor});
    return built;
}

Engine::Routine ToothSpawner::CheckPlayerStats() {
    while (true) {
        CheckStatsStep();
        co_await Engine::WaitSeconds(StatsPeriod);
    }
}

void ToothSpawner::CheckStatsStep() {
    Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    const Core::Wheel& wheel = player->Wheel;
    if (toothSetup != wheel.ToothCount) {
        toothSetup = wheel.ToothCount;
        SetupTooths();
    }
    if (std::fabs(toothSize - wheel.ToothSize) > SizeThreshold) {
        toothSize = wheel.ToothSize;
        SetupTooths();
    }
}

}  // namespace Stonvik
