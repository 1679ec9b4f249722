/*
 * Plays short scenes in a real physics world and checks which contact events reach the components
 * of the objects involved. A test builds its objects with the fixture's builders, adds a
 * ContactLog to record events or a ContactReaction to act on them, runs frames with Steps and then
 * looks at what was heard. Listeners go on before the frames run, since a log holds only what was
 * delivered to it. The expected heights follow from the builders: Floor has its top at y = 0 and a
 * Ball has radius 0.5 unless told otherwise, so a ball at rest has its centre at y = 0.5.
 */
#include <functional>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider2D.h"

using Engine::BodyType;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Runs a reaction to contacts, the way ore breaks or pools itself on touching a tooth.
class ContactReaction : public Engine::Component {
  public:
    // Must be set before the first contact arrives: calling an empty std::function throws
    // std::bad_function_call.
    std::function<void(SceneObject& self, SceneObject& other)> onContact;

  protected:
    // Hands over the component's own object as well, so a reaction can destroy or change it
    // without capturing it.
    void OnCollisionEnter(SceneObject& other) override { onContact(GameObject(), other); }
};

using ContactEvents = PhysicsFixture;

TEST_F(ContactEvents, LandingIsReportedOnceToBothSidesAfterTheStep) {
    SceneObject* floor = Floor("Floor");
    auto* floorLog = floor->AddComponent<ContactLog>();
    SceneObject* ball = Ball("Ball", {0, 3});
    auto* ballLog = ball->AddComponent<ContactLog>();

    // 120 frames of 0.02 s are 2.4 s, enough to fall from y = 3 and then lie on the floor for many
    // steps, which is what would expose a touch reported again per step.
    Steps(120);

    ASSERT_EQ(ballLog->Collisions(), 1) << "resting on the floor is one touch, not one per step";
    ASSERT_EQ(floorLog->Collisions(), 1);
    EXPECT_EQ(ballLog->Triggers(), 0);
    const ContactLog::Entry& landing = ballLog->entries[0];
    EXPECT_EQ(landing.otherTag, "Floor");
    EXPECT_EQ(floorLog->entries[0].otherName, "Ball");
    EXPECT_FALSE(landing.worldLocked) << "events come after the step, when the world may be changed";
    // At rest the centre is at y = 0.5, so 0.6 leaves a margin of 0.1. The position was copied
    // inside the handler, so it shows what a handler sees and not where the ball ended up.
    EXPECT_LT(landing.ownPosition.y, 0.6f) << "the transform already shows the pose after the step";
}

TEST_F(ContactEvents, EachNewTouchIsReportedAgain) {
    Floor();
    SceneObject* ball = Ball("Ball", {0, 2});
    auto* log = ball->AddComponent<ContactLog>();
    Steps(60);
    ASSERT_EQ(log->Collisions(), 1);

    // Lifting the ball off the floor ends the first touch, so the second landing has to count as a
    // new one and bring the log from 1 to 2.
    ball->Transform().SetPosition({0, 2});
    Steps(60);

    EXPECT_EQ(log->Collisions(), 2);
}

TEST_F(ContactEvents, TriggerZoneReportsEntryAndLetsTheBodyThrough) {
    SceneObject* zone = StaticBox("Zone", {0, 0}, {4, 1}, "CollectZone");
    // The zone covers y from -0.5 to 0.5. As a trigger it reports the shard through OnTriggerEnter
    // on both sides and leaves the collision count at 0.
    zone->GetComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    SceneObject* shard = Ball("Shard", {0, 2}, 0.25f);
    auto* shardLog = shard->AddComponent<ContactLog>();

    Steps(60);

    ASSERT_EQ(shardLog->Triggers(), 1);
    EXPECT_EQ(shardLog->Collisions(), 0);
    EXPECT_EQ(shardLog->entries[0].otherTag, "CollectZone");
    EXPECT_EQ(zoneLog->Triggers(), 1);
    EXPECT_LT(shard->Transform().Position().y, -2) << "a trigger does not stop the body";
}

