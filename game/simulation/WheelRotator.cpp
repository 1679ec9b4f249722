/*
 * Turns a wheel in two places each physics step, the drawn object and the rigid body, from one
 * shared speed, direction and turbo factor. A routine started in Start keeps the speed in line
 * with the player's wheel.
 */
#include "game/simulation/WheelRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/core/Player.h"

namespace Stonvik {

namespace {
constexpr float SpeedThreshold = 0.01f;
constexpr float StatsPeriod = 0.1f;
}  // namespace

void WheelRotator::Start() {
    physicsBody = GameObject().GetComponent<Engine::Rigidbody2D>();
    // The sign must be read before the routine starts, since its first step may overwrite speed
    // with the player's value.
    if (speed < 0) {
        leftModifier = -1;
    }
    StartRoutine(CheckPlayerStats());
}

Engine::Routine WheelRotator::CheckPlayerStats() {
    while (true) {
        // The first step runs at once, so a negative scene speed survives only as the direction.
        if (Core::Player* player = Core::Player::Instance) {
            float target = player->Wheel.RotationSpeed;
            if (std::fabs(speed - target) > SpeedThreshold) {
                speed = target;
            }
        }
        co_await Engine::WaitSeconds(StatsPeriod);
    }
}

void WheelRotator::FixedUpdate() {
    float dt = Engine::Time::FixedDeltaTime();
    if (Engine::SceneObject* visual = visualWheel.Get()) {
        Engine::Transform& pose = visual->Transform();
        float turn = dt * leftModifier;
        turn = turn * turboModifier;
        turn = turn * speed;
        // Wrapped so hours of turning keep the angle precise.
        pose.SetLocalRotation(std::fmod(pose.LocalRotation() + turn, 360.0f));
    }
    if (Engine::Rigidbody2D* body = physicsBody.Get()) {
        // At speed 200, factor 2 and a 0.02 s step, the drawn wheel turns 8 degrees and the body
        // 170 * 0.02 * 2 = 6.8.
        float turn = std::min(speed, MaxPhysicsSpeed) * dt;
        turn = turn * leftModifier;
        turn = turn * turboModifier;
        body->MoveRotation(body->Rotation() + turn);
    }
}

}  // namespace Stonvik
