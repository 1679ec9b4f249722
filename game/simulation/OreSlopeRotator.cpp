/*
 * Turns the slope a little each physics step and flips direction once the angle has left its
 * range.
 */
#include "game/simulation/OreSlopeRotator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

void OreSlopeRotator::FixedUpdate() {
    Engine::Transform& pose = Transform();
    float turn = speed * Engine::Time::FixedDeltaTime();
    turn = turn * direction;
    pose.SetLocalRotation(pose.LocalRotation() + turn);
    // Read back in 0..360, the way the turning limits are stated.
    float angle = std::fmod(pose.LocalRotation(), 360.0f);
    if (angle < 0) {
        angle += 360.0f;
    }
    // Between 0 and 25 the direction is kept; a step below 0 reads as about 359.9 and turns it
    // upward.
    if (angle >= 25.0f && angle < 192.5f) {
        direction = -1;
    } else if (angle > 192.5f && angle < 360.0f) {
        direction = 1;
    }
}

}  // namespace Stonvik
