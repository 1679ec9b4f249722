// Before each step the physics brings Box2D up to date only where a transform changed since it last
// looked (bodies asleep on the line or parked in the pool cost nothing). These cases change something
// above or below a collider that has been synced for a while, through every kind of change there is,
// and check that the shape is where the transforms now say.

#include <functional>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"

using Engine::BodyType;
using Engine::Collider2D;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// One row of the table below. The test calls build once in its own scene, and build must fill
// change, since calling an empty std::function throws. Both points are in world space, and they
// must exclude each other: before lies outside the changed shape just as after lies outside the
// first one, because the test checks both directions.
struct SyncCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and use only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Builds the scene, returns the collider to look for and the change to make after it settled.
    std::function<Collider2D*(PhysicsFixture& fixture, std::function<void()>& change)> build;
    // A point inside the shape before the change, and one inside it after (outside it before).
    Vector2 before;
    Vector2 after;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SyncCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const SyncCase& syncCase, std::ostream* out) {
    *out << syncCase.name;
}

// Joins the physics scene with the table's parameter. SyncCase is declared earlier and knows only
// PhysicsFixture, so each builder casts its argument down to this class to reach Object. The cast
// holds because the test body passes itself, and that is a TransformSync.
class TransformSync : public PhysicsFixture, public ::testing::WithParamInterface<SyncCase> {
  public:
    // Exposed for the case builders.
    using PhysicsFixture::Object;
};

// A kinematic ball of radius 0.3 that stays where it is put.
Collider2D* StillBall(TransformSync& fixture, SceneObject* parent, Vector2 position) {
    // A null parent makes a root object. Each parent handed in below sits at the origin, unturned
    // and unscaled, when the ball is made, so position means the same point in local and in world
    // space.
    SceneObject* ball = fixture.Object("Ball", position, parent);
    // Gravity and contacts do not push a kinematic body, so after the change only the transform
    // sync can explain a shape found somewhere else.
    ball->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    auto* circle = ball->AddComponent<Engine::CircleCollider2D>();
    // The radius decides which points can tell the cases apart: a ball at x = 1 covers 0.7 to 1.3,
    // and scaled by three around x = 3 it covers 2.1 to 3.9.
    circle->SetRadius(0.3f);
    return circle;
}

// Runs one row: build the scene, let it settle, prove where the shape is, apply the change, step
// once and look again. No query follows the change without a step between, because the sync
// happens at the start of a step.
TEST_P(TransformSync, AShapeFollowsAChangeAnywhereAboveOrBelowIt) {
    std::function<void()> change;
    Collider2D* collider = GetParam().build(static_cast<TransformSync&>(*this), change);
    // Several steps let the sync see the scene unchanged, so the change meets a collider that is
    // already up to date and not one still being set up.
    Steps(3);
    // These two are assertions and stop the test, because a shape that starts in the wrong place
    // would make the checks after the change meaningless.
    ASSERT_EQ(physics.OverlapPoint(GetParam().before), collider);
    ASSERT_NE(physics.OverlapPoint(GetParam().after), collider);

    change();
    // A single step has to be enough: a change picked up one step late fails here.
    Steps(1);
    EXPECT_EQ(physics.OverlapPoint(GetParam().after), collider);
    // The old place must be empty too, which catches a shape left behind or one that merely grew
    // over both points.
    EXPECT_NE(physics.OverlapPoint(GetParam().before), collider);
}

