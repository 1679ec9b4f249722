/*
 * Checks the position, rotation and scale that a scene object derives from its parent, in both
 * directions, and the basic Vector2 arithmetic. The fixture's wheel has an offset, a quarter turn
 * and an uneven scale, so a transform step left out or done in the wrong order changes the
 * numbers. The expected values are worked out by hand and compared with a small tolerance, because
 * rotation brings in float rounding.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

using Engine::SceneObject;
using Engine::Vector2;

namespace {

// A failure is reported at the lines in this helper, not at the caller, so the text in what is
// needed to tell which check failed.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

}  // namespace

// A wheel at (10, 5), turned 90 degrees and scaled (2, 3), with a tooth as its child.
class TransformTest : public CoreTest {
  protected:
    void SetUp() override {
        wheel = Scene().CreateObject("Wheel");
        // The wheel has no parent, so its world position and rotation are also its local ones.
        wheel->Transform().SetPosition({10, 5});
        wheel->Transform().SetRotation(90);
        wheel->Transform().SetLocalScale({2, 3});
        tooth = Scene().CreateObject("Tooth", wheel);
    }
    SceneObject* wheel = nullptr;
    SceneObject* tooth = nullptr;
};

TEST_F(TransformTest, ChildWorldPoseFollowsRotatedScaledParent) {
    tooth->Transform().SetLocalPosition({1, 1});
    tooth->Transform().SetLocalRotation(30);
    tooth->Transform().SetLocalScale({0.5f, 2});
    // (1, 1) scaled to (2, 3), turned a quarter to (-3, 2), moved to (7, 7).
    ExpectNear(tooth->Transform().Position(), {7, 7}, "position");
    // Angles add up along the chain, 90 + 30, while scales multiply per axis: 2 * 0.5 and 3 * 2.
    // The right axis is the cosine and sine of 120 degrees and stays at unit length despite the
    // scale.
    EXPECT_NEAR(tooth->Transform().Rotation(), 120, 1e-4f);
    ExpectNear(tooth->Transform().LossyScale(), {1, 6}, "scale");
    ExpectNear(tooth->Transform().Right(), {-0.5f, 0.8660254f}, "right axis");
}

TEST_F(TransformTest, PointConversionsRoundTripThroughTheChain) {
    tooth->Transform().SetLocalPosition({-2, 0.5f});
    tooth->Transform().SetLocalRotation(-45);
    const Vector2 points[] = {{0, 0}, {1, 0}, {0, 1}, {-3.5f, 2.25f}, {100, -40}};
    for (Vector2 local : points) {
        // The local origin, for example, becomes (-2, 0.5) in the wheel, (-4, 1.5) when scaled,
        // (-1.5, -4) when turned and (8.5, 1) when moved. The inverse has to undo these steps in
        // reverse order.
        Vector2 world = tooth->Transform().TransformPoint(local);
        ExpectNear(tooth->Transform().InverseTransformPoint(world), local, "round trip");
    }
    ExpectNear(tooth->Transform().TransformPoint({0, 0}), tooth->Transform().Position(),
               "origin is the position");
}

TEST_F(TransformTest, SettingWorldPoseOfAChildStoresTheMatchingLocalPose) {
    tooth->Transform().SetPosition({4, -6});
    tooth->Transform().SetRotation(10);
    ExpectNear(tooth->Transform().Position(), {4, -6}, "world position");
    // (4, -6) - (10, 5) = (-6, -11); turned back a quarter: (-11, 6); unscaled: (-5.5, 2).
    ExpectNear(tooth->Transform().LocalPosition(), {-5.5f, 2}, "local position");
    // 10 - 90 gives -80; the angle is expected with its sign, not wrapped to 280.
    EXPECT_NEAR(tooth->Transform().LocalRotation(), -80, 1e-4f);
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    SceneObject* shard = Scene().CreateObject("Shard");
    shard->Transform().SetPosition({3, 4});
    shard->Transform().SetRotation(15);
    shard->Transform().SetLocalScale({2, 6});

    // Keeping the world pose means a new local one: (3, 4) - (10, 5) is (-7, -1), turned back (-1,
    // 7), unscaled about (-0.5, 2.33).
    shard->SetParent(wheel, true);
    ExpectNear(shard->Transform().Position(), {3, 4}, "world position kept");
    EXPECT_NEAR(shard->Transform().Rotation(), 15, 1e-4f);
    ExpectNear(shard->Transform().LossyScale(), {2, 6}, "world scale kept");
    ExpectNear(shard->Transform().LocalScale(), {1, 2}, "local scale recomputed");

    SceneObject* other = Scene().CreateObject("Other");
    other->Transform().SetPosition({-1, -1});
    // Read before the parent changes, since this is the value that must survive. The new parent
    // has neither turn nor scale, so its position is simply added.
    Vector2 local = shard->Transform().LocalPosition();
    shard->SetParent(other, false);
    ExpectNear(shard->Transform().LocalPosition(), local, "local position kept");
    ExpectNear(shard->Transform().Position(), local + Vector2{-1, -1},
               "world position moved with the new parent");
}

TEST(Vector2Test, ArithmeticAndHelpers) {
    Vector2 a{3, 4};
    EXPECT_EQ(a + Vector2(1, 1), Vector2(4, 5));
    EXPECT_EQ(a - Vector2(1, 1), Vector2(2, 3));
    EXPECT_EQ(-a, Vector2(-3, -4));
    EXPECT_EQ(a * 2, Vector2(6, 8));
    EXPECT_EQ(a / 2, Vector2(1.5f, 2));
    EXPECT_FLOAT_EQ(a.Length(), 5);
    EXPECT_FLOAT_EQ(a.Normalized().Length(), 1);
    // A zero vector has no direction; it comes back unchanged instead of being divided by its zero
    // length.
    EXPECT_EQ(Vector2::Zero().Normalized(), Vector2::Zero());
    EXPECT_FLOAT_EQ(Vector2::Dot(a, {2, -1}), 2);
    EXPECT_FLOAT_EQ(Vector2::Distance(a, Vector2::Zero()), 5);
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 0.5f), Vector2(5, 10));
    // A factor above 1 is clamped, so the result stops at the end point instead of reaching (20,
    // 40).
    EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 2), Vector2(10, 20));
}
