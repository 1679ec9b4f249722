// Box2D times every step, island and solver pass for a profile nothing reads; the program's own timer
// stands in for the library's (in every build: the shared library, the one compiled with the game and the
// browser's), so a step reads no clock and the profile stays at zero.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace {

TEST(Box2DTimerTest, AStepOfABusyWorldLeavesTheProfileAtZero) {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef groundDefinition;
    b2Body* ground = world.CreateBody(&groundDefinition);
    b2PolygonShape floor;
    floor.SetAsBox(20.0f, 0.5f);
    ground->CreateFixture(&floor, 0.0f);
    // A heap of boxes that land, touch and rest: every stage of the step has work to time.
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f);
    for (int i = 0; i < 200; ++i) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(-5.0f + 0.5f * static_cast<float>(i % 20),
                                1.0f + 0.55f * static_cast<float>(i / 20));
        world.CreateBody(&definition)->CreateFixture(&box, 1.0f);
    }
    for (int step = 0; step < 100; ++step) {
        world.Step(0.02f, 4, 2);
        const b2Profile& profile = world.GetProfile();
        ASSERT_EQ(profile.step, 0.0f) << "step " << step;
        ASSERT_EQ(profile.collide, 0.0f) << "step " << step;
        ASSERT_EQ(profile.solve, 0.0f) << "step " << step;
        ASSERT_EQ(profile.solveVelocity, 0.0f) << "step " << step;
        ASSERT_EQ(profile.broadphase, 0.0f) << "step " << step;
    }
    EXPECT_GT(world.GetContactCount(), 100) << "the heap never touched: nothing was timed";
}

}  // namespace
