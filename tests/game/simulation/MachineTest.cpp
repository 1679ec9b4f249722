/*
 * Plays the wheels, turbo, press and ore slope in the main scene and checks how they respond to
 * the player's values and to being held or released. Tests set player fields or call the
 * controllers' press and release handlers, then run the simulation so the components can react,
 * and read the result from them. Most expected numbers are a rate multiplied by the time run, with
 * a tolerance for the frames at either end.
 */
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/simulation/OreSlopeRotator.h"
#include "game/simulation/PressController.h"
#include "game/simulation/ToothSpawner.h"
#include "game/simulation/TurboController.h"
#include "game/simulation/WheelRotator.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

class MachineTest : public MainSceneFixture {
  protected:
    ToothSpawner& Spawner() {
        return *Scene().Find("LeftWheel")->FindChild("Body")->GetComponent<ToothSpawner>();
    }
    TurboController& Turbo() { return *Scene().FindObjectOfType<TurboController>(); }
    PressController& Press() { return *Scene().FindObjectOfType<PressController>(); }
    // `rank` counts from zero, so 5 is the sixth ore and 9 the tenth. This only sets the field;
    // the controllers react once frames have run.
    void UnlockOre(Core::Player& player, int rank) {
        player.LastUnlockedOre = player.AllAvailableOres.at(rank);
    }

    // Angles (degrees clockwise from up) of the built teeth on the visual wheel or the physics body.
    std::vector<float> ToothAngles(bool visible) {
        ToothSpawner& spawner = Spawner();
        Engine::Vector2 centre = spawner.Transform().Position();
        std::vector<float> angles;
        for (const auto& handle : spawner.currentTooths) {
            Engine::SceneObject* tooth = handle.Get();
            bool drawn = tooth->GetComponent<Engine::SpriteRenderer>()->Enabled();
            // The two layers share one list and are told apart by whether the tooth is drawn.
            if (drawn == visible) {
                Engine::Vector2 offset = tooth->Transform().Position() - centre;
                angles.push_back(std::atan2(offset.x, offset.y) * 57.29578f);
            }
        }
        return angles;
    }
};

// Spacing is 360 divided by the layer's count. Nine teeth stand 40 degrees apart when drawn, but
// only six of them touch, 60 degrees apart.
struct TeethCase {
    int toothCount;
    int visible;
    float visibleSpacing;
    int physics;
    float physicsSpacing;
};

class WheelTeethTest : public MachineTest, public ::testing::WithParamInterface<TeethCase> {};

TEST_P(WheelTeethTest, BuildsVisibleAndPhysicsTeethOfTheWheelRules) {
    const TeethCase c = GetParam();
    Core::Player& player = StartMainScene();
    player.Wheel.ToothCount = c.toothCount;
    Runtime().RunFor(0.2f);
    // Hold the wheel still so the measured angles are the built ones.
    Spawner().SetupTooths();
    std::vector<float> visible = ToothAngles(true);
    std::vector<float> physics = ToothAngles(false);
    ASSERT_EQ(static_cast<int>(visible.size()), c.visible);
    ASSERT_EQ(static_cast<int>(physics.size()), c.physics);
    // The clockwise step from a to b, free of the jump at 180 degrees: from 170 to -150 is -320,
    // plus 720 is 400, which folds to 40.
    auto gap = [](float a, float b) { return std::fmod(b - a + 720.0f, 360.0f); };
    for (std::size_t i = 1; i < visible.size(); ++i) {
        EXPECT_NEAR(gap(visible[i - 1], visible[i]), c.visibleSpacing, 0.05f);
    }
    for (std::size_t i = 1; i < physics.size(); ++i) {
        EXPECT_NEAR(gap(physics[i - 1], physics[i]), c.physicsSpacing, 0.05f);
    }
    // Both layers start at the same random angle, between 0 and 25 degrees.
    EXPECT_NEAR(gap(visible[0], physics[0]), 0.0f, 0.05f);
    EXPECT_GE(Spawner().StartAngle(), 0.0f);
    EXPECT_LE(Spawner().StartAngle(), 25.0f);
}

// Three teeth stay under the touching limit, so both layers stand alike; nine exceed it, so they
// part.
INSTANTIATE_TEST_SUITE_P(ToothCounts, WheelTeethTest,
                         ::testing::Values(TeethCase{3, 3, 120, 3, 120}, TeethCase{9, 9, 40, 6, 60}));

