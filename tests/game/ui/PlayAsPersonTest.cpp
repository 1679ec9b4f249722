#include <gtest/gtest.h>

#include "engine/BigInteger.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/scenes/MainScene.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

// The whole main scene with its screen, played only through pointer events at screen positions: ore
// falls, shards are paid, and the first upgrade is bought when the player can afford it.
class PlayAsPersonTest : public MainScreenFixture {
  protected:
    Core::Player& StartMainScene() {
        Engine::Scene& scene = Runtime().SceneManager().ActiveScene();
        MainScene::Build(scene);
        Runtime().RunFrames(1);
        Core::Player* player = Core::Player::Instance;
        if (player == nullptr) {
            throw std::runtime_error("the main scene has no player");
        }
        return *player;
    }

    // A tap where a person sees the widget: pointer down, one frame, pointer up, one frame.
    void TapAt(Engine::Vector2 screen) {
        Engine::Input::QueuePointerDown(screen);
        Runtime().RunFrames(1);
        Engine::Input::QueuePointerUp(screen);
        Runtime().RunFrames(1);
    }
};

TEST_F(PlayAsPersonTest, AFreshGameEarnsItsFirstUpgradeAndBuysItByTap) {
    Core::Player& player = StartMainScene();
    ASSERT_EQ(player.playerMoney, Engine::BigInteger(0));
    ASSERT_EQ(CostText("WheelSpeed"), "60");
    // The buttons look at the money within a tenth of a second of the start.
    Runtime().RunFor(0.1f);
    ASSERT_FLOAT_EQ(Opacity("WheelSpeed"), 0.6f);

    // Let the machine crush ore until the button lights up (bounded: ten minutes of play).
    const float maxSeconds = 600;
    float played = 0;
    while (Opacity("WheelSpeed") < 1.0f && played < maxSeconds) {
        Runtime().RunFor(1.0f);
        played += 1.0f;
    }
    ASSERT_FLOAT_EQ(Opacity("WheelSpeed"), 1.0f) << "the first upgrade never became affordable";
    EXPECT_GE(player.playerMoney, Engine::BigInteger(60));
    EXPECT_NE(Engine::UiQuery::TextAt("Cash"), "[gold_coin] 0\n0.000 T");

    // The player taps where the button is drawn on the screen.
    const Engine::Vector2 where = Engine::UiQuery::ScreenCenter(Get<Engine::Button>("WheelSpeed"));
    const Engine::BigInteger before = player.playerMoney;
    TapAt(where);

    EXPECT_LT(player.playerMoney, before);
    EXPECT_FLOAT_EQ(player.Wheel.RotationSpeed, 108.0f);
    EXPECT_EQ(ValueText("WheelSpeed"), "21.6\n<size=70%> rev/min");
    EXPECT_NE(CostText("WheelSpeed"), "60");
    EXPECT_EQ(Upgrade("WheelSpeed").UpgradeCost(), player.Wheel.SpeedUpgradeCost());
}

}  // namespace
}  // namespace Stonvik::Testing
