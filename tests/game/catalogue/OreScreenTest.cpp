/*
 * Plays the ore screen inside a running main scene and checks both what the slots show and what a
 * tap does to the player. A test picks the unlock mode, starts the scene, sets tonnage, level or
 * built ores, opens the screen and then taps widgets or calls a slot's actions. Player state
 * changes with the tap itself, but slots redraw on a timer, so a Refresh has to come between a
 * change and a look at the layouts of slots already open. Tonnage is kept in kilograms while
 * requirements are in tonnes, which is why 1000 unlocks an ore that needs one tonne.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ScrollView.h"
#include "game/catalogue/OreSlotSetUp.h"
#include "game/core/Consts.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/OreScreenLayout.h"
#include "game/ui/NavigationPanel.h"
#include "sdk/ads/RewardedVideo.h"
#include "tests/game/catalogue/OreScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Consts;

// Adds the choice of mode to the shared fixture; the level numbers quoted in these tests hold for
// the short-gap table it selects.
class OreScreenTest : public OreScreenFixture {
  protected:
    // With levelMode ores unlock by player level, otherwise by crushed tonnage; shortcut turns on
    // early unlocking by watching videos. The flags are set before the scene is built so that
    // nothing in it starts up in another mode.
    void StartIn(bool levelMode, bool shortcut = false) {
        Consts::LvlProgression = levelMode;
        Consts::Upgrade_RV = shortcut;
        // The short-gap level table: Wood 4, Coal 8, Copper 11, Gold 29.
        Consts::OresBiggerGaps = false;
        StartMainScene();
    }
};

TEST(OreSlotTexts, TonnesUpToAMillionShowEveryDigitAndLargerOnesWholeMillions) {
    struct Case {
        int64_t tons;
        const char* text;
    };
    // The short form begins just past a million, so 1,000,000 is still written out. Millions are
    // cut and not rounded: 2,500,000 gives "2m".
    for (const Case& c : {Case{0, "0"}, Case{999'999, "999999"}, Case{1'000'000, "1000000"},
                          Case{1'000'001, "1m"}, Case{2'500'000, "2m"}, Case{56'000'000'000, "56000m"}}) {
        EXPECT_EQ(OreSlotSetUp::GetTonnesDisplayText(c.tons), c.text) << c.tons;
    }
}

TEST_F(OreScreenTest, AFreshGameShowsTheFirstOreBeingCrushedAndTheRestLockedWithTheirTonnage) {
    StartIn(false);
    // In kilograms, so the slots below show it as 1,234.50 tonnes.
    player().crushedAmount = 1'234'500;
    OpenOreScreen();
    OreSlotSetUp& stone = Slot("Stone");
    EXPECT_EQ(Text(stone.name), "Stone");
    EXPECT_EQ(Engine::UiQuery::TextAt("OrePanel/Content/List/Grid/OreSlot/Income"), "[gold_coin] 1/kg");
    EXPECT_TRUE(Shown(stone.activeLayout));
    EXPECT_TRUE(Shown(stone.selected));
    EXPECT_FALSE(Shown(stone.newText));
    EXPECT_FALSE(Shown(stone.inactiveLayout));

    OreSlotSetUp& meteorite = Slot("Meteorite");
    EXPECT_FALSE(Shown(meteorite.activeLayout));
    EXPECT_TRUE(Shown(meteorite.inactiveLayout));
    EXPECT_EQ(Text(meteorite.requiredTonnes), "1,234.50/<size=100%>4m<size=70%>T");
    EXPECT_EQ(Text(meteorite.incomeText), OreSlotSetUp::IncomeText(1450));
    // The bar divides by the exact 4,500,000 tonnes, about 0.00027 here, although the text beside
    // it shortens the requirement to "4m".
    EXPECT_NEAR(meteorite.progressBar.Get()->Value(), 1234.5 / 4'500'000, 1e-6);
}

TEST_F(OreScreenTest, LevelModeShowsTheRequiredLevelOnLockedSlots) {
    StartIn(true);
    player().Level = 5;
    OpenOreScreen();
    OreSlotSetUp& coal = Slot("Coal");
    EXPECT_TRUE(Shown(coal.inactiveLayout));
    EXPECT_EQ(Text(coal.requiredTonnes), "<size=80%>Required Lvl: 8");
    // In level mode the bar is the player's level over the required one, here 5 / 8 = 0.625.
    EXPECT_FLOAT_EQ(coal.progressBar.Get()->Value(), 5.0f / 8.0f);
    // Wood needs level 4: unlocked, more valuable than the stone being crushed, so marked new.
    EXPECT_TRUE(Shown(Slot("Wood").activeLayout));
    EXPECT_TRUE(Shown(Slot("Wood").newText));
}

// Touching the next, more valuable ore asks first; accepting builds a new crusher with it from scratch.
TEST_F(OreScreenTest, ANewlyUnlockedOreAsksForANewCrusherAndAcceptingBuildsIt) {
    StartIn(false);
    // Exactly the one tonne Wood needs: reaching the requirement is enough, as the locked-slot
    // test with 999 shows from the other side.
    player().crushedAmount = 1000;
    // Money and one speed upgrade are given so that the reset can be seen: accepting takes the
    // money to 0 and the speed level from 2 back to 1.
    player().playerMoney = Engine::BigInteger(5000);
    player().Wheel.UpgradeRotationSpeed(false);
    OpenOreScreen();
    TapWidget(*Slot("Wood").slotButton.Get());
    // QuestionOpen is false when there is no dialog instance, so this ASSERT also guards the
    // pointer used from here on.
    ASSERT_TRUE(QuestionOpen());
    auto* dialog = UI::ConfirmationDialog::Instance;
    EXPECT_EQ(dialog->dialogTitle.Get()->Text(), "Crush new Ore!");
    EXPECT_EQ(dialog->dialogDescription.Get()->Text(), OreSlotSetUp::NewCrusherDescription("Wood", 1));
    EXPECT_EQ(dialog->acceptText.Get()->Text(), "New crusher!");
    EXPECT_EQ(dialog->cancelText.Get()->Text(), "Cancel");
    EXPECT_EQ(player().LastUnlockedOre->name, "Stone") << "nothing changes before the answer";

    TapWidget(*dialog->acceptButton.Get());
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(player().LastUnlockedOre->name, "Wood");
    EXPECT_EQ(player().CurrentOre()->name, "Wood");
    EXPECT_EQ(player().playerMoney, Engine::BigInteger(0));
    EXPECT_EQ(player().Wheel.GetLevels().at("speedUpgradeLevel"), 1) << "the new crusher starts from scratch";
    EXPECT_DOUBLE_EQ(player().crushedAmount, 1000) << "tonnage stays";
    // The slots still show the state from before the answer until their display timer has passed
    // once more.
    Refresh();
    EXPECT_TRUE(Shown(Slot("Wood").selected));
    EXPECT_FALSE(Shown(Slot("Wood").newText));
    EXPECT_FALSE(Shown(Slot("Stone").selected));
}

// Same tonnage and same tap as when accepting, so the answer alone makes the difference.
TEST_F(OreScreenTest, CancellingTheNewCrusherQuestionChangesNothing) {
    StartIn(false);
    player().crushedAmount = 1000;
    OpenOreScreen();
    TapWidget(*Slot("Wood").slotButton.Get());
    ASSERT_TRUE(QuestionOpen());
    TapWidget(*UI::ConfirmationDialog::Instance->cancelButton.Get());
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(player().LastUnlockedOre->name, "Stone");
    EXPECT_EQ(player().CurrentOre()->name, "Stone");
}

TEST_F(OreScreenTest, AnOlderOreSwitchesAtOnceAndKeepsEveryUpgrade) {
    StartIn(false);
    player().crushedAmount = 30'000;
    // Coal becomes both the last ore built and the one being crushed. Wood, rank 1, lies below it,
    // so the tap switches without a question and Coal stays the last one built.
    HaveBuilt(2);
    player().playerMoney = Engine::BigInteger(777);
    player().Wheel.UpgradeRotationSpeed(false);
    OpenOreScreen();
    TapWidget(*Slot("Wood").slotButton.Get());
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(player().CurrentOre()->name, "Wood");
    EXPECT_EQ(player().LastUnlockedOre->name, "Coal");
    EXPECT_EQ(player().playerMoney, Engine::BigInteger(777));
    EXPECT_EQ(player().Wheel.GetLevels().at("speedUpgradeLevel"), 2);
}

// Both modes: a kilogram short of Wood's ton, a level short of its level 4.
class LockedOreSlotTest : public OreScreenFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LockedOreSlotTest, ALockedSlotIgnoresATouch) {
    // StartIn belongs to the other fixture, so the flags are set by hand here, again before the
    // scene starts.
    Consts::LvlProgression = GetParam();
    Consts::OresBiggerGaps = false;
    StartMainScene();
    // Both amounts are set whatever the mode, which lets one test body serve the two.
    player().crushedAmount = 999;
    player().Level = 3;
    OpenOreScreen();
    // TapWidget first asserts that the button can be pressed, so a locked slot's button stays
    // active and it is the slot's own action that turns the touch down.
    TapWidget(*Slot("Wood").slotButton.Get());
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(player().CurrentOre()->name, "Stone");
    EXPECT_EQ(player().LastUnlockedOre->name, "Stone");
}

INSTANTIATE_TEST_SUITE_P(BothModes, LockedOreSlotTest, ::testing::Bool());

TEST_F(OreScreenTest, AnOreNeedingNoTonnageIsUnlockedInTonnageMode) {
    StartIn(false);
    // Wood is made current so that tapping Stone is a real switch; Stone needs 0 tonnes and must
    // not count as locked for that.
    HaveBuilt(1);
    OpenOreScreen();
    EXPECT_TRUE(Shown(Slot("Stone").activeLayout));
    TapWidget(*Slot("Stone").slotButton.Get());
    EXPECT_EQ(player().CurrentOre()->name, "Stone");
}

// The shortcut, level mode with the early unlock switched on: the player crushes the last ore built,
// Coal (rank 2); Copper (rank 3) needs level 11.
TEST_F(OreScreenTest, OneLevelShortTheNextOreOffersItsShortcutAndTwoVideosUnlockIt) {
    StartIn(true, true);
    player().Level = 10;
    HaveBuilt(2);
    // Without a loaded video the shortcut button is greyed, and the tap below would fail its
    // check.
    LoadRewardedVideo();
    OpenOreScreen();
    OreSlotSetUp& copper = Slot("Copper");
    EXPECT_TRUE(Shown(copper.unlockEarlierLayout));
    EXPECT_FALSE(Shown(copper.inactiveLayout));
    EXPECT_EQ(Text(copper.earlierInfo), "Shortcut to next Ore?\n<size=90%>0/2");
    // Copper needs level 11 and the player has 10, so one level is missing and the first number of
    // its 2/3/4 row applies.
    EXPECT_EQ(copper.RequiredRVAds(), 2);
    // The ore after it is too far off for a shortcut and shows no offer.
    EXPECT_FALSE(Shown(Slot("IceCube").unlockEarlierLayout));

    // The first of two videos is only counted; the level does not move yet.
    TapWidget(*copper.adsButton.Get());
    EXPECT_EQ(player().watchedUpgradeRVAds, 1);
    EXPECT_EQ(player().Level, 10);
    Refresh();
    EXPECT_EQ(Text(copper.earlierInfo), "Shortcut to next Ore?\n<size=90%>1/2");
    // The second tap needs a video loaded again, and the Refresh after it gives the slot time to
    // enable its button.
    LoadRewardedVideo();
    Refresh();
    TapWidget(*copper.adsButton.Get());
    // The second video completes the shortcut: the level rises to Copper's 11 and the counter
    // returns to 0 for the next offer.
    EXPECT_EQ(player().Level, 11);
    EXPECT_EQ(player().watchedUpgradeRVAds, 0);
    Refresh();
    EXPECT_TRUE(Shown(copper.activeLayout));
    EXPECT_FALSE(Shown(copper.unlockEarlierLayout));
    // The shortcut only unlocks the ore. It is marked new and still has to be built by tapping the
    // slot and accepting.
    EXPECT_TRUE(Shown(copper.newText));
    // Built through its slot as usual.
    TapWidget(*copper.slotButton.Get());
    EXPECT_TRUE(QuestionOpen());
}

TEST_F(OreScreenTest, WithoutALoadedVideoTheShortcutButtonIsGreyedAndCountsNothing) {
    StartIn(true, true);
    player().Level = 10;
    HaveBuilt(2);
    OpenOreScreen();
    ASSERT_FALSE(Sdk::RewardedVideo::Instance().IsLoaded());
    OreSlotSetUp& copper = Slot("Copper");
    ASSERT_TRUE(Shown(copper.unlockEarlierLayout));
    EXPECT_FALSE(copper.adsButton.Get()->Interactable());
    // Called directly because TapWidget would refuse the greyed button; the action itself must
    // count nothing without a video.
    copper.UnlockEarlierAction();
    EXPECT_EQ(player().watchedUpgradeRVAds, 0);
}

TEST_F(OreScreenTest, FourLevelsShortTheNextOreHintsAtWhenItsShortcutComes) {
    StartIn(true, true);
    player().Level = 7;
    HaveBuilt(2);
    OpenOreScreen();
    OreSlotSetUp& copper = Slot("Copper");
    // A shortcut reaches at most three levels. Copper needs 11, so it opens at 11 - 3 = 8, the
    // level named in the hint, and level 7 gives -1.
    EXPECT_EQ(copper.RequiredRVAds(), -1);
    EXPECT_FALSE(Shown(copper.unlockEarlierLayout));
    EXPECT_TRUE(Shown(copper.inactiveLayout));
    EXPECT_EQ(Text(copper.shortcutInfo), "Shortcut available at level 8");
    // Only the ore right after the last one built gets the hint.
    EXPECT_EQ(Text(Slot("IceCube").shortcutInfo), "");
}

TEST_F(OreScreenTest, VideosNeededFollowHowManyLevelsShortAndTheOresRow) {
    StartIn(true, true);
    HaveBuilt(2);
    OpenOreScreen();
    struct Case {
        const char* ore;
        int level;
        int videos;
    };
    // Copper (rank 3, level 11) is in the 2/3/4 row; Gold (rank 8, level 29) in the 3/5/7 row.
    for (const Case& c :
         {Case{"Copper", 10, 2}, Case{"Copper", 9, 3}, Case{"Copper", 8, 4}, Case{"Copper", 7, -1},
          Case{"Copper", 11, -1}, Case{"Gold", 28, 3}, Case{"Gold", 26, 7}}) {
        // The answer is worked out at the call, so no Refresh is needed. Copper at level 9 is two
        // short and takes the second number, 3; Gold at 26 is three short and takes the third, 7.
        // Nothing missing, as with Copper at 11, gives -1. Gold is not the next ore after Coal, so
        // this number alone does not mean that an offer is shown.
        player().Level = c.level;
        EXPECT_EQ(Slot(c.ore).RequiredRVAds(), c.videos) << c.ore << " at level " << c.level;
    }
    // Rows are indexed by rank. Three rows cover ranks 0 to 2, so Copper at rank 3 falls just
    // outside.
    Consts::RV_Skips_Required.resize(3);
    player().Level = 10;
    EXPECT_EQ(Slot("Copper").RequiredRVAds(), -1) << "an ore beyond the table has no shortcut";
}

// Crushing an older ore than the last one built, a completed shortcut unlocks the ore after the one
// being crushed: the level rises only to that ore's requirement.
TEST_F(OreScreenTest, AShortcutCompletedWhileCrushingAnOlderOreUnlocksTheOreAfterIt) {
    StartIn(true, true);
    player().Level = 10;
    HaveBuilt(2);
    // From here the ore after the last one built is Copper, but the ore after the one being
    // crushed is Wood.
    player().SetCurrentOre(OreAt(0));
    // One of Copper's two videos counts as watched, so the single EarlierRewardAction below
    // completes the shortcut without playing one.
    player().watchedUpgradeRVAds = 1;
    OpenOreScreen();
    Slot("Copper").EarlierRewardAction();
    EXPECT_EQ(player().Level, 4) << "Wood's level, below Copper's 11";
    EXPECT_EQ(player().watchedUpgradeRVAds, 0);
    EXPECT_DOUBLE_EQ(player().crushedAmount, 1000);
}

TEST_F(OreScreenTest, TheMarkOnTheOresButtonShowsWhenTheNextOreCanBeBuiltAndHidesAfterTheLast) {
    StartIn(false);
    Engine::SceneObject& mark = Object("OresToggle/NewOreMark");
    // The mark is updated while the scene runs, so time has to pass between a change and the
    // check.
    Runtime().RunFor(0.6f);
    EXPECT_FALSE(mark.ActiveSelf());
    player().crushedAmount = 1000;
    Runtime().RunFor(0.6f);
    EXPECT_TRUE(mark.ActiveSelf());
    // With Wood built the next ore is Coal, for which the one tonne crushed is not enough, so the
    // mark goes away.
    HaveBuilt(1);
    Runtime().RunFor(0.6f);
    EXPECT_FALSE(mark.ActiveSelf());

    HaveBuilt(static_cast<int>(player().AllAvailableOres.size()) - 1);
    Runtime().RunFor(0.6f);
    EXPECT_FALSE(mark.ActiveSelf());
    // Even a lost last ore does not bring it back: the mark has finished.
    HaveBuilt(0);
    // Stone as last ore with 1000 kg crushed is the state that showed the mark earlier, so its
    // staying hidden proves that it has stopped for good. The wait is twice as long to give it
    // time to come back.
    Runtime().RunFor(1.2f);
    EXPECT_FALSE(mark.ActiveSelf());
}

TEST_F(OreScreenTest, TheListScrollsByDragAndByTheMouseWheel) {
    StartIn(false);
    OpenOreScreen();
    auto& list = Get<Engine::ScrollView>("OrePanel/Content/List");
    ASSERT_GT(list.ScrollableHeight(), 0) << "every ore fits: nothing to scroll";
    const Engine::Vector2 middle = Engine::UiQuery::ScreenCenter(list);
    Engine::UiQuery::Drag(Runtime(), middle, {middle.x, middle.y - 400});
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 1);
    // The pointer is placed over the list first so that the wheel has a target; both inputs are
    // queued and take effect in the frame run next. The wheel must then move the list off the end
    // where the drag left it.
    Engine::Input::QueuePointerMove(middle);
    Engine::Input::QueueScroll(1);
    Runtime().RunFrames(1);
    EXPECT_LT(list.ScrollPosition(), 1);
    EXPECT_EQ(player().CurrentOre()->name, "Stone") << "the drag pressed a slot";
}

TEST_F(OreScreenTest, ASlotWithoutAnOreShowsNothingAndIgnoresATouch) {
    StartIn(false);
    // A huge tonnage rules out a locked ore as the reason why the touch does nothing.
    player().crushedAmount = 1e12;
    OpenOreScreen();
    Engine::SceneObject& grid = Object("OrePanel/Content/List/Grid");
    // A slot made straight from the template has not been given an ore. It joins the same grid as
    // the others, and the Refresh gives its display time to run.
    Engine::SceneObject* empty =
        Runtime().SceneManager().ActiveScene().Instantiate(OreScreenLayout::SlotTemplate(), &grid);
    Refresh();
    auto* slot = empty->GetComponent<OreSlotSetUp>();
    EXPECT_FALSE(Shown(slot->activeLayout));
    EXPECT_FALSE(Shown(slot->inactiveLayout));
    EXPECT_FALSE(Shown(slot->unlockEarlierLayout));
    EXPECT_EQ(Text(slot->name), "");
    // The action is called directly, so it must cope with a missing ore by itself and not rely on
    // hidden widgets.
    slot->SelectOreAction();
    EXPECT_FALSE(QuestionOpen());
    EXPECT_EQ(player().CurrentOre()->name, "Stone");
}

TEST_F(OreScreenTest, TheGridHoldsOneSlotPerOreInUnlockOrderInPlainCells) {
    StartIn(false);
    OpenOreScreen();
    Engine::SceneObject& grid = Object("OrePanel/Content/List/Grid");
    // Stopping on a wrong count keeps OreAt in range below, as it throws for a rank past the last
    // ore.
    ASSERT_EQ(grid.ChildCount(), static_cast<int>(player().AllAvailableOres.size()));
    for (int i = 0; i < grid.ChildCount(); ++i) {
        EXPECT_EQ(grid.Child(i)->GetComponent<OreSlotSetUp>()->currentOre->name, OreAt(i)->name);
    }
    EXPECT_EQ(grid.GetComponent<Engine::GridLayout>()->cellSize, (Engine::Vector2{200, 200}));
}

// The autoplayer builds ores the way a player does: it opens the ore screen, touches the slot and accepts
// the question, one step apart, and leaves the screen closed again.
TEST_F(OreScreenTest, TheAutoplayerBuildsTheNextOreThroughTheOreScreen) {
    StartIn(false);
    AutoPlayer autoPlayer;
    player().crushedAmount = 1000;
    auto* navigation = UI::NavigationPanel::Instance;
    ASSERT_TRUE(autoPlayer.Step());
    // The frame between the steps lets the opened screen build its slots, so that the next step
    // has a slot for Wood to touch.
    Runtime().RunFrames(1);
    EXPECT_FALSE(navigation->MainPanelVisibile()) << "the ore screen did not open";
    EXPECT_EQ(player().LastUnlockedOre->name, "Stone");
    EXPECT_EQ(autoPlayer.OresBuilt(), 0);

    // This one step taps the slot, accepts the question and closes the screen, and the count of
    // ores built moves from 0 to 1.
    ASSERT_TRUE(autoPlayer.Step());
    Runtime().RunFrames(1);
    EXPECT_EQ(player().LastUnlockedOre->name, "Wood");
    EXPECT_EQ(player().CurrentOre()->name, "Wood");
    EXPECT_EQ(autoPlayer.OresBuilt(), 1);
    EXPECT_TRUE(navigation->MainPanelVisibile()) << "the ore screen was left open";
    EXPECT_FALSE(QuestionOpen());
}

}  // namespace
}  // namespace Stonvik::Testing
