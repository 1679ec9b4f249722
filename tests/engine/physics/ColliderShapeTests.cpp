/*
 * Checks that the shapes in the Box2D world keep up with what they are built from: collider
 * settings, object scale, parent bodies and polygon outlines. The tests probe the result with
 * points chosen just inside or outside the expected shape, and with body mass, fixture counts and
 * the attached body. Several of them query straight after a change with no step in between, so
 * queries too have to see pending changes. The others let a collider settle for some steps first,
 * then change it and look again after the next step.
 */
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Log.h"

using Engine::BodyType;
using Engine::Collider2D;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

using ColliderShapes = PhysicsFixture;

TEST_F(ColliderShapes, CompoundChildColliderFollowsItsParentsRotation) {
    SceneObject* wheel = Object("Wheel", {1, 1});
    wheel->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    SceneObject* tooth = Object("Tooth", {1 + 1.42f, 1}, wheel);
    auto* toothCollider = tooth->AddComponent<Engine::BoxCollider2D>();
    toothCollider->SetSize({0.6f, 0.2f});
    // Asked before any step has run, so the query itself must find the newly added box. The match
    // also shows that a child is placed in world coordinates.
    ASSERT_EQ(physics.OverlapPoint({1 + 1.42f, 1}), toothCollider);

    Body(wheel).MoveRotation(90);
    Steps(1);

    EXPECT_EQ(toothCollider->AttachedRigidbody(), &Body(wheel));
    EXPECT_EQ(physics.OverlapPoint({1, 1 + 1.42f}), toothCollider) << "the tooth swung up with the wheel";
    EXPECT_EQ(physics.OverlapPoint({1 + 1.42f, 1}), nullptr);
    // After the turn the box spans 0.9 to 1.1 in x and 2.12 to 2.72 in y. The point at x 1.25
    // would be inside an unturned box, whose half width is 0.3, so this catches a tooth that was
    // moved but not rotated.
    EXPECT_FALSE(toothCollider->OverlapPoint({1.25f, 1 + 1.42f})) << "turned a quarter, it is narrow in x";
    EXPECT_TRUE(toothCollider->OverlapPoint({1, 1 + 1.42f + 0.25f}));
    EXPECT_NEAR(tooth->Transform().Position().x, 1, 1e-4f);
    EXPECT_NEAR(tooth->Transform().Position().y, 1 + 1.42f, 1e-4f);
}

TEST_F(ColliderShapes, ScalingTheObjectRebuildsItsShape) {
    SceneObject* lump = Ball("Lump", {0, 0}, 0.5f, BodyType::Kinematic);
    auto* circle = lump->GetComponent<Collider2D>();
    ASSERT_FALSE(circle->OverlapPoint({0.8f, 0}));

    lump->Transform().SetLocalScale({2, 0.5f});
    // A circle cannot be stretched into an ellipse, so one factor has to be picked: 0.5 * 2 = 1
    // reaches 0.8, while the smaller factor would give 0.25.
    EXPECT_TRUE(circle->OverlapPoint({0.8f, 0})) << "a circle grows with the larger axis";

    SceneObject* holder = Object("Holder", {0, 5});
    SceneObject* tooth = Object("Tooth", {0, 5}, holder);
    auto* box = tooth->AddComponent<Engine::BoxCollider2D>();
    ASSERT_FALSE(box->OverlapPoint({0, 5.9f}));
    holder->Transform().SetLocalScale({1, 2});
    // The default box is 1 by 1, with its top at 5.5; doubled in y it reaches 6. The x scale stays
    // 1, so the point 0.6 to the side is still outside.
    EXPECT_TRUE(box->OverlapPoint({0, 5.9f})) << "a parent's scale stretches the child's box";
    EXPECT_FALSE(box->OverlapPoint({0.6f, 5}));
}

