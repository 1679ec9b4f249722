#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <map>
#include <vector>

// A copy of a Box2D world stepped with no engine around it and no contact listener: what the frame
// benchmarks measure the engine's frame against.
//
// The copy holds what the live world's step walks: every body (poses, velocities, damping, mass and
// every fixture with its shape, material and filter) in the same order in the body and fixture lists,
// and the switched-off bodies the engine keeps for its pools among them: Box2D's step passes over every
// body of its list four times, and early in a game the pools' hundred switched-off shards make a tenth
// of the step. With the world's sleeping and continuous-collision settings. A lean copy takes only the
// switched-on bodies, as the benchmarks did before (their copy also ran its lists backwards). The broad
// phase's boxes are made fresh (fattened by Box2D's margin only); copying the live world's grown boxes
// instead changed neither the contacts found nor the step's cost.
class BareWorld {
  public:
    // Lets the caller give a body of the copy other velocities than the source's (a kinematic body that
    // the engine moves one step at a time reads as standing still between its steps).
    using VelocityOverride = std::function<void(const b2Body& source, b2BodyDef& copy)>;

    enum class Copy { Whole, Lean };

    BareWorld(b2World& source, int velocityIterations, int positionIterations,
              const VelocityOverride& overrideVelocity = {}, Copy copy = Copy::Whole)
        : world(source.GetGravity()),
          velocityIterations(velocityIterations),
          positionIterations(positionIterations) {
        world.SetAllowSleeping(source.GetAllowSleeping());
        world.SetContinuousPhysics(source.GetContinuousPhysics());
        // Box2D puts each new body and fixture at the head of its list: made from the tail, the copy's
        // lists run in the source's order, and so do its islands.
        std::vector<b2Body*> order;
        for (b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (copy == Copy::Whole || body->IsEnabled()) {
                order.push_back(body);
            }
        }
        for (auto body = order.rbegin(); body != order.rend(); ++body) {
            CopyBody(**body, overrideVelocity);
        }
    }
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    void Step(float seconds) { world.Step(seconds, velocityIterations, positionIterations); }
    int DynamicBodies() const { return dynamicBodies; }
    b2World& World() { return world; }

  private:
    void CopyBody(b2Body& body, const VelocityOverride& overrideVelocity) {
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
        definition.enabled = body.IsEnabled();
        if (overrideVelocity) {
            overrideVelocity(body, definition);
        }
        b2Body* copy = world.CreateBody(&definition);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            fixtures.push_back(fixture);
        }
        for (auto fixture = fixtures.rbegin(); fixture != fixtures.rend(); ++fixture) {
            b2FixtureDef fixtureDefinition;
            fixtureDefinition.shape = (*fixture)->GetShape();
            fixtureDefinition.density = (*fixture)->GetDensity();
            fixtureDefinition.friction = (*fixture)->GetFriction();
            fixtureDefinition.restitution = (*fixture)->GetRestitution();
            fixtureDefinition.restitutionThreshold = (*fixture)->GetRestitutionThreshold();
            fixtureDefinition.isSensor = (*fixture)->IsSensor();
            fixtureDefinition.filter = (*fixture)->GetFilterData();
            copy->CreateFixture(&fixtureDefinition);
        }
        if (body.GetType() == b2_dynamicBody) {
            b2MassData mass;
            body.GetMassData(&mass);
            copy->SetMassData(&mass);
            if (body.IsEnabled()) {
                ++dynamicBodies;
            }
        }
    }

    b2World world;
    int velocityIterations;
    int positionIterations;
    int dynamicBodies = 0;
};

// Kinematic bodies' poses in the step before the copy: the engine moves them one step at a time
// (MovePosition, MoveRotation) and gives back their own velocity after the step, which for the machine's
// moving parts is zero, so without this the copy's wheels and collector teeth would stand still.
class KinematicMotion {
  public:
    void Remember(b2World& world) {
        poses.clear();
        for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (body->GetType() == b2_kinematicBody && body->IsEnabled()) {
                poses[body] = {body->GetPosition(), body->GetAngle()};
            }
        }
    }

    BareWorld::VelocityOverride Override(float stepSeconds) const {
        return [this, stepSeconds](const b2Body& source, b2BodyDef& copy) {
            auto found = poses.find(&source);
            if (source.GetType() != b2_kinematicBody || found == poses.end()) {
                return;
            }
            copy.linearVelocity = (1.0f / stepSeconds) * (source.GetPosition() - found->second.position);
            copy.angularVelocity = (source.GetAngle() - found->second.angle) / stepSeconds;
        };
    }

  private:
    struct Pose {
        b2Vec2 position;
        float angle;
    };
    std::map<const b2Body*, Pose> poses;
};
