#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/physics/BodyType.h"
#include "engine/scene/Component.h"

class b2Body;

namespace Engine {

class PhysicsWorld;

// A Box2D body for its object. Colliders on the object and on children without a body of their own
// give it its shape. Dynamic and kinematic bodies write their pose to the transform after every step;
// a transform moved by game code (a pooled shard placed at the generator) moves the body before the
// next step. While the object is inactive the body is switched off; it comes back at rest.
// Needs a PhysicsWorld for the running Runtime.
class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    BodyType Type() const { return type; }
    void SetType(BodyType value);

    // Kilograms. Unless set, the sum of density times area over the colliders.
    float Mass() const;
    // Fixes the mass whatever the colliders' densities; 0 or less goes back to the colliders' mass.
    void SetMass(float kilograms);

    // Multiplies the world gravity for this body; 1 by default, 0 floats.
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);

    // World units per second.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Velocity lost per second, 0 for none.
    float LinearDamping() const { return linearDamping; }
    void SetLinearDamping(float value);
    float AngularDamping() const { return angularDamping; }
    void SetAngularDamping(float value);

    // The body's pose as the solver sees it (world units, degrees; the angle is not wrapped).
    Vector2 Position() const;
    float Rotation() const;

    // Reaches `target` at the end of the next physics step by setting the velocity for that one step,
    // so it pushes what is in its way (collector teeth on the line). Static bodies jump there instead;
    // so does a move longer than Box2D allows in one step (2 units).
    void MovePosition(Vector2 target);
    // Like MovePosition for the angle, in degrees (wheels); turns of more than 90 degrees in one step
    // jump.
    void MoveRotation(float targetDegrees);

    // A body that is not simulated takes no part in collisions or queries and does not move.
    bool Simulated() const { return simulated; }
    void SetSimulated(bool value);
    // Keeps the body upright whatever hits it.
    bool FixedRotation() const { return fixedRotation; }
    void SetFixedRotation(bool value);
    // Continuous collision against other dynamic bodies, for small fast pieces.
    bool IsBullet() const { return bullet; }
    void SetBullet(bool value);

    // Newtons at the centre of mass, for the coming step; impulses change the velocity at once.
    void AddForce(Vector2 force);
    void AddImpulse(Vector2 impulse);

    bool IsAwake() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;

    b2Body* Box2DBody() const { return body; }
    bool BodyEnabled() const;
    // Switches the Box2D body on or off and tells the world; shapes it carries for inactive colliders
    // are checked before the next step.
    void SwitchBody(bool on);
    // The transform was moved by game code since the last step: the body follows it.
    void TakePoseFromTransform();
    void ApplyPendingMoves(float dt);
    void RestoreVelocitiesAfterMoves();
    void WritePoseToTransform();
    void RememberTransformPose();
    // A collider's fixtures changed: a fixed mass is applied again over the new shapes.
    void RefreshMass();
    void DetachColliders();
    void ForgetWorld();

    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    int registryIndex = -1;

    BodyType type = BodyType::Dynamic;
    float fixedMass = 0;
    float gravityScale = 1;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    bool simulated = true;
    bool fixedRotation = false;
    bool bullet = false;

    // The transform pose as of the last step, to tell game code's moves from the body's own.
    Vector2 syncedPosition;
    float syncedRotation = 0;
    // When the transform was last compared with (or set to) the synced pose.
    std::uint64_t syncedStamp = 0;

    bool hasMovePosition = false;
    Vector2 movePositionTarget;
    bool hasMoveRotation = false;
    float moveRotationTarget = 0;
    bool restoreLinearVelocity = false;
    bool restoreAngularVelocity = false;
    Vector2 velocityBeforeMove;
    float angularVelocityBeforeMove = 0;
};

}  // namespace Engine