TEST_F(ContactEvents, EventOfAnObjectDeactivatedByAnEarlierHandlerIsSkipped) {
    SceneObject* floor = Floor();
    // Same height and same radius on a level floor: both balls have 0.5 to fall, which is what
    // makes them land in one step and puts both contacts in the same delivery.
    SceneObject* left = Ball("Left", {-2, 1});
    SceneObject* right = Ball("Right", {2, 1});
    auto* leftLog = left->AddComponent<ContactLog>();
    auto* rightLog = right->AddComponent<ContactLog>();
    // Both land in the same step; whichever contact the floor hears first pools the other ball.
    std::vector<SceneObject*> heard;
    auto* reaction = floor->AddComponent<ContactReaction>();
    reaction->onContact = [&](SceneObject&, SceneObject& other) {
        heard.push_back(&other);
        (&other == left ? right : left)->SetActive(false);
    };

    Steps(60);

    // One entry means that the floor, too, was spared the event of the pooled ball, not just the
    // ball itself. The order of the two contacts is left open, so the survivor is worked out from
    // what was heard.
    ASSERT_EQ(heard.size(), 1u);
    SceneObject* survivor = heard[0];
    ContactLog* survivorLog = survivor == left ? leftLog : rightLog;
    ContactLog* pooledLog = survivor == left ? rightLog : leftLog;
    EXPECT_EQ(survivorLog->Collisions(), 1);
    EXPECT_EQ(pooledLog->Collisions(), 0);
}

TEST_F(ContactEvents, ObjectDestroyedInItsOwnHandlerIsSafeAndHearsNoMore) {
    Floor();
    SceneObject* lump = Ball("Lump", {0, 1});
    int breaks = 0;
    int heardAfterBreaking = 0;
    // Two reactions sit on the same object. The first destroys it during delivery, and the second,
    // added later, is there to show that delivery to this object stops at that point.
    lump->AddComponent<ContactReaction>()->onContact = [&](SceneObject& self, SceneObject&) {
        ++breaks;
        Scene().Destroy(&self);
    };
    lump->AddComponent<ContactReaction>()->onContact = [&](SceneObject&, SceneObject&) {
        ++heardAfterBreaking;
    };
    Engine::Handle<SceneObject> lumpHandle(lump);
    // The count below is compared with one taken after the lump is gone, so the lump's body has to
    // be in the world already when this baseline is read.
    physics.SyncTransforms();
    int bodiesBefore = physics.Box2DWorld().GetBodyCount();

    Steps(60);

    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(heardAfterBreaking, 0)
        << "the object's later components hear nothing once it is on its way out";
    EXPECT_FALSE(lumpHandle) << "destroyed at the end of the frame";
    EXPECT_EQ(physics.Box2DWorld().GetBodyCount(), bodiesBefore - 1) << "its body went with it";
}

TEST_F(ContactEvents, CompoundToothReportsItsOwnTagAndItsWheelHearsToo) {
    SceneObject* wheel = Object("Wheel", {0, 0});
    wheel->AddComponent<Engine::Rigidbody2D>()->SetType(BodyType::Kinematic);
    auto* wheelLog = wheel->AddComponent<ContactLog>();
    // The tooth has no Rigidbody2D, so its box becomes part of the wheel's body. It spans y from
    // 1.12 to 1.72, right in the path of the lump falling from y = 3.
    SceneObject* tooth = Object("Tooth", {0, 1.42f}, wheel);
    tooth->SetTag("Tooth");
    tooth->AddComponent<Engine::BoxCollider2D>()->SetSize({0.3f, 0.6f});
    SceneObject* lump = Ball("Lump", {0, 3}, 0.3f);
    auto* lumpLog = lump->AddComponent<ContactLog>();

    Steps(60);

    ASSERT_EQ(lumpLog->Collisions(), 1);
    // The other side is named after the object that holds the collider, not the one that holds the
    // body; the wheel, which owns the body, still hears the touch itself.
    EXPECT_EQ(lumpLog->entries[0].otherTag, "Tooth");
    ASSERT_EQ(wheelLog->Collisions(), 1);
    EXPECT_EQ(wheelLog->entries[0].otherName, "Lump");
}

