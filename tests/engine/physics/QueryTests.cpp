/*
 * Checks that circle casts, circle overlaps and point lookups find the right colliders, and that
 * colliders taken out of play vanish from queries as well as from collisions. The query tests
 * share a small fixed scene and mostly compare sets of object names, while the switch tests build
 * a platform, turn it off in one of several ways, drop a ball through it and turn it back on.
 * Several checks query straight after a change with no step in between, so the queries must take
 * in pending changes by themselves.
 */
#include <algorithm>
#include <set>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"

using Engine::BodyType;
using Engine::Collider2D;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Turns a result into a set of names, so comparisons ignore the order of the colliders and a name
// found twice counts once. Tests that care about order look at the hits directly.
std::set<std::string> Names(const std::vector<Collider2D*>& colliders) {
    std::set<std::string> names;
    for (Collider2D* collider : colliders) {
        names.insert(collider->GameObject().Name());
    }
    return names;
}

std::set<std::string> Names(const std::vector<Engine::CastHit2D>& hits) {
    std::set<std::string> names;
    for (const Engine::CastHit2D& hit : hits) {
        names.insert(hit.collider->GameObject().Name());
    }
    return names;
}

// Three pieces of scenery of each collider kind, a chest among them.
class Queries : public PhysicsFixture {
  protected:
    SceneObject* chest = nullptr;
    SceneObject* crate = nullptr;
    SceneObject* wedge = nullptr;

    // The chest is a circle of radius 0.5 at the origin, the crate spans x from 1.5 to 2.5 and y
    // from -0.5 to 0.5, and the wedge has its corners at (-1, 3), (1, 3) and (0, 4). The expected
    // results below are worked out from these numbers, so moving a piece means working them out
    // again.
    Queries() {
        chest = Ball("Chest", {0, 0}, 0.5f, BodyType::Kinematic);
        chest->SetTag("chest");
        crate = StaticBox("Crate", {2, 0}, {1, 1});
        wedge = Object("Wedge", {0, 3});
        wedge->AddComponent<Engine::PolygonCollider2D>()->SetPoints({{-1, 0}, {1, 0}, {0, 1}});
    }
};

struct OverlapCase {
    // Becomes part of the test's name, so it has to be unique in the list and made of letters and
    // digits.
    const char* name;
    Vector2 center;
    float radius;
    std::set<std::string> expected;
};

class CircleOverlap : public Queries, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(CircleOverlap, ZeroDirectionCastFindsWhatTheCircleOverlaps) {
    const OverlapCase& param = GetParam();
    // With no direction the distance of 2 must have no effect: the circle stays where it is, and
    // what it overlaps is reported at distance 0.
    std::vector<Engine::CastHit2D> hits = physics.CircleCast(param.center, param.radius, Vector2::Zero(), 2);
    EXPECT_EQ(Names(hits), param.expected);
    for (const Engine::CastHit2D& hit : hits) {
        EXPECT_EQ(hit.distance, 0);
    }
    EXPECT_EQ(Names(physics.CircleCast(param.center, param.radius, {1, 0}, 0)), param.expected)
        << "zero distance is an overlap test too";
    // The third way to ask the same question; all three must agree for every case.
    EXPECT_EQ(Names(physics.OverlapCircle(param.center, param.radius)), param.expected);
}

