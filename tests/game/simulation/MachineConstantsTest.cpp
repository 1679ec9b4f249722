/*
 * Measures the machine's geometry, ranges and speeds in the running main scene and compares them
 * with fixed numbers. The tests change the player's values, run the simulation for a known time,
 * then read transforms and components directly. Where motion would blur a reading, the teeth are
 * built again just before it, or the tolerance leaves room for it.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/simulation/ConveyourAnimator.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/PressController.h"
#include "game/simulation/ToothSpawner.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

// The machine's fixed numbers, each seen from the running scene: a changed radius, range or speed
// shows here even where the game still plays.
class MachineConstantsTest : public MainSceneFixture {
  protected:
    ToothSpawner& Spawner(const char* wheel) {
        return *Scene().Find(wheel)->FindChild("Body")->GetComponent<ToothSpawner>();
    }
    // Arguments swapped on purpose: x before y measures clockwise from up, so (0, 1) gives 0 and
    // (1, 0) gives 90.
    static float Degrees(Engine::Vector2 offset) { return std::atan2(offset.x, offset.y) * 57.29578f; }
    // The shorter way round the circle: 359 and 1 differ by 358, which becomes 2.
    static float AngleGap(float a, float b) {
        const float gap = std::fmod(std::fabs(a - b), 360.0f);
        return std::min(gap, 360.0f - gap);
    }
};

TEST_F(MachineConstantsTest,
       TeethSitOnACircleOf142FacingOutDrawnOnesMirroredOnTheLeftAndOnlyHiddenOnesTouch) {
    Core::Player& player = StartMainScene();
    // More than the six touching teeth allowed, so that the two totals below differ.
    player.Wheel.ToothCount = 8;
    Runtime().RunFor(0.2f);
    for (const char* wheel : {"LeftWheel", "RightWheel"}) {
        SCOPED_TRACE(wheel);
        ToothSpawner& spawner = Spawner(wheel);
        spawner.SetupTooths();  // measured as built, before the wheel turns them
        const Engine::Vector2 centre = spawner.Transform().Position();
        const bool left = std::string(wheel) == "LeftWheel";
        int drawn = 0;
        int touching = 0;
        for (const auto& handle : spawner.currentTooths) {
            Engine::SceneObject* tooth = handle.Get();
            const Engine::Vector2 offset = tooth->Transform().Position() - centre;
            EXPECT_NEAR(std::hypot(offset.x, offset.y), 1.42f, 1e-4f);
            // Pointing away from the centre: turned by minus its angle on the circle.
            EXPECT_NEAR(AngleGap(tooth->Transform().Rotation(), -Degrees(offset)), 0.0f, 0.05f);
            auto* sprite = tooth->GetComponent<Engine::SpriteRenderer>();
            auto* collider = tooth->GetComponent<Engine::Collider2D>();
            ASSERT_NE(sprite, nullptr);
            ASSERT_NE(collider, nullptr);
            if (sprite->Enabled()) {
                ++drawn;
                EXPECT_FALSE(collider->Enabled()) << "a drawn tooth never touches the ore";
                EXPECT_EQ(sprite->FlipX(), left) << "the left wheel's teeth are mirrored";
            } else {
                ++touching;
                EXPECT_TRUE(collider->Enabled());
            }
        }
        EXPECT_EQ(drawn, 8);
        EXPECT_EQ(touching, 6);
    }
}

TEST_F(MachineConstantsTest, TheReleasedPressReturnsAtThreeTimesItsPressingSpeed) {
    Core::Player& player = StartMainScene();
    // Index 9 is the tenth ore, the one that brings the press into play; the run after it gives
    // the press time to notice.
    player.LastUnlockedOre = player.AllAvailableOres.at(9);
    Runtime().RunFor(2.1f);
    PressController& press = *Scene().FindObjectOfType<PressController>();
    const Engine::Vector2 start = press.startPosition->Transform().Position();
    const Engine::Vector2 end = press.endPosition->Transform().Position();
    const float travel = Engine::Vector2::Distance(start, end);
    // With hardly any travel the distance check below would pass at any speed.
    ASSERT_GT(travel, 0.5f);
    press.onPress();
    // Pressing moves 1 unit per second, so `travel` seconds are enough and the half second is
    // spare.
    Runtime().RunFor(travel + 0.5f);
    ASSERT_TRUE(press.press->Transform().Position() == end);
    press.onRelease();
    // A sixth of the pressing time brings it half way back.
    Runtime().RunFor(travel / 6.0f);
    // At 3 units per second, a sixth of `travel` in seconds covers half of it: for 1.2 units, 0.2
    // s moves 0.6.
    const float left = Engine::Vector2::Distance(press.press->Transform().Position(), start);
    EXPECT_NEAR(left, travel / 2.0f, 0.06f);
    EXPECT_TRUE(press.press->ActiveSelf());
}

// Lumps fall from a random x between -1.5 and 1.5, turned by a random angle between 0 and 180 degrees.
TEST_F(MachineConstantsTest, LumpsDropAcrossTheirWholeRangeOfPlacesAndAngles) {
    Core::Player& player = StartMainScene();
    player.Generator.Speed = 0.1f;
    player.Generator.MaxCount = 12;
    // The lumps falling in the previous frame only, not all those met so far.
    std::set<Engine::SceneObject*> seen;
    std::vector<float> xs;
    std::vector<float> angles;
    // Capped at 2400 frames, so a generator that stalls ends in the failed size check below and
    // not in an endless loop.
    for (int frame = 0; frame < 60 * 40 && xs.size() < 100; ++frame) {
        Runtime().RunFrames(1);
        // A lump falling now that was not falling a frame ago has just been dropped.
        std::set<Engine::SceneObject*> falling;
        for (Engine::SceneObject* root : Scene().RootObjects()) {
            auto* lump = root->GetComponent<OreBreak>();
            if (lump == nullptr || !lump->limited || !root->ActiveInHierarchy()) {
                continue;
            }
            falling.insert(root);
            if (!seen.contains(root)) {
                xs.push_back(root->Transform().Position().x);
                // Folded into 0 to 360, so a slightly negative angle shows up as nearly 360 and
                // fails the upper bound.
                angles.push_back(std::fmod(root->Transform().Rotation() + 360.0f, 360.0f));
            }
        }
        // Replaced rather than added to, so an object that stops falling and is dropped again
        // counts as a new lump.
        seen = std::move(falling);
    }
    ASSERT_EQ(xs.size(), 100u);
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    EXPECT_GE(*minX, -1.55f);
    EXPECT_LE(*maxX, 1.55f);
    // Each outer 0.3 is a tenth of the width. If places are spread evenly, 100 drops all miss one
    // end with a chance of 0.9 to the power 100, about 0.00003.
    EXPECT_LT(*minX, -1.2f) << "the whole width is used";
    EXPECT_GT(*maxX, 1.2f);
    const auto [minAngle, maxAngle] = std::minmax_element(angles.begin(), angles.end());
    EXPECT_GE(*minAngle, 0.0f);
    EXPECT_LE(*maxAngle, 181.0f);
    EXPECT_LT(*minAngle, 25.0f);
    EXPECT_GT(*maxAngle, 155.0f);
}

TEST_F(MachineConstantsTest, TheBeltScrollsAtTheLinesSpeed) {
    Core::Player& player = StartMainScene();
    player.ProductionLine.Speed = 0.8f;
    Runtime().RunFor(0.3f);
    auto& belt = *Scene().FindObjectOfType<ConveyourAnimator>();
    EXPECT_EQ(belt.moveSpeed, 0.8f);
    Engine::SceneObject* segment = belt.conveyour2.Get();
    const float before = segment->Transform().Position().x;
    Runtime().RunFor(0.5f);
    const float moved = segment->Transform().Position().x - before;
    // Half a second at 0.8 units per second, unless the segment jumped back meanwhile.
    if (moved > 0) {
        EXPECT_NEAR(moved, 0.4f, 0.03f);
    } else {
        // A jump back shifts the segment by the belt's distance, so adding it restores the true
        // movement: with a distance of 10, a reading of -9.6 means 0.4.
        EXPECT_NEAR(moved + std::fabs(belt.distance.x), 0.4f, 0.03f);
    }
}

}  // namespace
}  // namespace Stonvik::Testing