TEST_F(MachineTest, ToothSizeChangesOfAThousandthOrLessRebuildNothing) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(0.2f);
    const int builds = Spawner().Builds();
    // 0.0009 rather than 0.001: a float sum of 1 and 0.001 lands just above the threshold.
    player.Wheel.ToothSize = player.Wheel.ToothSize + 0.0009f;
    Runtime().RunFor(0.3f);
    EXPECT_EQ(Spawner().Builds(), builds);
    player.Wheel.ToothSize = 1.5f;
    Runtime().RunFor(0.3f);
    // Exactly one more: the change is built once, not again on each later frame.
    EXPECT_EQ(Spawner().Builds(), builds + 1);
    // Drawn teeth grow to 1.5, physics teeth stop at 1.4.
    float drawn = 0, touching = 0;
    // Keeps the last height read in each layer.
    for (const auto& tooth : Spawner().currentTooths) {
        bool visible = tooth->GetComponent<Engine::SpriteRenderer>()->Enabled();
        (visible ? drawn : touching) = tooth->Transform().LocalScale().y;
    }
    EXPECT_FLOAT_EQ(drawn, 1.5f);
    EXPECT_FLOAT_EQ(touching, 1.4f);
}

TEST_F(MachineTest, PhysicsWheelIsCappedAt170DegreesPerSecond) {
    Core::Player& player = StartMainScene();
    // Above the cap, so the body and the drawn wheel must turn at different speeds.
    player.Wheel.RotationSpeed = 200;
    Runtime().RunFor(0.2f);
    Engine::SceneObject* wheel = Scene().Find("RightWheel");
    auto* body = wheel->FindChild("Body")->GetComponent<Engine::Rigidbody2D>();
    Engine::SceneObject* visual = wheel->FindChild("Visual");
    const float bodyBefore = body->Rotation();
    const float visualBefore = visual->Transform().LocalRotation();
    Runtime().RunFor(1.0f);
    EXPECT_NEAR(body->Rotation() - bodyBefore, 170.0f, 4.0f);
    // The drawn wheel's local angle may wrap, so the difference is folded into 0 to 360. The
    // expected 200 is less than a full turn and survives the folding.
    EXPECT_NEAR(std::fmod(visual->Transform().LocalRotation() - visualBefore + 720.0f, 360.0f), 200.0f, 5.0f);
}

TEST_F(MachineTest, TurboIsHiddenUntilTheSixthOreAndSpeedsUpBothWheels) {
    Core::Player& player = StartMainScene();
    Runtime().RunFrames(2);
    EXPECT_FALSE(Turbo().button->ActiveSelf());
    UnlockOre(player, 5);
    Runtime().RunFrames(2);
    ASSERT_TRUE(Turbo().button->ActiveSelf());

    Turbo().onPress();
    Runtime().RunFrames(2);
    EXPECT_TRUE(player.TurboActive);
    for (auto* rotator : Scene().FindObjectsOfType<WheelRotator>()) {
        EXPECT_FLOAT_EQ(rotator->TurboModifier(), player.Wheel.TurboPower);
    }
    Turbo().onRelease();
    Runtime().RunFrames(1);
    for (auto* rotator : Scene().FindObjectsOfType<WheelRotator>()) {
        EXPECT_FLOAT_EQ(rotator->TurboModifier(), 1.0f);
    }
}

TEST_F(MachineTest, TurboChargeDrainsReleasesItselfWhenEmptyAndRefillsAtItsRate) {
    Core::Player& player = StartMainScene();
    UnlockOre(player, 5);
    Runtime().RunFrames(1);
    // A full charge lasts five seconds and drains by one each second, so two seconds of holding
    // leave 3.
    ASSERT_FLOAT_EQ(Turbo().turboLeftTime, 5.0f);
    Turbo().onPress();
    Runtime().RunFor(2.0f);
    EXPECT_NEAR(Turbo().turboLeftTime, 3.0f, 0.05f);
    // Held for 5.2 seconds in all, 0.2 longer than the charge lasts, with no call to onRelease.
    Runtime().RunFor(3.2f);
    EXPECT_FALSE(Turbo().turboHold);
    EXPECT_FALSE(player.TurboActive);
    // Emptied about 0.2 s ago, refilling since at 0.1 s of charge per second.
    EXPECT_NEAR(Turbo().turboLeftTime, 0.02f, 0.005f);
    const float afterEmpty = Turbo().turboLeftTime;
    Runtime().RunFor(10.0f);
    // Ten seconds at 0.1 per second.
    EXPECT_NEAR(Turbo().turboLeftTime - afterEmpty, 1.0f, 0.01f);
}

