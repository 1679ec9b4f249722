/*
 * Keeps one Box2D body in step with the transform of its object. Awake builds the body switched
 * off, OnEnable places it and switches it on, OnDisable only switches it off, and OnDestroy frees
 * it. Around a step, TakePoseFromTransform carries game-made changes into the body,
 * ApplyPendingMoves turns requested moves into velocities, RestoreVelocitiesAfterMoves takes those
 * back and WritePoseToTransform publishes the result. The synced position, rotation and stamp are
 * shared by both directions, so a pose the body wrote itself is not mistaken for one set by the
 * game.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum also gives a
// dynamic body.
b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D clamps a body's travel per step; a move beyond this jumps instead of falling short.
constexpr float MaxMoveSquared = 0.99f * b2_maxTranslation * 0.99f * b2_maxTranslation;
// With Box2D's stock limit of a quarter turn per step this is 89.1 degrees.
constexpr float MaxTurnRadians = 0.99f * b2_maxRotation;

}  // namespace

// After OnDestroy or ForgetWorld the world pointer is null, so the body is not destroyed a second
// time.
Rigidbody2D::~Rigidbody2D() {
    if (world != nullptr) {
        DetachColliders();
        world->world->DestroyBody(body);
        world->Unregister(this);
    }
}

void Rigidbody2D::SetType(BodyType value) {
    type = value;
    if (body != nullptr) {
        body->SetType(ToB2(value));
        // Box2D recomputes the mass from the shapes when the type changes, which would lose a mass
        // set through SetMass.
        RefreshMass();
        world->NoteBodyType(*this);
    }
}

float Rigidbody2D::Mass() const {
    if (body == nullptr) {
        return 0;
    }
    // Shapes added since the last step count already.
    world->SyncTransforms();
    return body->GetMass();
}

// Zero or a negative value drops the fixed mass, and the body goes back to the mass of its shapes.
void Rigidbody2D::SetMass(float kilograms) {
    fixedMass = kilograms > 0 ? kilograms : 0;
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale = value;
    if (body != nullptr) {
        body->SetGravityScale(value);
        // A sleeping body is not integrated, so it would ignore the new scale until something else
        // woke it.
        body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::Velocity() const {
    return body != nullptr ? PhysicsMath::FromB2(body->GetLinearVelocity()) : Vector2::Zero();
}

// Without a body the value is dropped, unlike damping, which is kept for Awake to use.
void Rigidbody2D::SetVelocity(Vector2 value) {
    if (body != nullptr) {
        body->SetLinearVelocity(PhysicsMath::ToB2(value));
        // A restore still pending after a move would overwrite the value just set.
        restoreLinearVelocity = false;
    }
}

float Rigidbody2D::AngularVelocity() const {
    return body != nullptr ? body->GetAngularVelocity() * PhysicsMath::RadiansToDegrees : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body != nullptr) {
        body->SetAngularVelocity(degreesPerSecond * PhysicsMath::DegreesToRadians);
        restoreAngularVelocity = false;
    }
}

void Rigidbody2D::SetLinearDamping(float value) {
    linearDamping = value;
    if (body != nullptr) {
        body->SetLinearDamping(value);
    }
}

void Rigidbody2D::SetAngularDamping(float value) {
    angularDamping = value;
    if (body != nullptr) {
        body->SetAngularDamping(value);
    }
}

Vector2 Rigidbody2D::Position() const {
    return body != nullptr ? PhysicsMath::FromB2(body->GetPosition()) : Transform().Position();
}

float Rigidbody2D::Rotation() const {
    return body != nullptr ? body->GetAngle() * PhysicsMath::RadiansToDegrees : Transform().Rotation();
}

// Only records the target, so the last call before a step wins. OnEnable clears the request, so
// one made before enabling is lost.
void Rigidbody2D::MovePosition(Vector2 target) {
    hasMovePosition = true;
    movePositionTarget = target;
    if (world != nullptr) {
        world->NoteBodyMoves(*this);
    }
}

void Rigidbody2D::MoveRotation(float targetDegrees) {
    hasMoveRotation = true;
    moveRotationTarget = targetDegrees;
    if (world != nullptr) {
        world->NoteBodyMoves(*this);
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    simulated = value;
    if (body != nullptr) {
        SwitchBody(simulated && IsActiveAndEnabled());
    }
}

void Rigidbody2D::SetFixedRotation(bool value) {
    fixedRotation = value;
    if (body != nullptr) {
        body->SetFixedRotation(value);
    }
}

void Rigidbody2D::SetBullet(bool value) {
    bullet = value;
    if (body != nullptr) {
        body->SetBullet(value);
    }
}

void Rigidbody2D::AddForce(Vector2 force) {
    if (body != nullptr) {
        body->ApplyForceToCenter(PhysicsMath::ToB2(force), true);
    }
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (body != nullptr) {
        body->ApplyLinearImpulseToCenter(PhysicsMath::ToB2(impulse), true);
    }
}

bool Rigidbody2D::IsAwake() const {
    return body != nullptr && body->IsAwake();
}

void Rigidbody2D::Awake() {
    ENGINE_ASSERT(PhysicsWorld::Exists(),
                  "A Rigidbody2D was added but no PhysicsWorld exists. Create an Engine::PhysicsWorld after "
                  "the Runtime.");
    world = &PhysicsWorld::Current();
    b2BodyDef definition;
    definition.type = ToB2(type);
    definition.position = PhysicsMath::ToB2(Transform().Position());
    definition.angle = Transform().Rotation() * PhysicsMath::DegreesToRadians;
    definition.gravityScale = gravityScale;
    definition.linearDamping = linearDamping;
    definition.angularDamping = angularDamping;
    definition.fixedRotation = fixedRotation;
    definition.bullet = bullet;
    // OnEnable switches it on once the component is live.
    definition.enabled = false;
    body = world->world->CreateBody(&definition);
    RememberTransformPose();
    world->Register(this);
}

// The pose is taken before the body is switched on, so its shapes enter the broad phase at the new
// place and touch nothing at the old one.
void Rigidbody2D::OnEnable() {
    if (body == nullptr) {
        return;
    }
    // A pooled piece comes back at rest wherever the game placed it.
    TakePoseFromTransform();
    body->SetLinearVelocity(b2Vec2_zero);
    body->SetAngularVelocity(0);
    hasMovePosition = hasMoveRotation = false;
    restoreLinearVelocity = restoreAngularVelocity = false;
    SwitchBody(simulated);
    // Needed even after the pose was taken: an unchanged pose returns early without waking, and
    // setting a zero velocity wakes nothing.
    body->SetAwake(true);
}

void Rigidbody2D::OnDisable() {
    if (body != nullptr) {
        SwitchBody(false);
    }
}

void Rigidbody2D::OnDestroy() {
    if (world == nullptr) {
        return;
    }
    // Colliders are found through the body's fixtures, so this must come before DestroyBody frees
    // them.
    DetachColliders();
    world->world->DestroyBody(body);
    body = nullptr;
    world->Unregister(this);
    world = nullptr;
}

bool Rigidbody2D::BodyEnabled() const {
    return body != nullptr && body->IsEnabled();
}

// Callers must have checked that the body exists.
void Rigidbody2D::SwitchBody(bool on) {
    body->SetEnabled(on);
    world->NoteBodySwitched(*this, on);
    if (!on) {
        return;
    }
    // Enabling acts on the whole body, including shapes of inactive colliders. A collider with
    // several fixtures is noted once per fixture.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (Collider2D* collider = PhysicsWorld::ColliderOf(fixture)) {
            world->NoteColliderRecheck(*collider);
        }
    }
}

void Rigidbody2D::TakePoseFromTransform() {
    const Engine::Transform& pose = Transform();
    // Nothing on the way to the root was set since the last look: the pose is the one synced.
    if (pose.ChangedAtOrAbove() <= syncedStamp) {
        return;
    }
    syncedStamp = Engine::Transform::StampNow();
    Vector2 position = pose.Position();
    float rotation = pose.Rotation();
    // A transform set to the values it already had does not wake a resting body.
    if (position == syncedPosition && rotation == syncedRotation) {
        return;
    }
    body->SetTransform(PhysicsMath::ToB2(position), rotation * PhysicsMath::DegreesToRadians);
    body->SetAwake(true);
    syncedPosition = position;
    syncedRotation = rotation;
}

void Rigidbody2D::ApplyPendingMoves(float dt) {
    if (hasMovePosition) {
        hasMovePosition = false;
        b2Vec2 target = PhysicsMath::ToB2(movePositionTarget);
        b2Vec2 travel = target - body->GetPosition();
        // A static body ignores velocity, so it can only be placed.
        if (type == BodyType::Static || travel.LengthSquared() > MaxMoveSquared) {
            body->SetTransform(target, body->GetAngle());
            body->SetAwake(true);
        } else {
            velocityBeforeMove = PhysicsMath::FromB2(body->GetLinearVelocity());
            restoreLinearVelocity = true;
            // Travel of 0.1 units with dt 0.02 gives 5 units per second, which covers the distance
            // in one step. dt must not be zero.
            body->SetLinearVelocity((1.0f / dt) * travel);
        }
    }
    if (hasMoveRotation) {
        hasMoveRotation = false;
        float target = moveRotationTarget * PhysicsMath::DegreesToRadians;
        // The turn is not wrapped: from 350 to 10 degrees it is -340, which is over the limit and
        // jumps.
        float turn = target - body->GetAngle();
        if (type == BodyType::Static || std::fabs(turn) > MaxTurnRadians) {
            body->SetTransform(body->GetPosition(), target);
            body->SetAwake(true);
        } else {
            angularVelocityBeforeMove = body->GetAngularVelocity();
            restoreAngularVelocity = true;
            body->SetAngularVelocity(turn / dt);
        }
    }
}

// Must run before the next ApplyPendingMoves, which would otherwise save the move's velocity as
// the body's own.
void Rigidbody2D::RestoreVelocitiesAfterMoves() {
    // A move lasts one step: the body keeps the velocity it had of its own.
    if (restoreLinearVelocity) {
        restoreLinearVelocity = false;
        body->SetLinearVelocity(PhysicsMath::ToB2(velocityBeforeMove));
    }
    if (restoreAngularVelocity) {
        restoreAngularVelocity = false;
        body->SetAngularVelocity(angularVelocityBeforeMove);
    }
}

void Rigidbody2D::WritePoseToTransform() {
    Engine::Transform& pose = Transform();
    const Vector2 position = PhysicsMath::FromB2(body->GetPosition());
    const float rotation = body->GetAngle() * PhysicsMath::RadiansToDegrees;
    pose.SetPosition(position);
    pose.SetRotation(rotation);
    // Under a parent the world pose goes through a local one and may come back slightly rounded,
    // so what the transform now reports is remembered instead.
    if (pose.Owner().Parent() != nullptr) {
        RememberTransformPose();
        return;
    }
    // On a root object the world pose is the local one, kept as given: nothing to read back.
    syncedPosition = position;
    syncedRotation = rotation;
    // Taken after the setters, so this write does not count as a later change.
    syncedStamp = Engine::Transform::StampNow();
}

void Rigidbody2D::RememberTransformPose() {
    syncedPosition = Transform().Position();
    syncedRotation = Transform().Rotation();
    syncedStamp = Engine::Transform::StampNow();
}

void Rigidbody2D::RefreshMass() {
    if (body == nullptr || type != BodyType::Dynamic) {
        return;
    }
    // Starts from the shapes' own mass, so repeated calls do not scale an already scaled inertia.
    body->ResetMassData();
    if (fixedMass > 0) {
        b2MassData mass;
        body->GetMassData(&mass);
        // Shapes of mass 2 with a fixed mass of 6 give ratio 3, and inertia 4 becomes 12. Massless
        // shapes keep their inertia and avoid a division by zero.
        float ratio = mass.mass > 0 ? fixedMass / mass.mass : 1.0f;
        mass.I *= ratio;
        mass.mass = fixedMass;
        body->SetMassData(&mass);
    }
}

void Rigidbody2D::DetachColliders() {
    if (body == nullptr) {
        return;
    }
    // The next fixture is read after ForgetBody, so that call must leave the fixtures alive and
    // bear being repeated for one collider.
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        if (Collider2D* collider = PhysicsWorld::ColliderOf(fixture)) {
            collider->ForgetBody();
        }
    }
}

// Destroys nothing: with both pointers null, the checks in the other methods and the destructor
// keep them off Box2D.
void Rigidbody2D::ForgetWorld() {
    world = nullptr;
    body = nullptr;
}

}  // namespace Engine
