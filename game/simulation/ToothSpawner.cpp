#include "game/simulation/ToothSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Trig.h"
#include "engine/physics/Collider2D.h"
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
    Engine::Scene& scene = GameObject().GetScene();
    for (const auto& handle : currentTooths) {
        if (Engine::SceneObject* old = handle.Get(); old != nullptr && !old->IsDestroyed()) {
            // Gone from sight and from the physics at once; freed at the end of the frame.
            old->SetActive(false);
            scene.Destroy(old);
        }
    }
    WheelHolder* holder = _WheelParent.Get();
    if (holder != nullptr) {
        holder->ClearTeethCollection();
    }
    currentTooths.clear();
    ++builds;

    startAngle = Engine::Random::Range(0.0f, MaxStartAngle);
    if (toothSetup < 1) {
        return;
    }
    if (Engine::SceneObject* visual = visualWheel.Get()) {
        int count = toothSetup;
        for (int i = 0; i < count; ++i) {
            float angle = startAngle + (360.0f / static_cast<float>(count)) * static_cast<float>(i);
            Engine::SceneObject* built = CreateTooth(*visual, angle, toothSize, DrawnToothWidth(count));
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
    int physicsCount = std::min<int>(toothSetup, MaxPhysicsTeeth);
    for (int i = 0; i < physicsCount; ++i) {
        float angle = startAngle + (360.0f / static_cast<float>(physicsCount)) * static_cast<float>(i);
        Engine::SceneObject* built =
            CreateTooth(GameObject(), angle, std::min(toothSize, MaxPhysicsToothSize));
        if (auto* renderer = built->GetComponent<Engine::SpriteRenderer>()) {
            renderer->SetEnabled(false);
        }
        currentTooths.emplace_back(built);
    }
}

float ToothSpawner::DrawnToothWidth(int count) {
    return count > FullWidthDrawnTeeth ? static_cast<float>(FullWidthDrawnTeeth) / static_cast<float>(count)
                                       : 1.0f;
}

Engine::SceneObject* ToothSpawner::CreateTooth(Engine::SceneObject& parent, float angle, float lengthFactor,
                                               float widthFactor) {
    Engine::SceneObject* built = GameObject().GetScene().Instantiate(tooth, &parent);
    Engine::Transform& pose = built->Transform();
    pose.SetPosition(PlaceCircle(Transform().Position(), Radius, angle));
    pose.SetRotation(-angle);
    Engine::Vector2 scale = pose.LocalScale();
    pose.SetLocalScale({scale.x * widthFactor, scale.y * lengthFactor});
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