TEST_F(MachineTest, PressingWithAnEmptyTurboReleasesOnTheNextFrame) {
    Core::Player& player = StartMainScene();
    UnlockOre(player, 5);
    Runtime().RunFrames(1);
    Turbo().turboLeftTime = 0;
    Turbo().onPress();
    // The press is accepted even with no charge; it is the following frame that ends it.
    EXPECT_TRUE(player.TurboActive);
    Runtime().RunFrames(1);
    EXPECT_FALSE(player.TurboActive);
}

TEST_F(MachineTest, PressMovesWhileHeldHoldsAtTheEndAndReturnsThreeTimesFaster) {
    Core::Player& player = StartMainScene();
    PressController& press = Press();
    Runtime().RunFor(2.1f);
    EXPECT_FALSE(press.pressCanvas->ActiveSelf()) << "hidden before the tenth ore";
    UnlockOre(player, 9);
    Runtime().RunFor(2.1f);
    EXPECT_TRUE(press.pressCanvas->ActiveSelf());

    const Engine::Vector2 start = press.startPosition->Transform().Position();
    const Engine::Vector2 end = press.endPosition->Transform().Position();
    const float travel = Engine::Vector2::Distance(start, end);  // 1 unit per second
    press.onPress();
    EXPECT_TRUE(player.PressWorking);
    Runtime().RunFor(travel + 0.5f);
    EXPECT_TRUE(press.press->Transform().Position() == end);
    const float chargeAtEnd = press.pressTime;
    // Moving costs one unit of charge per second, and at 1 unit of distance per second that equals
    // the distance: a travel of 1.2 would leave 8.8.
    EXPECT_NEAR(chargeAtEnd, 10.0f - travel, 0.05f);
    Runtime().RunFor(1.0f);
    EXPECT_EQ(press.pressTime, chargeAtEnd) << "holding at the working position uses no charge";

    press.onRelease();
    // The way back takes a third of the pressing time; the extra 0.1 s covers the frames at the
    // ends.
    Runtime().RunFor(travel / 3.0f + 0.1f);
    EXPECT_FALSE(press.press->ActiveSelf()) << "back at rest and hidden";
    EXPECT_GT(press.pressTime, chargeAtEnd);
    // The bar shows the charge as a fraction of the full ten.
    EXPECT_NEAR(press.pressProgress->Value(), press.pressTime / 10.0f, 1e-4f);
}

TEST_F(MachineTest, PressStallsWithNoChargeAndNeverExceedsTen) {
    Core::Player& player = StartMainScene();
    PressController& press = Press();
    // Enough for half a second of movement, so the press stops part of the way although it stays
    // held.
    press.pressTime = 0.5f;
    press.onPress();
    Runtime().RunFor(1.0f);
    const Engine::Vector2 stalled = press.press->Transform().Position();
    // Exactly zero: the charge stops there and does not go below.
    EXPECT_EQ(press.pressTime, 0.0f);
    Runtime().RunFor(0.5f);
    EXPECT_TRUE(press.press->Transform().Position() == stalled);
    press.onRelease();
    // Fast enough to pass ten many times over within the second, so only the upper limit can give
    // exactly 10.
    player.Generator.PressRegen = 100;
    Runtime().RunFor(1.0f);
    EXPECT_EQ(press.pressTime, 10.0f);
}

TEST_F(MachineTest, SlopeRocksBetweenZeroAndTwentyFiveDegrees) {
    StartMainScene();
    auto* slope = Scene().FindObjectOfType<OreSlopeRotator>();
    ASSERT_EQ(slope->speed, 10.0f);
    float highest = 0;
    bool cameBack = false;
    // At 10 degrees per second, 25 up and 25 back take 5 seconds, so 8 seconds hold a full swing.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Runtime().RunFrames(1);
        // An angle just below zero becomes one just below 360, for example -0.1 becomes 359.9, and
        // the check below leaves it out of the maximum.
        float angle = std::fmod(slope->Transform().LocalRotation() + 360.0f, 360.0f);
        if (angle < 180) {
            highest = std::max(highest, angle);
            // Counts as a return only after the top was reached, so the low angles at the start
            // don't satisfy it.
            cameBack = cameBack || (highest >= 25.0f && angle < 5.0f);
        }
    }
    EXPECT_NEAR(highest, 25.0f, 0.3f);
    EXPECT_TRUE(cameBack);
}

}  // namespace
}  // namespace Stonvik::Testing