TEST_F(ContactEvents, SplitPolygonTouchingWithTwoPiecesIsOneTouch) {
    // A flat floor outline with more points than one Box2D polygon holds; it is cut into two pieces
    // that meet at x = 0, right under the ball.
    SceneObject* floor = Object("Floor", {0, 0});
    auto* outline = floor->AddComponent<Engine::PolygonCollider2D>();
    outline->SetPoints(
        {{-5, -1}, {5, -1}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {-1, 0}, {-2, 0}, {-5, 0}});
    SceneObject* ball = Ball("Ball", {0, 1});
    auto* log = ball->AddComponent<ContactLog>();

    Steps(60);

    // The outline has 11 points and a Box2D polygon holds 8 by default, hence two fixtures. The
    // ball may touch both at x = 0, yet the log must show one touch for the pair of objects.
    EXPECT_EQ(outline->FixtureCount(), 2);
    EXPECT_EQ(log->Collisions(), 1);
    EXPECT_NEAR(ball->Transform().Position().y, 0.5f, 0.02f) << "the ball rests on the floor";
}

TEST_F(ContactEvents, AStepTakenInsideAHandlerStillReportsEachTouchOnce) {
    SceneObject* floor = Floor();
    auto* floorLog = floor->AddComponent<ContactLog>();
    SceneObject* ball = Ball("Ball", {0, 1});
    auto* ballLog = ball->AddComponent<ContactLog>();
    int nestedSteps = 0;
    floor->AddComponent<ContactReaction>()->onContact = [&](SceneObject&, SceneObject&) {
        // A tool or a handler that drives the world itself, inside the delivery of this step.
        ++nestedSteps;
        // Steps the world again while the landing is still being handed out. If the inner step
        // delivered the same landing, this handler would run again, and nestedSteps would pass 1.
        physics.FixedStep(Step);
    };

    Steps(60);

    EXPECT_EQ(nestedSteps, 1);
    EXPECT_EQ(ballLog->Collisions(), 1) << "the landing is not delivered again by a later step";
    EXPECT_EQ(floorLog->Collisions(), 1);
}

TEST_F(ContactEvents, FilteredLayersPassThroughEachOther) {
    constexpr std::uint16_t shards = 0x0002;
    Floor();
    SceneObject* lower = Ball("Lower", {0, 0.5f});
    SceneObject* upper = Ball("Upper", {0, 2});
    for (SceneObject* shard : {lower, upper}) {
        // A shard is in category 0x0002 and its mask has every bit but that one, so two shards
        // refuse each other. The floor keeps its own filter and still stops them both.
        shard->GetComponent<Engine::CircleCollider2D>()->SetCollisionFilter(
            shards, Engine::Collider2D::AllLayers & ~shards);
    }
    auto* upperLog = upper->AddComponent<ContactLog>();

    Steps(90);

    // The lower shard already rests at y = 0.5. The upper one ends at the same height and place,
    // which is possible only if the two never push each other.
    EXPECT_NEAR(upper->Transform().Position().y, 0.5f, 0.02f) << "the upper shard fell through the lower one";
    ASSERT_EQ(upperLog->Collisions(), 1);
    EXPECT_EQ(upperLog->entries[0].otherName, "Floor");
}

// The counterpart of the filtered case: the same two balls without a filter. The upper one comes
// to rest one diameter above the lower, at 0.5 + 1 = 1.5, so the pass-through above is due to the
// filter alone.
TEST_F(ContactEvents, UnfilteredBodiesStack) {
    Floor();
    Ball("Lower", {0, 0.5f});
    SceneObject* upper = Ball("Upper", {0, 2});
    Steps(90);
    EXPECT_NEAR(upper->Transform().Position().y, 1.5f, 0.05f);
}

}  // namespace
