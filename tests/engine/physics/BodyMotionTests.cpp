/*
 * Drives bodies through whole physics steps and compares where they end up with values predicted
 * from gravity, step length and step count. A typical test places an object through the fixture,
 * changes its gravity, type, pose or activity or asks for a one-step move, runs Steps, and then
 * reads the Rigidbody2D, the object's transform or both, since a step has to leave the two
 * agreeing. The parameterised suites run the same checks over several gravities, type changes and
 * turns. Expected distances follow Box2D's order of integration, so they depend on the number of
 * steps as well as on the time passed.
 */
#include <cmath>

#include "engine/core/Time.h"

#include "PhysicsFixture.h"

using Engine::BodyType;
using Engine::Vector2;

namespace {

// Box2D integrates velocity first, then position (semi-implicit Euler): after n steps of dt from rest
// the body has travelled g dt^2 n (n + 1) / 2, which tends to g t^2 / 2.
Vector2 FallAfterSteps(Vector2 gravity, int steps, float dt) {
    // One step from rest already covers g dt^2, because the new velocity moves the body in the
    // same step; 50 steps cover 50 * 51 / 2 = 1275 times that, against 1250 by the continuous
    // formula.
    float factor = dt * dt * static_cast<float>(steps) * static_cast<float>(steps + 1) * 0.5f;
    return gravity * factor;
}

struct GravityCase {
    const char* name;
    Vector2 gravity;
};

class FallingBody : public PhysicsFixture, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(FallingBody, FollowsTheSetGravityAndWritesItsPoseToTheTransform) {
    const GravityCase& param = GetParam();
    physics.SetGravity(param.gravity);
    Engine::SceneObject* ball = Ball("Ball", {1, 10});
    Body(ball).SetAngularDamping(0);
    constexpr int steps = 50;

    Steps(steps);

