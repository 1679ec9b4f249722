#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/simulation/ToothSpawner.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

struct TeethCase {
    int count;
    float drawnWidth;  // of a full-width tooth
};

class DrawnTeethTest : public MainSceneFixture, public ::testing::WithParamInterface<TeethCase> {};

// A late wheel's dozens of teeth are drawn thinner so each one still shows; the few teeth that touch
// the ore keep their width, so what breaks a lump is unchanged.
TEST_P(DrawnTeethTest, DrawnTeethThinAsTheyMultiplyWhileTheTouchingTeethKeepTheirWidth) {
    const TeethCase c = GetParam();
    Core::Player& player = StartMainScene();
    player.Wheel.ToothCount = c.count;
    Runtime().RunFor(1);
    auto* spawner = Scene().Find("LeftWheel")->FindChild("Body")->GetComponent<ToothSpawner>();
    int drawn = 0;
    int touching = 0;
    for (const auto& handle : spawner->currentTooths) {
        Engine::SceneObject* tooth = handle.Get();
        ASSERT_NE(tooth, nullptr);
        const bool visible = tooth->GetComponent<Engine::SpriteRenderer>()->Enabled();
        const float width = tooth->Transform().LocalScale().x;
        if (visible) {
            ++drawn;
            EXPECT_NEAR(width, c.drawnWidth, 1e-4f);
        } else {
            ++touching;
            EXPECT_FLOAT_EQ(width, 1.0f);
        }
    }
    EXPECT_EQ(drawn, c.count);
    EXPECT_EQ(touching, std::min(c.count, ToothSpawner::MaxPhysicsTeeth));
}

INSTANTIATE_TEST_SUITE_P(Counts, DrawnTeethTest,
                         ::testing::Values(TeethCase{3, 1.0f}, TeethCase{16, 1.0f}, TeethCase{32, 0.5f},
                                           TeethCase{43, 16.0f / 43.0f}),
                         [](const auto& info) { return "Teeth" + std::to_string(info.param.count); });

}  // namespace
}  // namespace Stonvik::Testing
