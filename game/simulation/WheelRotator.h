#pragma once

#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

// Turns one wheel every physics step: the drawn wheel at the model's full speed, the physics body (which
// carries the teeth that touch the ore) capped at 170 degrees per second before the turbo factor.
class WheelRotator : public Engine::Component {
  public:
    static constexpr float MaxPhysicsSpeed = 170.0f;

    Engine::Handle<Engine::SceneObject> visualWheel;
    // Degrees per second; the scene value's sign picks the direction, then it follows the wheel model.
    float speed = 1;
    // +1 or -1, the turning direction.
    float leftModifier = 1;
    // The wheel's body, on this object (found at start).
    Engine::Handle<Engine::Rigidbody2D> physicsBody;

    // Speed factor set by the turbo: 1, or the turbo power while it runs.
    float TurboModifier() const { return turboModifier; }
    void SetTurboModifier(float value) { turboModifier = value; }

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    Engine::Routine CheckPlayerStats();

    float turboModifier = 1;
};

}  // namespace Stonvik