    Vector2 expected = Vector2(1, 10) + FallAfterSteps(param.gravity, steps, Step);
    Vector2 position = ball->Transform().Position();
    EXPECT_NEAR(position.x, expected.x, 1e-3f);
    EXPECT_NEAR(position.y, expected.y, 1e-3f);
    // Within the discretisation error of g t^2 / 2 (half a step's travel per second).
    float t = steps * Step;
    Vector2 continuous = Vector2(1, 10) + param.gravity * (0.5f * t * t);
    // After 50 steps the stepped fall is 25 g dt^2 ahead of the continuous one, half of the 50 g
    // dt^2 that g * Step * t allows.
    EXPECT_NEAR(position.y, continuous.y, std::fabs(param.gravity.y) * Step * t);
    // Each step adds g dt to the velocity, so the sum is g t with no discretisation error; any
    // linear damping on the ball would break this.
    EXPECT_NEAR(Body(ball).Velocity().y, param.gravity.y * t, 1e-3f);
    EXPECT_EQ(Body(ball).Position(), position);
}

// Only Sideways pulls along x; in the other cases the x check shows that nothing drifts. The names
// end up in the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gravities, FallingBody,
                         ::testing::Values(GravityCase{"Default", {0, -9.81f}},
                                           GravityCase{"UpgradedTwice", {0, -1.4f * 9.8f}},
                                           GravityCase{"Sideways", {3, -5}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TypeChangeCase {
    const char* name;
    BodyType from;
    BodyType to;
    // Down from where the change found it (a kinematic body keeps the speed it had).
    bool movesDownAfter;
};

class BodyTypeChange : public PhysicsFixture, public ::testing::WithParamInterface<TypeChangeCase> {};

// The step writes back only bodies that can move; a body that changes type after it was made must be
// counted in or out of that from the change on.
TEST_P(BodyTypeChange, TheTransformFollowsTheBodyOnlyWhileItsTypeLetsItMove) {
    const TypeChangeCase& param = GetParam();
    Engine::SceneObject* ball = Ball("Ball", {0, 5});
    Body(ball).SetType(param.from);
    // Switched off and on again in its first type, as a pooled piece comes back.
    Body(ball).SetSimulated(false);
    Body(ball).SetSimulated(true);
    // A body that starts out dynamic gains a downward speed of 5 g dt here, which a change to
    // kinematic must keep.
    Steps(5);
    Body(ball).SetType(param.to);
    // Read after the change, so the fall during the first five steps does not count.
    const float before = Body(ball).Position().y;
    Steps(20);
    EXPECT_EQ(ball->Transform().Position(), Body(ball).Position());
    if (param.movesDownAfter) {
        // From rest, 20 dynamic steps cover 210 g dt^2, while a body turned kinematic coasts at 5
        // g dt and covers 100 g dt^2. The margin has to stay below the smaller of the two.
        EXPECT_LT(ball->Transform().Position().y, before - 0.1f);
    } else {
        // Box2D clears the velocity of a body made static, so the speed gained earlier must not
        // carry it any further.
        EXPECT_EQ(ball->Transform().Position().y, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, BodyTypeChange,
    ::testing::Values(TypeChangeCase{"StaticMadeDynamic", BodyType::Static, BodyType::Dynamic, true},
                      TypeChangeCase{"KinematicMadeDynamic", BodyType::Kinematic, BodyType::Dynamic, true},
                      TypeChangeCase{"DynamicMadeStatic", BodyType::Dynamic, BodyType::Static, false},
                      TypeChangeCase{"DynamicMadeKinematic", BodyType::Dynamic, BodyType::Kinematic, true}),
    [](const auto& info) { return std::string(info.param.name); });

using BodyMotion = PhysicsFixture;

TEST_F(BodyMotion, DefaultGravityIsEarthLike) {
    EXPECT_EQ(physics.Gravity(), Vector2(0, -9.81f));
}

TEST_F(BodyMotion, GravityChangedMidFallActsFromTheNextStep) {
    Engine::SceneObject* ball = Ball("Ball", {0, 50});
    Steps(10);
    physics.SetGravity({0, -20});
    Steps(10);
    EXPECT_NEAR(Body(ball).Velocity().y, 10 * Step * -9.81f + 10 * Step * -20.0f, 1e-3f);
}

TEST_F(BodyMotion, BodyAsleepOnTheFloorWakesWhenGravityTurns) {
    Floor();
    Engine::SceneObject* ball = Ball("Ball", {0, 0.5f});
    // Box2D lets a body sleep only after it has been still for a while, half a second by default,
    // so the run must last well beyond the landing.
    Steps(120);
    ASSERT_FALSE(Body(ball).IsAwake()) << "the ball should have come to rest and slept";
    float resting = ball->Transform().Position().y;

    // Box2D's own SetGravity only stores the vector, and the solver passes over sleeping bodies,
    // so the ball would stay put unless the change also wakes it.
    physics.SetGravity({0, 9.81f});
    Steps(10);

    EXPECT_GT(ball->Transform().Position().y, resting + 0.1f);
}

TEST_F(BodyMotion, ZeroGravityScaleFloats) {
    Engine::SceneObject* ball = Ball("Ball", {0, 5});
    Body(ball).SetGravityScale(0);
    Steps(30);
    EXPECT_EQ(ball->Transform().Position(), Vector2(0, 5));
}

TEST_F(BodyMotion, TimeScaleZeroFreezesBodies) {
    Engine::SceneObject* ball = Ball("Ball", {0, 5});
    Engine::Time::SetTimeScale(0);
    Steps(30);
    // The scale is set through Engine::Time and not on the fixture's world, so it is put back
    // before the check instead of being left at 0.
    Engine::Time::SetTimeScale(1);
    EXPECT_EQ(ball->Transform().Position(), Vector2(0, 5));
}

TEST_F(BodyMotion, TransformSetByGameCodeMovesTheBodyBeforeTheNextStep) {
    Engine::SceneObject* ball = Ball("Ball", {0, 5});
    // Without gravity the set velocity alone moves the ball, so its place after the jump follows
    // from a single step.
    Body(ball).SetGravityScale(0);
    Body(ball).SetVelocity({1, 0});
    Steps(5);

    ball->Transform().SetPosition({-3, 2});
    ball->Transform().SetRotation(40);
    Steps(1);

    // The velocity survives the jump and acts from the new place. Had the step written the body's
    // old pose back over the transform, x would be 6 * Step instead.
    EXPECT_NEAR(ball->Transform().Position().x, -3 + Step * 1, 1e-5f);
    EXPECT_NEAR(ball->Transform().Position().y, 2, 1e-5f);
    EXPECT_NEAR(Body(ball).Rotation(), 40, 1e-3f);
}

TEST_F(BodyMotion, PooledBodyComesBackAtRestWhereItWasPlaced) {
    Engine::SceneObject* ball = Ball("Shard", {0, 20});
    Steps(30);
    // The ball needs speed to lose, or the zero velocity checked below would prove nothing.
    ASSERT_LT(Body(ball).Velocity().y, -1);

    ball->SetActive(false);
    Steps(10);
    EXPECT_NEAR(ball->Transform().Position().y, Body(ball).Position().y, 1e-6f) << "inactive bodies stay put";
    ball->Transform().SetPosition({2, 30});
    ball->SetActive(true);

    // Checked before any step: switching the object on must by itself clear the speed and take
    // over the new place.
    EXPECT_EQ(Body(ball).Velocity(), Vector2::Zero());
    EXPECT_EQ(Body(ball).Position(), Vector2(2, 30));
    Steps(1);
    // One step from rest falls g dt^2; speed kept from the first 30 steps would add 30 times as
    // much.
    EXPECT_NEAR(ball->Transform().Position().y, 30 + FallAfterSteps(physics.Gravity(), 1, Step).y, 1e-4f);
}

struct TurnCase {
    const char* name;
    float startDegrees;
    float targetDegrees;
};

class KinematicTurn : public PhysicsFixture, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(KinematicTurn, MoveRotationReachesTheAngleInOneStepAndStopsThere) {
    const TurnCase& param = GetParam();
    Engine::SceneObject* wheel = Ball("Wheel", {0, 0}, 1.0f, BodyType::Kinematic);
    wheel->Transform().SetRotation(param.startDegrees);
    // Carries the start angle into the body, so that the move begins there.
    Steps(1);

    Body(wheel).MoveRotation(param.targetDegrees);
    Steps(1);

    EXPECT_NEAR(Body(wheel).Rotation(), param.targetDegrees, 1e-3f);
    EXPECT_NEAR(wheel->Transform().Rotation(), param.targetDegrees, 1e-3f);
    EXPECT_EQ(Body(wheel).AngularVelocity(), 0) << "a move lasts one step";
    // Any angular velocity left over from the move would turn the wheel past its target in these
    // steps.
    Steps(3);
    EXPECT_NEAR(Body(wheel).Rotation(), param.targetDegrees, 1e-3f);
}

// Angles are not wrapped: 36000 degrees is 100 full turns and the target lies 10.2 beyond. Floats
// near 36010 are 1/256 apart, wider than the 1e-3 tolerance, so a float result must match the
// target exactly. The 135 degree turn exceeds the quarter turn that Box2D allows a body per step
// by default.
INSTANTIATE_TEST_SUITE_P(Turns, KinematicTurn,
                         ::testing::Values(TurnCase{"WheelStepAt170PerSecond", 0, 3.4f},
                                           TurnCase{"Backwards", 10, -35},
                                           TurnCase{"AfterManyTurns", 36000, 36010.2f},
                                           TurnCase{"BeyondOneStepLimitJumps", 0, 135}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyMotion, MovePositionReachesTheTargetAndPushesWhatIsInTheWay) {
    Floor();
    Engine::SceneObject* pusher = Object("CollectorTooth", {-2, 0.5f});
    pusher->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    pusher->AddComponent<Engine::BoxCollider2D>()->SetSize({0.2f, 1});
    Engine::SceneObject* shard = Ball("Shard", {0, 0.25f}, 0.25f);
    Steps(20);

    // The pusher travels from -2 to 3 in steps of 0.05. Its face is 0.1 ahead of its centre and
    // the shard's near side is at about -0.25, so they meet with the pusher near -0.35, after some
    // 33 steps.
    for (int i = 1; i <= 100; ++i) {
        Body(pusher).MovePosition({-2 + 0.05f * i, 0.5f});
        Steps(1);
        ASSERT_NEAR(pusher->Transform().Position().x, -2 + 0.05f * i, 1e-4f) << "step " << i;
    }

    EXPECT_EQ(Body(pusher).Velocity(), Vector2::Zero()) << "a move lasts one step";
    // With the pusher at 3, half its width and the shard's radius put a touching shard at 3.35;
    // 0.05 is left for overlap.
    EXPECT_GT(shard->Transform().Position().x, 3 + 0.1f + 0.25f - 0.05f) << "the shard was pushed ahead";
}

TEST_F(BodyMotion, MoveLongerThanOneStepAllowsJumps) {
    Engine::SceneObject* tooth = Ball("CollectorTooth", {0, 0}, 0.2f, BodyType::Kinematic);
    // Box2D by default limits a body to 2 units of travel per step, so velocity alone could not
    // cover these 8.
    Body(tooth).MovePosition({-8, 1});
    Steps(1);
    EXPECT_EQ(tooth->Transform().Position(), Vector2(-8, 1));
}

}  // namespace
