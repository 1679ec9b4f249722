// The frame benchmarks weigh the engine's frame against a bare copy of its Box2D world (bench/BareWorld.h).
// The copy is only a fair yardstick if it holds what the live step walks, in the order the live world
// holds it: a copy of a world that has not stepped yet must then step exactly as that world does.
#include "bench/BareWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr float Step = 1.0f / 50.0f;
constexpr int VelocityIterations = 4;
constexpr int PositionIterations = 2;

// A floor, a kinematic paddle, a heap of shards of two shapes (some with two fixtures) and a few
// switched-off ones waiting as a pool's idle shards wait.
void BuildHeap(b2World& world) {
    b2BodyDef floorDefinition;
    b2Body* floor = world.CreateBody(&floorDefinition);
    b2PolygonShape ground;
    ground.SetAsBox(5.0f, 0.1f);
    floor->CreateFixture(&ground, 0.0f);

    b2BodyDef paddleDefinition;
    paddleDefinition.type = b2_kinematicBody;
    paddleDefinition.position.Set(-2.0f, 0.5f);
    paddleDefinition.angularVelocity = 2.0f;
    b2Body* paddle = world.CreateBody(&paddleDefinition);
    b2PolygonShape blade;
    blade.SetAsBox(0.8f, 0.05f);
    paddle->CreateFixture(&blade, 0.0f);

    b2CircleShape pebble;
    pebble.m_radius = 0.12f;
    b2PolygonShape chip;
    chip.SetAsBox(0.1f, 0.08f);
    for (int i = 0; i < 40; ++i) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(-1.5f + 0.21f * static_cast<float>(i % 12),
                                0.3f + 0.2f * static_cast<float>(i / 12));
        definition.angle = 0.3f * static_cast<float>(i);
        definition.enabled = i % 9 != 4;
        b2Body* body = world.CreateBody(&definition);
        b2FixtureDef fixture;
        fixture.shape = i % 3 == 0 ? static_cast<const b2Shape*>(&chip) : &pebble;
        fixture.density = 1.0f + 0.1f * static_cast<float>(i % 4);
        fixture.friction = 0.4f;
        fixture.restitution = 0.1f;
        body->CreateFixture(&fixture);
        if (i % 5 == 0) {
            b2CircleShape knob;
            knob.m_radius = 0.05f;
            knob.m_p.Set(0.1f, 0.0f);
            fixture.shape = &knob;
            fixture.density = 2.0f;
            body->CreateFixture(&fixture);
        }
    }
}

std::vector<b2Body*> BodiesOf(b2World& world) {
    std::vector<b2Body*> bodies;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        bodies.push_back(body);
    }
    return bodies;
}

bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(BareCopyTest, ACopyOfAFreshWorldHoldsItsBodiesInOrderAndStepsExactlyAsItDoes) {
    b2World live(b2Vec2(0.0f, -9.81f));
    BuildHeap(live);
    BareWorld bare(live, VelocityIterations, PositionIterations);
    const std::vector<b2Body*> liveBodies = BodiesOf(live);
    const std::vector<b2Body*> copies = BodiesOf(bare.World());
    ASSERT_EQ(copies.size(), liveBodies.size()) << "switched-off bodies are copied too";
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->IsEnabled(), liveBodies[i]->IsEnabled()) << "body " << i;
        EXPECT_EQ(copies[i]->GetType(), liveBodies[i]->GetType()) << "body " << i;
        const b2Fixture* original = liveBodies[i]->GetFixtureList();
        const b2Fixture* copy = copies[i]->GetFixtureList();
        for (; original != nullptr && copy != nullptr;
             original = original->GetNext(), copy = copy->GetNext()) {
            EXPECT_EQ(copy->GetType(), original->GetType()) << "body " << i << ": fixtures in the live order";
            EXPECT_EQ(copy->GetDensity(), original->GetDensity()) << "body " << i;
        }
        EXPECT_TRUE(original == nullptr && copy == nullptr) << "body " << i << ": as many fixtures";
    }

    for (int step = 0; step < 120; ++step) {
        live.Step(Step, VelocityIterations, PositionIterations);
        bare.Step(Step);
    }
    ASSERT_EQ(bare.World().GetContactCount(), live.GetContactCount());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const b2Vec2 a = liveBodies[i]->GetPosition();
        const b2Vec2 b = copies[i]->GetPosition();
        EXPECT_TRUE(SameBits(a.x, b.x) && SameBits(a.y, b.y) &&
                    SameBits(liveBodies[i]->GetAngle(), copies[i]->GetAngle()))
            << "body " << i << " at (" << a.x << ", " << a.y << ") live, (" << b.x << ", " << b.y
            << ") in the copy";
    }
}

TEST(BareCopyTest, ALeanCopyLeavesTheSwitchedOffBodiesOut) {
    b2World live(b2Vec2(0.0f, -9.81f));
    BuildHeap(live);
    int switchedOn = 0;
    for (b2Body* body : BodiesOf(live)) {
        switchedOn += body->IsEnabled() ? 1 : 0;
    }
    BareWorld lean(live, VelocityIterations, PositionIterations, {}, BareWorld::Copy::Lean);
    EXPECT_EQ(static_cast<int>(BodiesOf(lean.World()).size()), switchedOn);
    EXPECT_LT(switchedOn, live.GetBodyCount());
}

// The engine moves kinematic parts one step at a time and gives back a zero velocity after the step; the
// copy must move them as they moved in the last step, or its wheels stand still.
TEST(BareCopyTest, KinematicPartsMoveInTheCopyAsTheyMovedInTheLastStep) {
    b2World live(b2Vec2(0.0f, -9.81f));
    b2BodyDef definition;
    definition.type = b2_kinematicBody;
    b2Body* wheel = live.CreateBody(&definition);
    KinematicMotion motion;
    motion.Remember(live);
    wheel->SetTransform(b2Vec2(0.02f, -0.01f), 0.05f);
    BareWorld bare(live, VelocityIterations, PositionIterations, motion.Override(Step));
    const b2Body* copy = bare.World().GetBodyList();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetLinearVelocity().x, 1.0f);
    EXPECT_FLOAT_EQ(copy->GetLinearVelocity().y, -0.5f);
    EXPECT_FLOAT_EQ(copy->GetAngularVelocity(), 2.5f);
}

}  // namespace
