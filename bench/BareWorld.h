#pragma once

#include <box2d/box2d.h>

#include <functional>

// A copy of a Box2D world's enabled bodies (poses, velocities, damping, mass and every fixture with its
// shape, material and filter) and its sleeping and continuous-collision settings, stepped with no engine
// around it and no contact listener: what the frame benchmarks measure the engine's frame against.
class BareWorld {
  public:
    // Lets the caller give a body of the copy other velocities than the source's (a kinematic body that
    // the engine moves one step at a time reads as standing still between its steps).
    using VelocityOverride = std::function<void(const b2Body& source, b2BodyDef& copy)>;

    BareWorld(b2World& source, int velocityIterations, int positionIterations,
              const VelocityOverride& overrideVelocity = {})
        : world(source.GetGravity()),
          velocityIterations(velocityIterations),
          positionIterations(positionIterations) {
        world.SetAllowSleeping(source.GetAllowSleeping());
        world.SetContinuousPhysics(source.GetContinuousPhysics());
        for (b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (body->IsEnabled()) {
                Copy(*body, overrideVelocity);
            }
        }
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Step(float seconds) { world.Step(seconds, velocityIterations, positionIterations); }
    int DynamicBodies() const { return dynamicBodies; }
    b2World& World() { return world; }

  private:
    void Copy(b2Body& body, const VelocityOverride& overrideVelocity) {
        b2BodyDef definition;
        definition.type = body.GetType();
        definition.position = body.GetPosition();
        definition.angle = body.GetAngle();
        definition.linearVelocity = body.GetLinearVelocity();
        definition.angularVelocity = body.GetAngularVelocity();
        definition.linearDamping = body.GetLinearDamping();
        definition.angularDamping = body.GetAngularDamping();
        definition.gravityScale = body.GetGravityScale();
        definition.fixedRotation = body.IsFixedRotation();
        definition.bullet = body.IsBullet();
        definition.allowSleep = body.IsSleepingAllowed();
        definition.awake = body.IsAwake();
        if (overrideVelocity) {
            overrideVelocity(body, definition);
        }
        b2Body* copy = world.CreateBody(&definition);
        for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            b2FixtureDef fixtureDefinition;
            fixtureDefinition.shape = fixture->GetShape();
            fixtureDefinition.density = fixture->GetDensity();
            fixtureDefinition.friction = fixture->GetFriction();
            fixtureDefinition.restitution = fixture->GetRestitution();
            fixtureDefinition.isSensor = fixture->IsSensor();
            fixtureDefinition.filter = fixture->GetFilterData();
            copy->CreateFixture(&fixtureDefinition);
        }
        if (body.GetType() == b2_dynamicBody) {
            b2MassData mass;
            body.GetMassData(&mass);
            copy->SetMassData(&mass);
            ++dynamicBodies;
        }
    }

    b2World world;
    int velocityIterations;
    int positionIterations;
    int dynamicBodies = 0;
};
