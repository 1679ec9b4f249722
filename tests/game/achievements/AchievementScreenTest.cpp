/*
 * Drives the achievement list, popup, journal canvas and trophy cell inside a running main scene
 * and reads the results back from labels, images, sliders and sound counts. Grants go through the
 * static journal, which feeds both the list rows and the popup, so a test changes the journal
 * first and then looks at the UI. The popup is read after at least one frame has run, while a row
 * already on screen is expected to change within the grant call itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementGranter.h"
#include "game/achievements/AchievementScreen.h"
#include "game/achievements/AchievementUIElement.h"
#include "game/achievements/AchievementUIList.h"
#include "game/achievements/AchievementUIPopup.h"
#include "game/achievements/Journal.h"
#include "game/achievements/JournalCanvas.h"
#include "game/achievements/TrophieCell.h"
#include "tests/game/support/MainSceneUiFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Achievement;
using Achievements::AchievementUIElement;
using Achievements::Journal;

class AchievementScreenTest : public MainSceneUiFixture {
  protected:
    // The base fixture has to be set up before the scene starts, and the scene has to be running
    // before any helper below can find an object in it.
    void SetUp() override {
        MainSceneUiFixture::SetUp();
        StartMainScene();
    }

    // Looked up afresh on each call, which lets the reload test reach the new scene's panel
    // instead of holding on to the old one.
    Engine::SceneObject& Panel() { return Object("AchievmentsPanel"); }
    // The true argument takes in inactive children too, so rows can still be counted while the
    // panel is closed.
    std::vector<AchievementUIElement*> Rows() {
        return Object("Achievement_UI_List/List/Content").GetComponentsInChildren<AchievementUIElement>(true);
    }
    static std::string Text(const Engine::Handle<Engine::Label>& label) { return label.Get()->Text(); }
    std::string ScoreText() { return Get<Engine::Label>("Achievement_UI_List/Score").Text(); }
    std::string PopupTitle() { return Get<Engine::Label>("AchievementPopup/Title").Text(); }
    Achievements::AchievementUIPopup& Popup() {
        return Get<Achievements::AchievementUIPopup>("AchievementPopup");
    }
    Engine::AudioSource& PopupSound() { return Get<Engine::AudioSource>("AchievementPopup"); }

    // Turns a title into a journal position, which is also its row number because rows follow
    // journal order. An unknown title throws, so a test stops there and never indexes with a bad
    // value.
    static size_t IndexOf(const std::string& title) {
        for (size_t i = 0; i < Journal::achievementMaster.size(); ++i) {
            if (Journal::achievementMaster[i].title == title) {
                return i;
            }
        }
        throw std::runtime_error("no achievement " + title);
    }

    // Completes an achievement through the journal's own grant route.
    static void Complete(const char* title) {
        Achievement* achievement = Journal::GetAchievement(title);
        // A fatal assertion leaves only this helper, not the calling test, but it does keep the
        // null pointer from being dereferenced below.
        ASSERT_NE(achievement, nullptr) << title;
        // Jumps straight to the needed value. Both flags are true here, unlike the silent calls in
        // the score test, and the popup tests rely on this route to be notified.
        Journal::SetValue(*achievement, achievement->neededValue, true, true);
    }
};

TEST_F(AchievementScreenTest, TheKeyOpensTheListWithEveryAchievementInJournalOrder) {
    EXPECT_FALSE(Panel().ActiveSelf());
    // The key is read from the live canvas, so a changed binding does not break the test.
    PressKey(Achievements::JournalCanvas::Instance->togglePanel);
    ASSERT_TRUE(Panel().ActiveInHierarchy());

    const auto rows = Rows();
    // Fatal because the loop uses one index for both containers, and unequal sizes would read past
    // the end of one.
    ASSERT_EQ(rows.size(), Journal::achievementMaster.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Achievement& achievement = Journal::achievementMaster[i];
        const std::string expected =
            achievement.secret ? AchievementUIElement::HiddenTitle : achievement.title;
        EXPECT_EQ(Text(rows[i]->titleText), expected) << "row " << i;
        EXPECT_EQ(rows[i]->iconImage.Get()->Sprite(), Achievement::IconResourceName(achievement.iconPath));
        const Engine::Color shading = rows[i]->GameObject().GetComponent<Engine::Image>()->Color();
        // Compares two booleans, so it catches missing as well as extra shading: row 0 must match
        // the alternate colour and row 1 must differ from it.
        EXPECT_EQ(shading == rows[i]->altRowShading, i % 2 == 0) << "only even rows are shaded, row " << i;
    }

    PressKey(Achievements::JournalCanvas::Instance->togglePanel);
    EXPECT_FALSE(Panel().ActiveSelf());
}

TEST_F(AchievementScreenTest, TheAchievementsButtonOpensTheListAndItsCloseButtonClosesIt) {
    // The second round would show doubled rows if opening the panel built the list again.
    for (int round = 0; round < 2; ++round) {
        Tap("AchievementsToggle");
        ASSERT_TRUE(Panel().ActiveInHierarchy()) << "round " << round;
        EXPECT_EQ(Rows().size(), Journal::achievementMaster.size());
        Tap("AchievmentsPanel/CloseButton");
        EXPECT_FALSE(Panel().ActiveSelf());
    }
    EXPECT_EQ(Rows().size(), Journal::achievementMaster.size()) << "rows are built once";
}

TEST_F(AchievementScreenTest, TheScoreIsTheSumOfCompletedPointsAndAGrantWhileClosedShowsOnOpening) {
    Journal::SetValue("Ultra Fast cutters", 25, false, false);  // completed silently, as a load does
    // Discovery needs 3, so a value of 1 leaves it incomplete and its points must stay out of the
    // score.
    Journal::SetValue("Discovery", 1, false, false);
    Panel().SetActive(true);
    Runtime().RunFrames(1);
    const int cutters = Journal::GetAchievement("Ultra Fast cutters")->points;
    EXPECT_EQ(ScoreText(), std::to_string(cutters) + " Points");

    Panel().SetActive(false);
    Runtime().RunFrames(1);
    // Granted while the panel is inactive, so the score has to be brought up to date when the list
    // is next opened.
    Complete("Like the Jaws");
    const int jaws = Journal::GetAchievement("Like the Jaws")->points;
    Panel().SetActive(true);
    Runtime().RunFrames(1);
    EXPECT_EQ(ScoreText(), std::to_string(cutters + jaws) + " Points");
    // Checking the computed total beside the label tells a wrong sum apart from a label that was
    // not refreshed.
    EXPECT_EQ(Achievements::AchievementUIList::CompletedPoints(), cutters + jaws);

    const size_t jawsRow = IndexOf("Like the Jaws");
    AchievementUIElement& row = *Rows()[jawsRow];
    EXPECT_EQ(Text(row.valueText), "10/10");
    // The bar runs on a scale of 0 to 100, so 10 of 10 gives 100 rather than 1 or 10.
    EXPECT_FLOAT_EQ(row.valueSlider.Get()->Value(), 100);
    EXPECT_EQ(row.sliderFill.Get()->Color(), row.progressBarCompleteColor);
    const size_t discoveryRow = IndexOf("Discovery");
    EXPECT_EQ(Text(Rows()[discoveryRow]->valueText), "1/3");
}

TEST_F(AchievementScreenTest, ASecretAchievementIsHiddenUntilItsGrant) {
    Panel().SetActive(true);
    Runtime().RunFrames(1);
    const size_t index = IndexOf("All-Master");
    // Guards the premise: if the journal data stopped marking this entry as secret, the checks
    // below would prove nothing.
    ASSERT_TRUE(Journal::achievementMaster[index].secret);
    AchievementUIElement& row = *Rows()[index];
    EXPECT_EQ(Text(row.titleText), "Hidden achievement");
    EXPECT_EQ(Text(row.descriptionText), "This achievement is hidden until completed");
    EXPECT_EQ(Text(row.valueText), "");
    EXPECT_EQ(row.sliderFill.Get()->Color(), row.progressBarSecretiveColor);

    // No frame runs between the grant and the checks, so the open row must be revealed
    // synchronously by the change notification. The same row reference is read before and after,
    // which means it is updated in place.
    Complete("All-Master");
    EXPECT_EQ(Text(row.titleText), "All-Master");
    EXPECT_EQ(Text(row.descriptionText), Journal::achievementMaster[index].description);
    EXPECT_EQ(row.sliderFill.Get()->Color(), row.progressBarCompleteColor);
}

TEST_F(AchievementScreenTest, AGrantShowsThePopupWithItsIconTitleDescriptionAndSound) {
    // Plays are counted against this baseline, so earlier sounds from the same source do not
    // matter.
    const int playsBefore = PopupSound().PlayCount();
    EXPECT_FALSE(Popup().IsShowing());
    Complete("Furious Power");
    Runtime().RunFrames(1);

    const Achievement& granted = *Journal::GetAchievement("Furious Power");
    EXPECT_TRUE(Popup().IsShowing());
    EXPECT_EQ(PopupTitle(), "Furious Power completed!");
    EXPECT_EQ(Get<Engine::Label>("AchievementPopup/Description").Text(), granted.description);
    EXPECT_EQ(Get<Engine::Image>("AchievementPopup/Icon").Sprite(), "Achievements/FuriousPower");
    EXPECT_EQ(PopupSound().PlayCount(), playsBefore + 1);
    EXPECT_EQ(PopupSound().LastPlayedClip(), Achievements::AchievementScreen::PopupSound);

    // It comes down into view, then leaves again.
    Runtime().RunFor(Achievements::AchievementUIPopup::AnimationSeconds / 2);
    // Screen y grows downwards: a top edge of at least 0 is on screen, while a bottom edge below
    // 0, checked at the end, means the popup has left over the top.
    const float shownTop = Get<Engine::RectTransform>("AchievementPopup").WorldRect().y;
    EXPECT_GE(shownTop, 0);
    // Together with the half run above this makes one and a half animation lengths, safely past
    // the end of a single showing.
    Runtime().RunFor(Achievements::AchievementUIPopup::AnimationSeconds);
    EXPECT_FALSE(Popup().IsShowing());
    EXPECT_LT(Get<Engine::RectTransform>("AchievementPopup").WorldRect().YMax(), 0);
}

TEST_F(AchievementScreenTest, GrantsInOneFrameAreAllShownInTurnWithTheirSounds) {
    const int playsBefore = PopupSound().PlayCount();
    Complete("Furious Power");
    Complete("Hydraulic Behemoth");
    Complete("Like the Jaws");
    Runtime().RunFrames(1);
    EXPECT_EQ(PopupTitle(), "Furious Power completed!");
    // The first of the three grants is already on display after one frame, which leaves two in the
    // queue.
    EXPECT_EQ(Get<Achievements::AchievementGranter>("AchievementPopup").WaitingCount(), 2);

    std::vector<std::string> shown{PopupTitle()};
    // Runs 1200 frames, which must be enough for three full showings, since the popup has to be
    // gone by the end. A title is recorded only when it differs from the last one, so many frames
    // of one popup give one entry.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        Runtime().RunFrames(1);
        if (PopupTitle() != shown.back()) {
            shown.push_back(PopupTitle());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Furious Power completed!", "Hydraulic Behemoth completed!",
                                               "Like the Jaws completed!"}));
    // The title list cannot reveal the same popup shown twice in a row, but the sound count can.
    EXPECT_EQ(PopupSound().PlayCount(), playsBefore + 3);
    EXPECT_FALSE(Popup().IsShowing());
}

TEST_F(AchievementScreenTest, TheListScrollsByDragAndByWheel) {
    Panel().SetActive(true);
    Runtime().RunFrames(2);
    auto& list = Get<Engine::ScrollView>("Achievement_UI_List/List");
    // Also protects the division by this height in the wheel check.
    ASSERT_GT(list.ScrollableHeight(), 0) << "sixteen rows are taller than the screen";
    const Engine::Vector2 middle = Engine::UiQuery::ScreenCenter(list);
    // Dragging 400 upwards pulls the content up, so the scroll position rises from the top of the
    // list.
    Engine::UiQuery::Drag(Runtime(), middle, middle - Engine::Vector2{0, 400});
    const float dragged = list.ScrollPosition();
    EXPECT_GT(dragged, 0);

    // The pointer is placed over the list first so that the wheel step is aimed at it, and both
    // queued events take effect in the next frame.
    Engine::Input::QueuePointerMove(middle);
    Engine::Input::QueueScroll(-1);
    Runtime().RunFrames(1);
    // The position is a fraction of the scrollable height, not pixels. If that height were ten
    // wheel steps, one step would add 0.1.
    EXPECT_NEAR(list.ScrollPosition(),
                dragged + Engine::ScrollView::kPixelsPerWheelStep / list.ScrollableHeight(), 1e-4);
}

TEST_F(AchievementScreenTest, DeveloperKeysWorkOnlyInADevelopmentBuild) {
    // The non-development case must come first: the development case leaves a save file behind,
    // which would fail the check that none exists.
    const struct {
        bool development;
        int expectedSteps;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        Engine::Application::SetDevelopmentBuild(c.development);
        const int before = Journal::GetAchievement(1)->value;
        const int discoveryBefore = Journal::GetAchievement("Discovery")->value;
        PressKey(Engine::Key::Q);
        PressKey(Engine::Key::P);
        // Q and P together add 2 to the achievement with id 1 and 1 to Discovery in a development
        // build, and nothing otherwise. Starting values are read again each round because the
        // journal keeps the changes.
        EXPECT_EQ(Journal::GetAchievement(1)->value, before + 2 * c.expectedSteps) << c.development;
        EXPECT_EQ(Journal::GetAchievement("Discovery")->value, discoveryBefore + c.expectedSteps);
        PressKey(Engine::Key::S);
        EXPECT_EQ(std::filesystem::exists(Journal::SaveFilePath()), c.development);
    }
    // The build flag is static and would carry over into later tests. The checks above are
    // non-fatal, so a failed one still reaches this reset.
    Engine::Application::ResetToDefaults();
}

TEST_F(AchievementScreenTest, TheJournalCanvasIsMadeOnceAndSurvivesASceneReload) {
    // The scene already has its canvas, so this call must hand back the existing object; the
    // address comparison proves that no second one was made.
    Engine::SceneObject& canvas =
        Achievements::AchievementScreen::BuildJournalCanvas(Runtime().SceneManager().ActiveScene());
    EXPECT_EQ(&canvas, &Achievements::JournalCanvas::Instance->GameObject());
    {
        // Scoped so that the capture covers only the duplicate canvas and ends with the block.
        Engine::Log::Capture capture;
        Engine::SceneObject* extra = Runtime().SceneManager().ActiveScene().CreateObject("Extra");
        extra->AddComponent<Achievements::JournalCanvas>();
        EXPECT_TRUE(capture.Contains(Achievements::JournalCanvas::DuplicateWarning));
        // The warning is logged as soon as the component is added, but the extra object is looked
        // for only after a frame, when its removal has taken effect.
        Runtime().RunFrames(1);
        EXPECT_EQ(Engine::UiQuery::FindObject("Extra"), nullptr);
    }

    Runtime().SceneManager().LoadScene(MainScene::Name);
    Runtime().RunFrames(2);
    ASSERT_NE(Achievements::JournalCanvas::Instance, nullptr);
    EXPECT_EQ(&Achievements::JournalCanvas::Instance->GameObject(), &canvas) << "the same canvas, kept";
    // The canvas outlives the panel it used to toggle, so it must find the one in the reloaded
    // scene. The grant below checks the same for the popup.
    PressKey(Achievements::JournalCanvas::Instance->togglePanel);
    EXPECT_TRUE(Panel().ActiveInHierarchy()) << "the key opens the new scene's list";
    Complete("Furious Power");
    Runtime().RunFrames(1);
    EXPECT_EQ(PopupTitle(), "Furious Power completed!");
}

// A row on its own, fed achievements of every shape.
TEST_F(AchievementScreenTest, ARowShowsProgressAsAFractionOrAPercentage) {
    Engine::SceneObject* row =
        Runtime().SceneManager().ActiveScene().Instantiate(Achievements::AchievementScreen::RowTemplate());
    auto& element = *row->GetComponent<AchievementUIElement>();
    // The bar is value / needed * 100 whichever text format is used: 1 of 3 fills it to 33.33,
    // shown as "33.3%" or "1/3". Percentages are rounded to one decimal, so 2 of 3 reads "66.7%".
    const struct {
        int value;
        int needed;
        bool percentage;
        const char* text;
        float bar;
    } cases[] = {
        {1, 3, true, "33.3%", 100.0f / 3}, {1, 3, false, "1/3", 100.0f / 3}, {0, 600, true, "0.0%", 0},
        {2, 3, true, "66.7%", 200.0f / 3}, {25, 25, false, "25/25", 100},
    };
    for (const auto& c : cases) {
        Achievement achievement(7, "Row", "", c.value, "A row", c.needed, c.percentage, 15, false, "");
        // One row is reused for all cases, so each call must overwrite what the previous one
        // displayed.
        element.SetAchievementValues(achievement);
        EXPECT_EQ(Text(element.valueText), c.text);
        EXPECT_NEAR(element.valueSlider.Get()->Value(), c.bar, 1e-3) << c.text;
        EXPECT_EQ(Text(element.rewardText), "15");
        EXPECT_EQ(Text(element.titleText), "Row");
        EXPECT_EQ(element.titleText.Get()->Alignment(), Engine::TextAlignment::TopLeft);
    }
}

TEST_F(AchievementScreenTest, ATrophyCellShowsItsCollectedPictureAndName) {
    Engine::Scene& scene = Runtime().SceneManager().ActiveScene();
    Engine::SceneObject* cell = scene.CreateObject("Cell");
    auto* unknown = scene.CreateObject("Unknown", cell)->AddComponent<Engine::Image>();
    Engine::SceneObject* collectedObject = scene.CreateObject("Collected", cell);
    auto* collected = collectedObject->AddComponent<Engine::Image>();
    auto* name = scene.CreateObject("Name", collectedObject)->AddComponent<Engine::Label>();
    // Starts hidden, so the test can tell that displaying the trophy switches the two pictures
    // over.
    collectedObject->SetActive(false);
    auto* trophy = cell->AddComponent<Achievements::TrophieCell>();
    trophy->unknownTrophie = Engine::Handle(unknown);
    trophy->collectedTrophie = Engine::Handle(collected);
    trophy->trophieName = "Golden Gear";
    // The cell is given no handle to the name label, so it has to reach it through the collected
    // picture's child. The sprite path is the fixed folder plus the trophy name.
    trophy->DisplayTrophie();
    EXPECT_FALSE(unknown->GameObject().ActiveSelf());
    EXPECT_TRUE(collectedObject->ActiveSelf());
    EXPECT_EQ(collected->Sprite(), "Refines/RefinesSprites/Golden Gear");
    EXPECT_EQ(name->Text(), "Golden Gear");
}

}  // namespace
}  // namespace Stonvik::Testing