// A ball that has been stepped a while is passed by at each step until something it is built from
// changes; a changed shape setting is such a change, whatever the transforms say.
struct SettingCase {
    const char* name;
    // A plain function pointer, so the lambdas in the cases cannot capture anything.
    void (*change)(SceneObject& ball);
    // Inside the changed shape and outside the ball of radius 0.5 at the origin.
    Vector2 insideAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingCase; without it a failing case is printed as raw bytes.
void PrintTo(const SettingCase& settingCase, std::ostream* out) {
    *out << settingCase.name;
}

class ShapeSettingOfASettledBall : public PhysicsFixture,
                                   public ::testing::WithParamInterface<SettingCase> {};

TEST_P(ShapeSettingOfASettledBall, RebuildsTheShapeAtTheNextStep) {
    SceneObject* ball = Ball("Ball", {0, 0}, 0.5f, BodyType::Kinematic);
    Steps(3);
    // The point must be free beforehand, or finding the ball there later would not show a rebuild.
    ASSERT_EQ(physics.OverlapPoint(GetParam().insideAfter), nullptr);

    GetParam().change(*ball);
    Steps(1);
    EXPECT_EQ(physics.OverlapPoint(GetParam().insideAfter), ball->GetComponent<Collider2D>());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ShapeSettingOfASettledBall,
    ::testing::Values(SettingCase{"Radius",
                                  [](SceneObject& ball) {
                                      ball.GetComponent<Engine::CircleCollider2D>()->SetRadius(1);
                                  },
                                  {0.8f, 0}},
                      SettingCase{"Offset",
                                  [](SceneObject& ball) {
                                      ball.GetComponent<Collider2D>()->SetOffset({2, 0});
                                  },
                                  {2, 0}},
                      SettingCase{"ColliderSwitchedOffAndOn",
                                  [](SceneObject& ball) {
                                      auto* circle = ball.GetComponent<Engine::CircleCollider2D>();
                                      // The radius changes while the collider is off, so switching
                                      // it on must build from the new value and not bring back the
                                      // circle of radius 0.5.
                                      circle->SetEnabled(false);
                                      circle->SetRadius(1);
                                      circle->SetEnabled(true);
                                  },
                                  {0.8f, 0}}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

struct MassCase {
    const char* name;
    void (*build)(SceneObject& object);
    float expectedMass;
};

class BodyMass : public PhysicsFixture, public ::testing::WithParamInterface<MassCase> {};

TEST_P(BodyMass, ComesFromDensityTimesAreaUnlessFixed) {
    SceneObject* object = Object("Piece", {0, 0});
    object->AddComponent<Engine::Rigidbody2D>();
    GetParam().build(*object);
    // Mass is read with no step since the shapes were added or scaled, so it has to include
    // changes still waiting to be applied.
    EXPECT_NEAR(Body(object).Mass(), GetParam().expectedMass, 1e-3f);
}

// Colliders that set no density count with density 1, so their expected mass is simply their area.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BodyMass,
    ::testing::Values(
        MassCase{"DenseCircle",
                 [](SceneObject& o) {
                     auto* c = o.AddComponent<Engine::CircleCollider2D>();
                     c->SetRadius(0.5f);
                     c->SetDensity(2);
                 },
                 std::numbers::pi_v<float> * 0.25f * 2},
        MassCase{"ScaledBox",
                 [](SceneObject& o) {
                     o.AddComponent<Engine::BoxCollider2D>()->SetSize({2, 1});
                     // The scale is set after the size and must still count: 2 * 1.5 by 1 gives 3.
                     o.Transform().SetLocalScale({1.5f, 1});
                 },
                 3.0f},
        MassCase{"TriangleAndCircleTogether",
                 [](SceneObject& o) {
                     // The triangle has area 2 and the circle pi. They overlap around the origin,
                     // and the expected sum counts the shared area twice because each shape adds
                     // its own mass.
                     o.AddComponent<Engine::PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {0, 2}});
                     o.AddComponent<Engine::CircleCollider2D>()->SetRadius(1);
                 },
                 2.0f + std::numbers::pi_v<float>},
        MassCase{"FixedMassWinsOverDensity",
                 [](SceneObject& o) {
                     // By density this 1 by 1 box would weigh 50, far from the fixed 0.3.
                     o.AddComponent<Engine::BoxCollider2D>()->SetDensity(50);
                     o.GetComponent<Engine::Rigidbody2D>()->SetMass(0.3f);
                 },
                 0.3f},
        MassCase{"ChildColliderAddsToTheParentBody",
                 [](SceneObject& o) {
                     // The parent's default box adds 1 and the child's 1 by 3 box adds 3; the
                     // child has no body of its own, so both belong to the parent's.
                     o.AddComponent<Engine::BoxCollider2D>();
                     SceneObject* child = o.GetScene().CreateObject("Child", &o);
                     child->AddComponent<Engine::BoxCollider2D>()->SetSize({1, 3});
                 },
                 4.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderShapes, LongConvexOutlineIsCutIntoPiecesThatCoverIt) {
    SceneObject* rock = Object("Rock", {0, 0});
    auto* outline = rock->AddComponent<Engine::PolygonCollider2D>();
    std::vector<Vector2> circle;
    for (int i = 0; i < 20; ++i) {
        float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / 20;
        circle.push_back({std::cos(angle), std::sin(angle)});
    }
    outline->SetPoints(circle);

    EXPECT_TRUE(outline->OverlapPoint({0, 0}));
    // A Box2D polygon holds at most 8 vertices by default. A convex outline of n points cut into
    // such pieces needs (n - 2) / 6 of them, and 18 / 6 is 3.
    EXPECT_EQ(outline->FixtureCount(), 3);
    for (int i = 0; i < 20; ++i) {
        // Half a point further round aims at the middle of each edge, where the outline lies about
        // 0.988 from the centre. The probe at 0.9 is therefore inside and the one at 1.08 outside,
        // and a missing piece would show as a gap along its edges.
        float angle = (static_cast<float>(i) + 0.5f) * 2 * std::numbers::pi_v<float> / 20;
        Vector2 inside{0.9f * std::cos(angle), 0.9f * std::sin(angle)};
        EXPECT_TRUE(outline->OverlapPoint(inside)) << "gap in the outline near point " << i;
        EXPECT_FALSE(outline->OverlapPoint(inside * 1.2f)) << "bulge near point " << i;
    }
}

TEST_F(ColliderShapes, PieceWithoutAreaIsSkippedWithAWarning) {
    // Has to exist before SetPieces, so that it is there when the warnings are written.
    Engine::Log::Capture capture;
    SceneObject* sliver = Object("Sliver", {0, 0});
    auto* outline = sliver->AddComponent<Engine::PolygonCollider2D>();
    // The first piece has three points on one line, the second only two points, and the third is a
    // proper triangle that contains (3.2, 0.2).
    outline->SetPieces({{{0, 0}, {1, 1}, {2, 2}}, {{0, 0}, {0.001f, 0}}, {{3, 0}, {4, 0}, {3, 1}}});

    EXPECT_TRUE(outline->OverlapPoint({3.2f, 0.2f})) << "the good piece is kept";
    EXPECT_EQ(outline->FixtureCount(), 1);
    // One message for each dropped piece, naming the object; repeating them on the later queries
    // would raise the count.
    EXPECT_EQ(capture.Count("Sliver"), 2);
}

TEST_F(ColliderShapes, ColliderMovesBetweenItsOwnStaticBodyAndARigidbody) {
    SceneObject* crate = StaticBox("Crate", {0, 3}, {1, 1});
    auto* box = crate->GetComponent<Collider2D>();
    // Gives the crate its static body without running a step, so that the body count taken below
    // includes it.
    physics.SyncTransforms();
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    int bodies = physics.Box2DWorld().GetBodyCount();

    auto* body = crate->AddComponent<Engine::Rigidbody2D>();
    Steps(10);
    EXPECT_EQ(box->AttachedRigidbody(), body);
    // One body went and one came. A static body left behind would make the count one higher and
    // leave a solid box where the crate started.
    EXPECT_EQ(physics.Box2DWorld().GetBodyCount(), bodies) << "the static stand-in gave way to the body";
    EXPECT_LT(crate->Transform().Position().y, 3) << "the crate now falls";

    Scene().Destroy(body);
    Steps(1);
    // Read only after the step that follows the removal, so that the ten steps below measure the
    // static crate alone.
    float whereItStopped = crate->Transform().Position().y;
    Steps(10);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    EXPECT_EQ(crate->Transform().Position().y, whereItStopped);
    EXPECT_EQ(physics.OverlapPoint({0, whereItStopped}), box) << "still solid on a static body";
}

}  // namespace
