/*
 * Checks which upgrade page the tabs show, when the navigation panel counts the main view as
 * covered, and whether the level panel obeys the level mode. NavigationTest starts the screen in
 * SetUp and taps through the real pointer route. LevelPanelTest leaves the start to its test body,
 * because the mode and the panel's state must be set before the game starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Consts.h"
#include "game/ui/NavigationPanel.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

class NavigationTest : public MainScreenFixture {
  protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        StartScreen();
    }

    struct Tab {
        const char* button;
        const char* page;
    };
    // The tests address tabs by index, so the order is part of their meaning: 0 is the wheels, 1
    // the line, 2 production.
    const std::vector<Tab> tabs = {
        {"WheelsTab", "WheelsUpgrades"},
        {"LineTab", "LineUpgrades"},
        {"ProductionTab", "ProductionUpgrades"},
    };

    // Exactly `selected` shows its page and wears the selected look; the others are hidden and unselected.
    void ExpectSelected(size_t selected) {
        for (size_t i = 0; i < tabs.size(); ++i) {
            const bool isSelected = i == selected;
            EXPECT_EQ(Object(tabs[i].page).ActiveSelf(), isSelected) << tabs[i].page;
            EXPECT_EQ(Get<Engine::Image>(tabs[i].button).Sprite(),
                      isSelected ? MainScreenLayout::TabActiveSprite : MainScreenLayout::TabInactiveSprite)
                << tabs[i].button;
        }
    }
};

TEST_F(NavigationTest, TheWheelTabIsSelectedAtStart) {
    ExpectSelected(0);
}

TEST_F(NavigationTest, EachTabShowsItsOwnPage) {
    // Begins with 1 because tab 0 is already selected at start, where a tap that did nothing would
    // pass; 0 comes later, as a real change back.
    for (size_t i : {size_t{1}, size_t{2}, size_t{0}, size_t{2}}) {
        Tap(tabs[i].button);
        ExpectSelected(i);
    }
}

TEST_F(NavigationTest, PressingTheLineTabTwiceKeepsTheLinePage) {
    Tap("LineTab");
    // The second press must not act as a toggle that closes the page.
    Tap("LineTab");
    ExpectSelected(1);
}

TEST_F(NavigationTest, TheMainViewIsCoveredWhileAnyCoveringPanelShows) {
    auto* navigation = UI::NavigationPanel::Instance;
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->MainPanelVisibile());
    for (const char* panel : {"OrePanel", "WheelsPanel", "AchievmentsPanel", "SettingsPanel"}) {
        Object(panel).SetActive(true);
        EXPECT_FALSE(navigation->MainPanelVisibile()) << panel;
        // Hidden again before the next round, so each panel is shown to cover the view by itself.
        Object(panel).SetActive(false);
        EXPECT_TRUE(navigation->MainPanelVisibile()) << panel;
    }
}

TEST_F(NavigationTest, APanelUnderAHiddenParentDoesNotCover) {
    Object("OrePanel").SetActive(true);
    // OrePanel stays active itself but is no longer active in the hierarchy, so a check of its own
    // flag alone would wrongly report the view as covered.
    Object("Panels").SetActive(false);
    EXPECT_TRUE(UI::NavigationPanel::Instance->MainPanelVisibile());
}

TEST_F(NavigationTest, ACoveringPanelTakesTheTapsMeantForTheUpgrades) {
    Object("SettingsPanel").SetActive(true);
    EXPECT_FALSE(Engine::UiQuery::CanPress(Get<Engine::Button>("WheelSpeed")));
    Object("SettingsPanel").SetActive(false);
    EXPECT_TRUE(Engine::UiQuery::CanPress(Get<Engine::Button>("WheelSpeed")));
}

// The level panel's state in the scene does not matter: the tuning decides at start.
class LevelPanelTest : public MainScreenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelPanelTest, TheLevelPanelFollowsTheLevelModeWhateverTheScene) {
    const bool levelMode = GetParam();
    Core::Consts::LvlProgression = levelMode;
    MainScreenLayout::BuildMainScreen(Runtime().SceneManager().ActiveScene());
    // The panel gets the opposite of the expected state, so the test passes only if the start
    // changes it: in level mode it begins hidden and must end shown.
    Object("LevelPanel").SetActive(!levelMode);
    StartGame();
    EXPECT_EQ(Object("LevelPanel").ActiveSelf(), levelMode);
}

INSTANTIATE_TEST_SUITE_P(BothModes, LevelPanelTest, ::testing::Bool());

}  // namespace
}  // namespace Stonvik::Testing
