#include <functional>
#include <string>

#include "engine/ui/Label.h"
#include "game/core/Consts.h"
#include "game/ui/DisplayCash.h"
#include "game/ui/DisplayLevel.h"
#include "game/ui/DisplayOreName.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

// How often a display polls, measured in the running main scene: a change made just after the display
// last showed something appears one period later, not sooner and not later. Tests that only wait
// "long enough" would pass with any faster period.
class PollPeriodTest : public MainSceneFixture {
  protected:
    // Seconds from a change, made right after the label last changed, until the label changes again.
    float MeasurePeriod(const std::function<void(int)>& change, const std::function<std::string()>& shown) {
        // First change: wait for it to show, which lines the measurement up with a poll.
        change(1);
        WaitForChange(shown);
        change(2);
        return WaitForChange(shown);
    }

    float WaitForChange(const std::function<std::string()>& shown) {
        const std::string before = shown();
        const float frame = 1.0f / 60.0f;
        for (int frames = 1; frames <= 600; ++frames) {
            Runtime().RunFrames(1);
            if (shown() != before) {
                return static_cast<float>(frames) * frame;
            }
        }
        ADD_FAILURE() << "the label never changed";
        return 0.0f;
    }
};

TEST_F(PollPeriodTest, TheMoneyCounterPollsEveryTenthOfASecond) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(0.5f);
    auto* counter = Scene().FindObjectOfType<DisplayCash>();
    ASSERT_NE(counter, nullptr);
    const float period =
        MeasurePeriod([&player](int step) { player.playerMoney = Engine::BigInteger(1000 * step + 7); },
                      [counter] { return counter->currentText->Text(); });
    EXPECT_NEAR(period, 0.1f, 1.5f / 60.0f);
}

TEST_F(PollPeriodTest, TheLevelDisplayPollsEveryTenthOfASecond) {
    Core::Consts::LvlProgression = true;  // the level shows in level mode only
    Core::Player& player = StartMainScene();
    Runtime().RunFor(0.5f);
    auto* display = Scene().FindObjectOfType<UI::DisplayLevel>(true);
    ASSERT_NE(display, nullptr);
    const float period = MeasurePeriod([&player](int step) { player.Level = 3 + step; },
                                       [display] { return display->levelText->Text(); });
    EXPECT_NEAR(period, 0.1f, 1.5f / 60.0f);
}

TEST_F(PollPeriodTest, TheOreNamePollsEveryQuarterSecond) {
    Core::Player& player = StartMainScene();
    Runtime().RunFor(0.5f);
    auto* name = Scene().FindObjectOfType<UI::DisplayOreName>();
    ASSERT_NE(name, nullptr);
    const float period = MeasurePeriod(
        [&player](int step) {
            player.SetCurrentOre(player.AllAvailableOres.at(static_cast<std::size_t>(step)));
        },
        [name] { return name->nameText->Text(); });
    EXPECT_NEAR(period, 0.25f, 1.5f / 60.0f);
}

}  // namespace
}  // namespace Stonvik::Testing
