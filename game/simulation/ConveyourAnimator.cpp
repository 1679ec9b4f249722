/*
 * Each physics step moves two belt segments along their own right axis and sends one that passes
 * the wrap line to the second segment's starting place. Start records the places this relies on,
 * then launches a routine that refreshes moveSpeed from the player's production line every tenth
 * of a second.
 */
#include "game/simulation/ConveyourAnimator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/Player.h"

namespace Stonvik {

void ConveyourAnimator::Start() {
    Engine::SceneObject* first = conveyour1.Get();
    Engine::SceneObject* second = conveyour2.Get();
    if (first != nullptr && second != nullptr) {
        conv1initial = first->Transform().Position();
        conv2initial = second->Transform().Position();
        distance = conv1initial - conv2initial;
    }
    StartRoutine(CheckPlayerStats());
}

void ConveyourAnimator::FixedUpdate() {
    Engine::SceneObject* first = conveyour1.Get();
    Engine::SceneObject* second = conveyour2.Get();
    if (first == nullptr || second == nullptr) {
        return;
    }
    float step = moveSpeed * Engine::Time::FixedDeltaTime();
    // One spacing beyond the first segment's start: with starts at x 0 and -10, distance is 10 and
    // the threshold 10, so a segment reaching 10 returns to -10.
    float threshold = (conv1initial + distance).x;
    MoveSegment(*first, step, threshold);
    MoveSegment(*second, step, threshold);
}

void ConveyourAnimator::MoveSegment(Engine::SceneObject& segment, float step, float threshold) {
    Engine::Transform& pose = segment.Transform();
    pose.SetPosition(pose.Position() + pose.Right() * step);
    if (pose.Position().x >= threshold) {
        pose.SetPosition(conv2initial);
    }
}

Engine::Routine ConveyourAnimator::CheckPlayerStats() {
    while (true) {
        if (Core::Player* player = Core::Player::Instance) {
            float target = player->ProductionLine.Speed;
            if (std::fabs(moveSpeed - target) > 0.001f) {
                moveSpeed = target;
            }
        }
        co_await Engine::WaitSeconds(0.1f);
    }
}

}  // namespace Stonvik