// The rows are built when the tests are registered, before a fixture exists, so the builders
// capture nothing and get the scene as an argument. The change lambdas run after their builder has
// returned, so they capture object pointers by value; capturing those locals by reference would
// leave them dangling.
INSTANTIATE_TEST_SUITE_P(Changes, TransformSync,
                         ::testing::
                             Values(
                                 SyncCase{"BodysParentMoved",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* pool = fixture.Object("Pool", {0, 0});
                                              Collider2D* ball = StillBall(fixture, pool, {1, 0});
                                              // The ball's own transform is not touched. Its local
                                              // (1, 0) under a pool at (0, 3) gives (1, 3) in the
                                              // world.
                                              change = [pool] { pool->Transform().SetPosition({0, 3}); };
                                              return ball;
                                          },
                                          {1, 0},
                                          {1, 3}},
                                 SyncCase{"BodysGrandparentTurned",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* machine = fixture.Object("Machine", {0, 0});
                                              SceneObject* pool = fixture.Object("Pool", {0, 0}, machine);
                                              Collider2D* ball = StillBall(fixture, pool, {2, 0});
                                              change = [machine] {
                                                  // The change sits two levels above the body, with
                                                  // the untouched pool between. A quarter turn about
                                                  // the origin carries (2, 0) to (0, 2), so the
                                                  // position must follow a rotation as well as a move.
                                                  machine->Transform().SetLocalRotation(90);
                                              };
                                              return ball;
                                          },
                                          {2, 0},
                                          {0, 2}},
                                 SyncCase{"BodyGivenAnotherParentKeepingItsLocalPose",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* home = fixture.Object("Home", {0, 0});
                                              SceneObject* away = fixture.Object("Away", {4, 0});
                                              Collider2D* ball = StillBall(fixture, home, {1, 0});
                                              SceneObject* object = &ball->GameObject();
                                              // With false the local position (1, 0) is kept, so
                                              // the world position jumps from 0 + 1 to 4 + 1 = 5.
                                              // No position is set on anything here; the new
                                              // parent alone moves the ball.
                                              change = [object, away] { object->SetParent(away, false); };
                                              return ball;
                                          },
                                          {1, 0},
                                          {5, 0}},
                                 SyncCase{"ChildColliderMovedOnItsBody",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* wheel = fixture.Object("Wheel", {0, 0});
                                              // The body is on the wheel and the collider on its
                                              // child, which has no body of its own. The change
                                              // leaves the wheel where it is, so comparing the
                                              // body's transform alone would miss it.
                                              wheel->AddComponent<Engine::Rigidbody2D>()->SetType(
                                                  BodyType::Kinematic);
                                              SceneObject* tooth = fixture.Object("Tooth", {1, 0}, wheel);
                                              auto* box = tooth->AddComponent<Engine::BoxCollider2D>();
                                              // Half the side is 0.2, so the box covers x from 0.8
                                              // to 1.2 at first and from -1.2 to -0.8 after the
                                              // move, well clear of each other.
                                              box->SetSize({0.4f, 0.4f});
                                              change = [tooth] {
                                                  tooth->Transform().SetLocalPosition({-1, 0});
                                              };
                                              return box;
                                          },
                                          {1, 0},
                                          {-1, 0}},
                                 SyncCase{"BodysParentScaled",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* holder = fixture.Object("Holder", {0, 0});
                                              Collider2D* ball = StillBall(fixture, holder, {1, 0});
                                              change = [holder] {
                                                  // The centre goes from 1 to 3 and the radius from
                                                  // 0.3 to 0.9. The point 3.7 is inside only if both
                                                  // are scaled: with the old radius the ball would end
                                                  // at 3.3.
                                                  holder->Transform().SetLocalScale({3, 3});
                                              };
                                              return ball;
                                          },
                                          // Three times as far out and three times as wide.
                                          {1, 0},
                                          {3.7f, 0}},
                                 SyncCase{"BodyItselfScaled",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* holder = fixture.Object("Holder", {0, 0});
                                              Collider2D* ball = StillBall(fixture, holder, {0, 0});
                                              // The object stays at the origin, and only the
                                              // offset puts the circle at x = 1. Scaling the
                                              // object therefore leaves its position as it was,
                                              // and the shape still has to move to x = 3.
                                              ball->SetOffset({1, 0});
                                              SceneObject* object = &ball->GameObject();
                                              change = [object] {
                                                  object->Transform().SetLocalScale({3, 3});
                                              };
                                              return ball;
                                          },
                                          // The offset grows with the scale.
                                          {1, 0},
                                          {3, 0}},
                                 SyncCase{"BodysGrandparentScaled",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* machine = fixture.Object("Machine", {0, 0});
                                              SceneObject* pool = fixture.Object("Pool", {0, 0}, machine);
                                              Collider2D* ball = StillBall(fixture, pool, {1, 0});
                                              change = [machine] {
                                                  // The same numbers as with a scaled parent, but the
                                                  // scale has to come through the pool, whose own
                                                  // local scale stays at one.
                                                  machine->Transform().SetLocalScale({3, 3});
                                              };
                                              return ball;
                                          },
                                          {1, 0},
                                          {3.7f, 0}},
                                 SyncCase{
                                     "BodyGivenAScaledParent",
                                     [](PhysicsFixture& f, std::function<void()>& change) {
                                         auto& fixture = static_cast<TransformSync&>(f);
                                         SceneObject* home = fixture.Object("Home", {0, 0});
                                         SceneObject* away = fixture.Object("Away", {0, 0});
                                         // Scaled while the scene is built, so this transform is
                                         // long settled when the change comes. What is tested is
                                         // the body coming under a scale, not a scale being set.
                                         away->Transform().SetLocalScale({3, 3});
                                         Collider2D* ball = StillBall(fixture, home, {1, 0});
                                         SceneObject* object = &ball->GameObject();
                                         // The kept local (1, 0) becomes (3, 0) under the scaled
                                         // parent, and the radius 0.9. Both parents stand at the
                                         // origin, so the difference comes from the scale alone.
                                         change = [object, away] { object->SetParent(away, false); };
                                         return ball;
                                     },
                                     {1, 0},
                                     {3.7f, 0}},
                                 SyncCase{"BodysParentGivenAScaledParent",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* pool = fixture.Object("Pool", {0, 0});
                                              SceneObject* machine = fixture.Object("Machine", {0, 0});
                                              machine->Transform().SetLocalScale({3, 3});
                                              Collider2D* ball = StillBall(fixture, pool, {1, 0});
                                              // The ball keeps its direct parent and its local
                                              // pose; the link that changes is one level higher. A
                                              // check that compared only the body's own parent
                                              // would not notice it.
                                              change = [pool, machine] { pool->SetParent(machine, false); };
                                              return ball;
                                          },
                                          {1, 0},
                                          {3.7f, 0}},
                                 SyncCase{"RootBodyMoved",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              // No parent at all, so this is the plain case where
                                              // the body's own transform is the one that changes.
                                              Collider2D* ball = StillBall(fixture, nullptr, {1, 0});
                                              SceneObject* object = &ball->GameObject();
                                              change = [object] { object->Transform().SetPosition({1, 3}); };
                                              return ball;
                                          },
                                          {1, 0},
                                          {1, 3}},
                                 SyncCase{"RootBodyPutUnderAParentThatMovesLater",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              Collider2D* ball = StillBall(fixture, nullptr, {1, 0});
                                              SceneObject* holder = fixture.Object("Holder", {0, 0});
                                              // Made at the root, then put under a parent where it stands.
                                              ball->GameObject().SetParent(holder, true);
                                              // The ball stands at (1, 0) under a holder at the
                                              // origin, and moving the holder lifts it to (1, 3).
                                              // The link to the holder came after the body was
                                              // added, so a sync that remembered the ball as a
                                              // root would miss this move.
                                              change = [holder] { holder->Transform().SetPosition({0, 3}); };
                                              return ball;
                                          },
                                          {1, 0},
                                          {1, 3}},
                                 SyncCase{"StaticCollidersParentMoved",
                                          [](PhysicsFixture& f, std::function<void()>& change) {
                                              auto& fixture = static_cast<TransformSync&>(f);
                                              SceneObject* frame = fixture.Object("Frame", {0, 0});
                                              // Neither the post nor the frame has a Rigidbody2D,
                                              // so the collider is static and there is no moving
                                              // body whose transform could lead the sync to it.
                                              SceneObject* post = fixture.Object("Post", {0, 1}, frame);
                                              auto* box = post->AddComponent<Engine::BoxCollider2D>();
                                              box->SetSize({0.4f, 0.4f});
                                              // The post keeps its local (0, 1), so the box ends
                                              // up around (2, 1), far outside the 0.2 it reaches
                                              // to each side of its first place.
                                              change = [frame] { frame->Transform().SetPosition({2, 0}); };
                                              return box;
                                          },
                                          {0, 1},
                                          {2, 1}}),
                         [](const ::testing::TestParamInfo<SyncCase>& info) {
                             // Puts the row's name in place of the running index GoogleTest would
                             // use, so a failure or a filter names the kind of change.
                             return std::string(info.param.name);
                         });

}  // namespace
