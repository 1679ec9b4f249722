// A collider belongs to the nearest body up its parent chain, or to a static body of its own. The world
// looks that up again only after components come or go or objects change parent; these cases change
// the answer after the collider has settled for a few steps and check it follows at the next step.

#include <functional>
#include <ostream>

#include "PhysicsFixture.h"

using Engine::BodyType;
using Engine::Collider2D;
using Engine::SceneObject;

namespace {

struct AttachmentCase {
    const char* name;
    // Changes where the tooth (first a child of `holder`) belongs; `wheel` is a kinematic body nearby.
    std::function<void(SceneObject& holder, SceneObject& tooth, SceneObject& wheel)> change;
    // Whether the tooth then belongs to a body (the holder's or the wheel's) instead of its own.
    const char* expectedBody;
    // The holder has a body from the start: the tooth has settled on its parent's body, as a wheel's do.
    bool holderHasBody;
};

void PrintTo(const AttachmentCase& attachmentCase, std::ostream* out) {
    *out << attachmentCase.name;
}

class ColliderAttachment : public PhysicsFixture, public ::testing::WithParamInterface<AttachmentCase> {};

TEST_P(ColliderAttachment, FollowsTheBodyItBelongsToAfterAChange) {
    SceneObject* holder = Object("Holder", {0, 0});
    if (GetParam().holderHasBody) {
        holder->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    }
    SceneObject* tooth = Object("Tooth", {1, 0}, holder);
    auto* collider = tooth->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize({0.4f, 0.4f});
    SceneObject* wheel = Object("Wheel", {5, 0});
    wheel->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    Steps(3);
    if (GetParam().holderHasBody) {
        ASSERT_EQ(collider->AttachedRigidbody(), &Body(holder));
    } else {
        ASSERT_EQ(collider->AttachedRigidbody(), nullptr) << "a plain holder gives the tooth a static body";
    }

    GetParam().change(*holder, *tooth, *wheel);
    Steps(1);

    std::string expected = GetParam().expectedBody;
    Engine::Rigidbody2D* attached = collider->AttachedRigidbody();
    if (expected.empty()) {
        EXPECT_EQ(attached, nullptr);
    } else {
        ASSERT_NE(attached, nullptr);
        EXPECT_EQ(attached->GameObject().Name(), expected);
        // The owning body turns a quarter about its centre; the tooth must swing with it.
        Engine::Vector2 centre = attached->GameObject().Transform().Position();
        Engine::Vector2 before = tooth->Transform().Position();
        Engine::Vector2 arm{before.x - centre.x, before.y - centre.y};
        attached->MoveRotation(90);
        Steps(1);
        EXPECT_EQ(physics.OverlapPoint({centre.x - arm.y, centre.y + arm.x}), collider);
    }
    Steps(1);
    EXPECT_EQ(physics.OverlapPoint(tooth->Transform().Position()), collider)
        << "the shape stands where its object is";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColliderAttachment,
    ::testing::Values(
        AttachmentCase{"BodyAddedToTheHolder",
                       [](SceneObject& holder, SceneObject&, SceneObject&) {
                           holder.AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
                       },
                       "Holder", false},
        AttachmentCase{"MovedUnderTheWheel",
                       [](SceneObject&, SceneObject& tooth, SceneObject& wheel) { tooth.SetParent(&wheel); },
                       "Wheel", false},
        AttachmentCase{"MovedUnderTheWheelThenBackOut",
                       [](SceneObject& holder, SceneObject& tooth, SceneObject& wheel) {
                           tooth.SetParent(&wheel);
                           tooth.SetParent(&holder);
                       },
                       "", false},
        AttachmentCase{"BodyAddedThenTheToothLeavesForTheTop",
                       [](SceneObject& holder, SceneObject& tooth, SceneObject&) {
                           holder.AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
                           tooth.SetParent(nullptr);
                       },
                       "", false},
        AttachmentCase{"OnTheHoldersBodyThenABodyAddedToTheTooth",
                       [](SceneObject&, SceneObject& tooth, SceneObject&) {
                           tooth.AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
                       },
                       "Tooth", true},
        AttachmentCase{"OnTheHoldersBodyThenMovedUnderTheWheel",
                       [](SceneObject&, SceneObject& tooth, SceneObject& wheel) { tooth.SetParent(&wheel); },
                       "Wheel", true},
        // Pooled ore changes parent every few steps; a tooth settled on its holder's body stays on it.
        AttachmentCase{"OnTheHoldersBodyWhileAnotherObjectChangesParent",
                       [](SceneObject&, SceneObject&, SceneObject& wheel) {
                           SceneObject* shard = wheel.GetScene().CreateObject("Shard");
                           shard->SetParent(&wheel);
                           shard->SetParent(nullptr);
                       },
                       "Holder", true},
        AttachmentCase{"OnTheHoldersBodyThenTheToothLeavesForTheTop",
                       [](SceneObject&, SceneObject& tooth, SceneObject&) { tooth.SetParent(nullptr); }, "",
                       true}),
    [](const ::testing::TestParamInfo<AttachmentCase>& info) { return std::string(info.param.name); });

using ColliderAttachmentLoss = PhysicsFixture;

TEST_F(ColliderAttachmentLoss, AToothWhoseHolderLosesItsBodyStandsOnItsOwn) {
    SceneObject* holder = Object("Holder", {0, 0});
    holder->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    SceneObject* tooth = Object("Tooth", {1, 0}, holder);
    auto* collider = tooth->AddComponent<Engine::BoxCollider2D>();
    collider->SetSize({0.4f, 0.4f});
    Steps(3);
    ASSERT_EQ(collider->AttachedRigidbody(), &Body(holder));

    Scene().Destroy(&Body(holder));
    Steps(2);

    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    EXPECT_EQ(physics.OverlapPoint({1, 0}), collider);
}

}  // namespace
