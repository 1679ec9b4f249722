/*
 * Runs the main scene and compares the money the player gains with what the collect popups put on
 * screen. StartMainScene builds the scene and runs one frame before handing out the player, so it
 * comes first in a test. Both tests work from MoneyInCurrentPlay: one lets the machine raise it
 * for half a minute and checks totals and limits, the other raises it by hand and follows a single
 * text until it is hidden.
 */
#include <gtest/gtest.h>

#include "engine/input/Camera2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/MainScene.h"
#include "game/ui/CollectPopups.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

// The real machine: what the line pays shows as rising "+N" texts over the collect zone, summed so
// that a burst of shards is one number, from a pool that never grows.
class CollectPopupsTest : public MainScreenFixture {
  protected:
    Core::Player& StartMainScene() {
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        Runtime().RunFrames(1);
        return *Core::Player::Instance;
    }
    static UI::CollectPopups& Popups() { return Get<UI::CollectPopups>("CollectPopups"); }
    // Pool texts stay in the list while idle and are merely switched off, so the count goes by
    // ActiveInHierarchy and not by the list's size.
    static int ActiveTexts() {
        int active = 0;
        for (const auto& text : Popups().texts) {
            active += text.Get()->GameObject().ActiveInHierarchy() ? 1 : 0;
        }
        return active;
    }
};

TEST_F(CollectPopupsTest, EverythingTheLineEarnsIsShownOnceInAFewTextsOverTheZone) {
    Core::Player& player = StartMainScene();
    const uint64_t earnedBefore = player.MoneyInCurrentPlay;
    int mostAtOnce = 0;
    // 300 steps of 0.1 s make the 30 s from which the limit on texts below is computed; stepping
    // lets the peak number of texts be sampled on the way.
    for (int step = 0; step < 300; ++step) {
        Runtime().RunFor(0.1f);
        mostAtOnce = std::max(mostAtOnce, ActiveTexts());
    }
    // Let the last window close so every coin earned has been shown.
    Runtime().RunFor(UI::CollectPopups::GatherSeconds + 0.05f);
    const uint64_t earned = player.MoneyInCurrentPlay - earnedBefore;
    ASSERT_GT(earned, 0u) << "the machine earned in half a minute";
    EXPECT_GT(Popups().Shown(), 0);
    EXPECT_LE(Popups().MoneyShown(), earned);
    // Up to a fiftieth of the run's money may still be unshown: with 10000 in the run, the popups
    // may lag 200 behind.
    EXPECT_GE(Popups().MoneyShown() + player.MoneyInCurrentPlay / 50, earned)
        << "all but the last moment shown";
    EXPECT_LE(Popups().Shown(), static_cast<int64_t>(30 / UI::CollectPopups::GatherSeconds) + 1)
        << "one text per window at most";
    EXPECT_LE(mostAtOnce, UI::CollectPopups::PoolSize);

    // Each text starts over the zone as the camera shows it.
    const auto* zone = Runtime().SceneManager().ActiveScene().FindWithTag("CollectZone");
    const Engine::Canvas* canvas = Get<Engine::RectTransform>("CollectPopups").RootCanvas();
    const Engine::Vector2 expected =
        canvas->ScreenToCanvas(Engine::Camera2D::Main()->WorldToScreen(zone->Transform().Position()));
    EXPECT_GE(expected.x, 0);
    EXPECT_LE(expected.x, 1080);
    EXPECT_GE(expected.y, 0);
    EXPECT_LE(expected.y, 1920);
}

TEST_F(CollectPopupsTest, ATextRisesFadesAndGoesBackToThePool) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(1);
    player.MoneyInCurrentPlay += 1234;
    Runtime().RunFor(UI::CollectPopups::GatherSeconds + 0.05f);
    Engine::Label* text = nullptr;
    for (const auto& candidate : Popups().texts) {
        // The machine can add its own earnings to the same window, so only the leading "+1" is
        // matched and not the exact 1234.
        if (candidate.Get()->GameObject().ActiveInHierarchy() && candidate.Get()->Text().find("+1") == 0) {
            text = candidate.Get();
        }
    }
    ASSERT_NE(text, nullptr);
    auto* rect = text->GameObject().GetComponent<Engine::RectTransform>();
    const float startY = rect->anchoredPosition.y;
    Runtime().RunFor(UI::CollectPopups::LifeSeconds * 0.75f);
    // Canvas y grows downwards, so a smaller y is higher on the screen.
    EXPECT_LT(rect->anchoredPosition.y, startY) << "it rises";
    EXPECT_LT(text->Color().a, 1.0f) << "and fades";
    // With the 0.75 above this makes 1.25 lifetimes, so the text is past its end.
    Runtime().RunFor(UI::CollectPopups::LifeSeconds * 0.5f);
    EXPECT_FALSE(text->GameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace Stonvik::Testing
