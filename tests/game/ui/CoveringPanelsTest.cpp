/*
 * Opens and closes the full-screen panels of the main scene and checks that at most one shows at a
 * time. SetUp builds the scene and runs a frame, so each test starts with the game view uncovered.
 * The table kPanels drives the loops, and ExpectOnlyOpen compares the state of all listed panels
 * and of the navigation panel after each step. Panels are opened by tapping a toggle or by short
 * name through OpenPanel, and closed by their button, by Escape or by opening another one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "game/scenes/MainScene.h"
#include "game/ui/ConfirmationDialog.h"
#include "game/ui/CoveringPanel.h"
#include "game/ui/NavigationPanel.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

// One panel under the names it is reached by: its toggle below PanelToggles, its scene object, the
// short name that OpenPanel takes, and the title the player reads.
struct PanelCase {
    const char* toggle;
    const char* panel;
    const char* shortName;
    const char* title;
};

// The toggle and panel strings are looked up in the scene as written, so they have to match the
// object names letter for letter. A panel added here is covered by the loops below.
const std::vector<PanelCase> kPanels = {
    {"OresToggle", "OrePanel", "ores", "Ores"},
    {"WheelsToggle", "WheelsPanel", "wheels", "Wheels"},
    {"AchievementsToggle", "AchievmentsPanel", "achievements", "Achievements"},
    {"SettingsToggle", "SettingsPanel", "settings", "Settings"},
};

class CoveringPanelsTest : public MainScreenFixture {
  protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        Runtime().RunFrames(1);
    }

    static bool MainViewUncovered() { return UI::NavigationPanel::Instance->MainPanelVisibile(); }

    // Exactly the panel `open` shows (nullptr: none does).
    void ExpectOnlyOpen(const char* open) {
        for (const PanelCase& c : kPanels) {
            // The null check comes first because a std::string must not be built from a null
            // pointer.
            EXPECT_EQ(Object(c.panel).ActiveInHierarchy(), open != nullptr && std::string(open) == c.panel)
                << c.panel;
        }
        EXPECT_EQ(MainViewUncovered(), open == nullptr);
    }

    // Press and release each get a frame, so the key is up again on return and the next call
    // counts as a new press.
    void PressKey(Engine::Key key) {
        Engine::Input::QueueKeyDown(key);
        Runtime().RunFrames(1);
        Engine::Input::QueueKeyUp(key);
        Runtime().RunFrames(1);
    }
};

TEST_F(CoveringPanelsTest, EachToggleOpensItsPanelAndTheCloseButtonShutsIt) {
    ExpectOnlyOpen(nullptr);
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.toggle);
        Tap(std::string("PanelToggles/") + c.toggle);
        ExpectOnlyOpen(c.panel);
        EXPECT_EQ(Engine::UiQuery::TextAt(std::string(c.panel) + "/Title"), c.title);
        // While a panel covers the game the other toggles and the upgrades cannot be reached.
        EXPECT_FALSE(Engine::UiQuery::CanPress(Get<Engine::Button>("PanelToggles/SettingsToggle")));
        EXPECT_FALSE(Engine::UiQuery::CanPress(Get<Engine::Button>("WheelSpeed")));
        Tap(std::string(c.panel) + "/CloseButton");
        ExpectOnlyOpen(nullptr);
    }
}

TEST_F(CoveringPanelsTest, TheTogglesCarryTheTagTheDebugCanvasRecolours) {
    std::vector<std::string> tagged;
    for (Engine::SceneObject* object :
         Runtime().SceneManager().ActiveScene().FindObjectsWithTag(CoveringPanelsLayout::ToggleTag)) {
        tagged.push_back(object->Name());
    }
    // Sorting makes the comparison independent of the order in which the scene returns its
    // objects. The whole list is compared, so a further object with this tag fails the test as
    // well.
    std::sort(tagged.begin(), tagged.end());
    EXPECT_EQ(tagged, (std::vector<std::string>{"AchievementsToggle", "OresToggle", "SettingsToggle",
                                                "WheelsToggle"}));
}

TEST_F(CoveringPanelsTest, EveryPanelHasAContentAreaInsideItForItsScreen) {
    for (const PanelCase& c : kPanels) {
        auto& panel = Get<UI::CoveringPanel>(c.panel);
        Engine::SceneObject* content = panel.content.Get();
        ASSERT_NE(content, nullptr) << c.panel;
        EXPECT_EQ(content->Parent(), &panel.GameObject()) << c.panel;
        EXPECT_EQ(content->Name(), "Content") << c.panel;
    }
}

TEST_F(CoveringPanelsTest, EscapeClosesTheOpenPanel) {
    for (const PanelCase& c : kPanels) {
        ASSERT_TRUE(CoveringPanelsLayout::OpenPanel(c.shortName)) << c.shortName;
        Runtime().RunFrames(1);
        ExpectOnlyOpen(c.panel);
        PressKey(Engine::Key::Escape);
        ExpectOnlyOpen(nullptr);
    }
}

TEST_F(CoveringPanelsTest, EscapeLeavesThePanelWhileAQuestionIsOpenOverIt) {
    Tap("PanelToggles/OresToggle");
    auto* dialog = UI::ConfirmationDialog::Instance;
    ASSERT_NE(dialog, nullptr);
    dialog->ShowDialog(
        "Title", "Body", [] {}, nullptr, "Yes", "No", false, false);
    Runtime().RunFrames(1);
    PressKey(Engine::Key::Escape);
    ExpectOnlyOpen("OrePanel");
    // Takes the cancel choice directly, so that no question is open by the second Escape, whatever
    // the first one did to it.
    dialog->HandleCancel();
    Runtime().RunFrames(1);
    PressKey(Engine::Key::Escape);
    ExpectOnlyOpen(nullptr);
}

// A single press must not fall through to the layer below: the first one answers the question and
// leaves the panel, and only the second closes the panel.
TEST_F(CoveringPanelsTest, EachPressOfTheBackKeyClosesOnlyTheTopmostQuestionOrPanel) {
    Tap("PanelToggles/OresToggle");
    auto* dialog = UI::ConfirmationDialog::Instance;
    ASSERT_NE(dialog, nullptr);
    int cancelled = 0;
    dialog->ShowDialog(
        "Title", "Body", [] {}, [&] { ++cancelled; }, "Yes", "No", false, false);
    Runtime().RunFrames(1);
    PressKey(Engine::Key::Escape);
    EXPECT_FALSE(dialog->DialogVisible()) << "the question on top goes first";
    EXPECT_EQ(cancelled, 1);
    ExpectOnlyOpen("OrePanel");
    PressKey(Engine::Key::Escape);
    ExpectOnlyOpen(nullptr);
}

// Goes through OpenPanel since the toggles cannot be tapped while a panel covers them. An unknown
// name such as "shop" returns false and must leave the open panel as it is.
TEST_F(CoveringPanelsTest, OpeningAPanelClosesTheOneThatWasOpen) {
    ASSERT_TRUE(CoveringPanelsLayout::OpenPanel("wheels"));
    ASSERT_TRUE(CoveringPanelsLayout::OpenPanel("settings"));
    ExpectOnlyOpen("SettingsPanel");
    EXPECT_FALSE(CoveringPanelsLayout::OpenPanel("shop"));
    ExpectOnlyOpen("SettingsPanel");
}

}  // namespace
}  // namespace Stonvik::Testing