// The middle cases are close calls. At x = 1 both chest and crate are 0.5 away, within the radius
// of 0.6. The point (0.9, 3.9) lies inside the wedge's bounding box but about 0.57 from its slope,
// beyond the radius of 0.3, so a test of bounding boxes alone would wrongly report it.
INSTANTIATE_TEST_SUITE_P(
    Circles, CircleOverlap,
    ::testing::Values(OverlapCase{"TapOnTheChest", {0.2f, 0.1f}, 0.3f, {"Chest"}},
                      OverlapCase{"TapBetweenChestAndCrate", {1.0f, 0}, 0.6f, {"Chest", "Crate"}},
                      OverlapCase{"TapNearTheWedgeTip", {0, 4.2f}, 0.3f, {"Wedge"}},
                      OverlapCase{"TapJustOutsideTheWedgeSlope", {0.9f, 0.9f + 3}, 0.3f, {}},
                      OverlapCase{"TapOnEmptySky", {-5, 5}, 0.3f, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, SweptCastListsHitsNearestFirstWithWhereTheyAreMet) {
    // From the left along +x, a circle of radius 0.25 meets the chest (edge at x = -0.5), then the crate
    // (edge at x = 1.5).
    std::vector<Engine::CastHit2D> hits = physics.CircleCast({-3, 0}, 0.25f, {2, 0}, 10);

    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GameObject().Name(), "Chest");
    // The circle's centre stops at -0.5 - 0.25 = -0.75, which is 2.25 from the start at -3. The
    // direction given has length 2, so this also shows that distances are in world units whatever
    // the length of the direction.
    EXPECT_NEAR(hits[0].distance, 2.25f, 0.02f);
    // The share of the full cast: 2.25 / 10.
    EXPECT_NEAR(hits[0].fraction, 0.225f, 0.002f);
    EXPECT_NEAR(hits[0].point.x, -0.5f, 0.02f);
    // The normal points back at the incoming circle, against the cast.
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
    EXPECT_EQ(hits[1].collider->GameObject().Name(), "Crate");
    // The crate's edge at 1.5 stops the centre at 1.25, which is 4.25 from the start.
    EXPECT_NEAR(hits[1].distance, 4.25f, 0.02f);
}

TEST_F(Queries, SweptCastStopsAtItsDistance) {
    // The chest is met after 2.25 and the crate after 4.25, so a cast of 3 reaches only the first
    // and a cast of 2 reaches neither.
    EXPECT_EQ(Names(physics.CircleCast({-3, 0}, 0.25f, {1, 0}, 3)), std::set<std::string>{"Chest"});
    EXPECT_TRUE(physics.CircleCast({-3, 0}, 0.25f, {1, 0}, 2).empty());
}

TEST_F(Queries, LayerMaskLeavesOtherCategoriesOut) {
    constexpr std::uint16_t chests = 0x0004;
    chest->GetComponent<Engine::CircleCollider2D>()->SetCollisionFilter(chests, Collider2D::AllLayers);
    // This circle overlaps both chest and crate, so whatever is missing from a result was left out
    // by the mask and not by the geometry.
    EXPECT_EQ(Names(physics.OverlapCircle({1, 0}, 0.6f, chests)), std::set<std::string>{"Chest"});
    // The cast is needed because ~ turns the 16-bit mask into an int.
    EXPECT_EQ(Names(physics.OverlapCircle({1, 0}, 0.6f, static_cast<std::uint16_t>(~chests))),
              std::set<std::string>{"Crate"});
}

TEST_F(Queries, OverlapPointFindsTheColliderUnderIt) {
    EXPECT_EQ(physics.OverlapPoint({2.4f, -0.4f}), crate->GetComponent<Collider2D>());
    EXPECT_EQ(physics.OverlapPoint({0, 3.5f}), wedge->GetComponent<Collider2D>());
    // Inside the wedge's bounding box but outside its slope: 0.8 across and 0.8 up add up to 1.6,
    // and the slope allows 1.
    EXPECT_EQ(physics.OverlapPoint({0.8f, 3.8f}), nullptr);
    EXPECT_TRUE(crate->GetComponent<Collider2D>()->OverlapPoint({1.6f, 0.4f}));
    // The crate's left edge is at x = 1.5, so 1.6 is inside and 1.4 is not.
    EXPECT_FALSE(crate->GetComponent<Collider2D>()->OverlapPoint({1.4f, 0.4f}));
}

TEST_F(Queries, QueriesSeeTransformsMovedSinceTheLastStep) {
    // No step runs after the moves. The crate has a collider without a Rigidbody2D and the chest
    // has a kinematic one, so both kinds of object are covered.
    crate->Transform().SetPosition({10, 10});
    chest->Transform().SetPosition({-10, 10});
    EXPECT_EQ(physics.OverlapPoint({10, 10}), crate->GetComponent<Collider2D>());
    EXPECT_EQ(physics.OverlapPoint({-10, 10}), chest->GetComponent<Collider2D>());
    // The old place must be empty as well; a collider found in both places would pass the two
    // checks above.
    EXPECT_EQ(physics.OverlapPoint({2, 0}), nullptr);
}

// Each way of taking a collider out of play, and back.
struct SwitchCase {
    const char* name;
    // Plain function pointers are enough because the lambdas in the list capture nothing.
    void (*turnOff)(SceneObject& object);
    void (*turnOn)(SceneObject& object);
};

class InactiveColliders : public PhysicsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(InactiveColliders, NeitherCollideNorShowInQueriesUntilBack) {
    const SwitchCase& param = GetParam();
    SceneObject* platform = Object("Platform", {0, 0});
    platform->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    platform->AddComponent<Engine::BoxCollider2D>()->SetSize({4, 1});
    SceneObject* ball = Ball("Ball", {0, 2});
    auto* log = ball->AddComponent<ContactLog>();

    // Turned off before the first step, so the ball never has a chance to touch the platform and
    // its log must stay empty.
    param.turnOff(*platform);
    Steps(40);

    EXPECT_TRUE(physics.OverlapCircle({0, 0}, 0.1f).empty());
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(physics.CircleCast({-5, 0}, 0.1f, {1, 0}, 10).empty());
    EXPECT_LT(ball->Transform().Position().y, -1) << "the ball fell through";
    EXPECT_EQ(log->Collisions(), 0);

    param.turnOn(*platform);
    // Asked before another step runs, so turning the collider back on must show in queries at
    // once.
    EXPECT_EQ(Names(physics.OverlapCircle({0, 0}, 0.1f)), std::set<std::string>{"Platform"});
    ball->Transform().SetPosition({0, 2});
    Steps(40);
    // The platform's top is at y = 0.5 and the ball's radius is 0.5, so it rests at y = 1. The
    // single collision in the log is this landing.
    EXPECT_NEAR(ball->Transform().Position().y, 1, 0.02f);
    EXPECT_EQ(log->Collisions(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, InactiveColliders,
    ::testing::Values(SwitchCase{"ObjectDeactivated", [](SceneObject& o) { o.SetActive(false); },
                                 [](SceneObject& o) { o.SetActive(true); }},
                      SwitchCase{"ColliderDisabled",
                                 [](SceneObject& o) { o.GetComponent<Collider2D>()->SetEnabled(false); },
                                 [](SceneObject& o) { o.GetComponent<Collider2D>()->SetEnabled(true); }},
                      SwitchCase{
                          "BodyNotSimulated",
                          [](SceneObject& o) { o.GetComponent<Engine::Rigidbody2D>()->SetSimulated(false); },
                          [](SceneObject& o) { o.GetComponent<Engine::Rigidbody2D>()->SetSimulated(true); }},
                      SwitchCase{"ColliderDisabledWhileObjectInactive",
                                 [](SceneObject& o) {
                                     // The collider is disabled while its object is already
                                     // inactive. Activating the object again must not bring it
                                     // back, as its own switch is still off.
                                     o.SetActive(false);
                                     o.GetComponent<Collider2D>()->SetEnabled(false);
                                     o.SetActive(true);
                                 },
                                 [](SceneObject& o) { o.GetComponent<Collider2D>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, InactiveChildColliderLeavesItsCompoundBody) {
    SceneObject* wheel = Object("Wheel", {0, 0});
    wheel->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    wheel->AddComponent<Engine::CircleCollider2D>()->SetRadius(1);
    // The tooth spans y from 1.2 to 1.8, clear of the wheel's rim at 1. The point at 1.6 can
    // therefore belong only to the tooth, and the one at 0.5 only to the wheel.
    SceneObject* tooth = Object("Tooth", {0, 1.5f}, wheel);
    tooth->AddComponent<Engine::BoxCollider2D>()->SetSize({0.3f, 0.6f});
    ASSERT_EQ(physics.OverlapPoint({0, 1.6f}), tooth->GetComponent<Collider2D>());

    tooth->SetActive(false);

    EXPECT_EQ(physics.OverlapPoint({0, 1.6f}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({0, 0.5f}), wheel->GetComponent<Collider2D>()) << "the wheel itself stays";
}

}  // namespace
