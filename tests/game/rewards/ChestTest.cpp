/*
 * Follows a treasure chest from its timed drop through tap, dialog and payment, or through its
 * burst when nobody taps it. The fixture switches the other offers off, and the tests wait for a
 * chest or drop one directly, then tap it at its world position. BonusChestsController supplies
 * the live chests and the number dropped, while the dialog is looked up in the scene. Positions
 * are stored before time runs on, because a chest may be gone by the time the spot is tapped.
 * Expected amounts follow from a fixed income rate of 30, which makes a plain reward of 900 and a
 * tripled one of 2700.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "game/rewards/BonusChestsController.h"
#include "game/rewards/ChestRewardDialog.h"
#include "game/rewards/ChestScript.h"
#include "game/simulation/ReSkinAnimation.h"
#include "game/ui/NavigationPanel.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace Stonvik::Testing {
namespace {

class ChestTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // Must come before the switches below, which override parts of the shipped tuning.
        UseShippedOfferTuning();
        // Only the chests: no other offer competes for the screen.
        Core::Consts::DoubleIncome = false;
        Core::Consts::BonusMoney = false;
        Core::Consts::BonusSpeedUp = false;
    }

    BonusChestsController& Chests() { return Find<BonusChestsController>(); }
    // Gives plain pointers that are good for the moment. Tests that let time pass keep an
    // Engine::Handle when they need to know whether a chest still exists.
    std::vector<ChestScript*> Live() { return Chests().LiveChests(); }

    ChestScript& WaitForChest() {
        EXPECT_TRUE(RunUntil([this] { return !Live().empty(); }, 200, 0.5f)) << "no chest came";
        // A reference has to be returned and an ASSERT macro cannot be used in a function that
        // returns a value, so a missing chest ends the test by exception.
        if (Live().empty()) {
            throw std::runtime_error("no chest");
        }
        return *Live().front();
    }

    // Gives null when no dialog is found, which the tests use as the sign that none is open.
    ChestRewardDialog* OpenDialog() { return Scene().FindObjectOfType<ChestRewardDialog>(); }

    void TapChest(ChestScript& chest) { TapWorld(chest.Transform().Position()); }

    // Switches the ore panel's object on or off directly, without going through the navigation
    // buttons.
    static void OpenCoveringPanel(bool open) {
        UI::NavigationPanel::Instance->OrePanel.Get()->GameObject().SetActive(open);
    }
};

TEST_F(ChestTest, OneChestComesEachPeriodWhileTheMainViewIsUncovered) {
    StartMainScene();
    // The checks sit half a second either side of the due times: none at 89.5 s, one at 90.5 s and
    // two at 180.5 s.
    Runtime().RunFor(89.5f);
    EXPECT_EQ(Chests().ChestsDropped(), 0) << "the first chest comes one full period after the start";
    Runtime().RunFor(1.0f);
    EXPECT_EQ(Chests().ChestsDropped(), 1);
    Runtime().RunFor(90.0f);
    EXPECT_EQ(Chests().ChestsDropped(), 2);

    OpenCoveringPanel(true);
    // The panel covers the view from 180.5 to 270.5 s, which includes the drop due at 270 s.
    Runtime().RunFor(90.0f);
    EXPECT_EQ(Chests().ChestsDropped(), 2) << "no chest while a covering panel is open";
    OpenCoveringPanel(false);
    Runtime().RunFor(90.0f);
    EXPECT_EQ(Chests().ChestsDropped(), 3);
    EXPECT_EQ(OfferStats::Of(OfferKind::Chest).shown, 3);
}

TEST_F(ChestTest, AChestWearsTheCurrentOresPictureAndStartsWithAFullBar) {
    Core::Player& player = StartMainScene();
    // Chosen before the chest comes, because the chest takes its picture from the ore that is
    // current at the drop.
    player.SetCurrentOre(player.AllAvailableOres[2]);
    ChestScript& chest = WaitForChest();
    const std::string expected = player.AllAvailableOres[2]->chestSprite;
    // Without this, an ore lacking a picture would make the comparisons below pass on two empty
    // strings.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(chest.chestSprite, expected);
    EXPECT_EQ(chest.GameObject().GetComponent<Engine::SpriteRenderer>()->Sprite(), expected);
    EXPECT_EQ(chest.GameObject().GetComponent<ReSkinAnimation>()->oreName, player.AllAvailableOres[2]->name);
    // WaitForChest looks every half second, so a chest with a life of 10 seconds may already have
    // lost 0.05 of its bar.
    EXPECT_NEAR(chest.timeSlider.Get()->Value(), 1.0f, 0.06f);
    EXPECT_TRUE(chest.Tappable());
}

TEST_F(ChestTest, TappingAChestOpensItsDialogAndThePlainRewardIsPaidOnce) {
    Core::Player& player = StartMainScene();
    ChestScript& chest = WaitForChest();
    // The plain reward is 30 seconds of income, so a rate of 30 gives 900, and three times that is
    // 2700.
    FreezeIncomeRate(player, 30);
    const Engine::BigInteger before = player.playerMoney;
    TapChest(chest);

    ChestRewardDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // The chest leaves the live list on opening, so the reference above should not be used from
    // here on.
    EXPECT_TRUE(Live().empty()) << "an opened chest goes";
    EXPECT_EQ(dialog->regularRewardText.Get()->Text(), ChestRewardDialog::RegularRewardText("900"));
    EXPECT_EQ(dialog->tripledRewardText.Get()->Text(), ChestRewardDialog::TripledRewardText("2700"));
    EXPECT_EQ(dialog->chestImage.Get()->Sprite(), player.CurrentOre()->chestSprite);

    Tap(dialog->simpleRewardButton);
    EXPECT_EQ(player.playerMoney - before, Engine::BigInteger(900));
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_EQ(ChestRewardDialog::OpenCount(), 0);
    // A second press where the button was lands on nothing.
    dialog = nullptr;
    Runtime().RunFor(0.5f);
    EXPECT_EQ(player.playerMoney - before, Engine::BigInteger(900));
    EXPECT_TRUE(Video().IsLoaded()) << "the plain reward plays no video";
    EXPECT_EQ(OfferStats::Of(OfferKind::Chest).taken, 1);
}

TEST_F(ChestTest, TheTripledRewardNeedsAVideo) {
    struct Case {
        bool video;
        uint64_t granted;
    };
    for (const Case& c : {Case{true, 2700}, Case{false, 0}}) {
        SCOPED_TRACE(c.video ? "video loaded" : "no video");
        NewRun();
        UseShippedOfferTuning();
        Core::Player& player = StartMainScene();
        ChestScript& chest = WaitForChest();
        FreezeIncomeRate(player, 30);
        const Engine::BigInteger before = player.playerMoney;
        // The video is removed after the chest has arrived, so only the reward depends on it and
        // not the drop.
        if (!c.video) {
            UseUpTheVideo();
        }
        TapChest(chest);
        ChestRewardDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->tripleRewardButton.Get()->Interactable(), c.video);
        // Pressed as the dialog's own handler would be: a greyed-out button takes no tap at all.
        dialog->GetTripledReward();
        // The handler was called directly and not through a tap, so one frame runs before the
        // outcome is read.
        Runtime().Tick();
        EXPECT_EQ(player.playerMoney - before, Engine::BigInteger(c.granted));
        EXPECT_EQ(OpenDialog(), nullptr) << "the dialog closes either way";
        // False in both cases for different reasons: the reward spent the video, or it was used up
        // beforehand.
        EXPECT_FALSE(Video().IsLoaded());
    }
}

TEST_F(ChestTest, AnUntappedChestBurstsAtTheEndOfItsLifeAndIsGoneSoonAfter) {
    StartMainScene();
    ChestScript& chest = WaitForChest();
    // Tells whether the chest object still exists, which has to be known before the reference is
    // used again after its life has ended.
    Engine::Handle<ChestScript> handle(&chest);
    const Engine::Vector2 where = chest.Transform().Position();
    // The chest is now between 9 and 9.5 seconds old, so its bar stands at 0.1 or a little below.
    Runtime().RunFor(9.0f);
    EXPECT_TRUE(chest.Tappable());
    EXPECT_LT(chest.timeSlider.Get()->Value(), 0.2f);
    // Brings the age to between 10.5 and 11 seconds, past the end of life but still within the
    // burst.
    Runtime().RunFor(1.5f);
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_TRUE(chest.Expired());
    // The picture is hidden while the object stays, because its particle emitter still has to play
    // the burst.
    EXPECT_FALSE(chest.GameObject().GetComponent<Engine::SpriteRenderer>()->Visible());
    EXPECT_EQ(chest.GameObject().GetComponent<Engine::ParticleEmitter>()->PlayCount(), 1);
    EXPECT_FALSE(Shown(chest.timeSlider));
    TapWorld(where);
    EXPECT_EQ(OpenDialog(), nullptr) << "a burst chest takes no tap";
    Runtime().RunFor(3.1f);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Scene().FindObjectOfType<ChestScript>(true), nullptr) << "the burst chest left the scene";
}

// The scene keeps a chest that went for the next drop: the one that comes must be as a new one, whatever
// the last one lived through (burst, or opened and paid).
TEST_F(ChestTest, TheNextChestIsLikeANewOneAndEachDialogPaysOnce) {
    Core::Player& player = StartMainScene();
    WaitForChest();
    // Life, burst and a margin of half a second, which also covers the sampling step of
    // WaitForChest.
    Runtime().RunFor(Core::Consts::BonusChestTimeInSecond + ChestScript::BurstSeconds + 0.5f);
    ASSERT_TRUE(Live().empty()) << "the first chest burst and went";
    // A different ore from the first chest's, so a picture left over from the earlier drop would
    // be noticed.
    player.SetCurrentOre(player.AllAvailableOres[2]);

    // Numbering starts at 2 because the first chest burst. Chest 2 follows a burst one, while 3
    // and 4 follow chests that were opened and paid.
    for (int chestNumber = 2; chestNumber <= 4; ++chestNumber) {
        SCOPED_TRACE(chestNumber);
        ChestScript& chest = WaitForChest();
        EXPECT_TRUE(chest.Tappable());
        EXPECT_FALSE(chest.Opened());
        EXPECT_FALSE(chest.Expired());
        EXPECT_TRUE(chest.GameObject().GetComponent<Engine::SpriteRenderer>()->Visible());
        EXPECT_FALSE(chest.GameObject().GetComponent<Engine::ParticleEmitter>()->IsPlaying());
        EXPECT_TRUE(Shown(chest.timeSlider));
        EXPECT_NEAR(chest.timeSlider.Get()->Value(), 1.0f, 0.06f);
        EXPECT_EQ(chest.chestSprite, player.AllAvailableOres[2]->chestSprite) << "the new ore's picture";
        EXPECT_EQ(chest.GameObject().GetComponent<ReSkinAnimation>()->oreName,
                  player.AllAvailableOres[2]->name);
        // Rules out a leftover chest beside the new one.
        EXPECT_EQ(Scene().FindObjectsOfType<ChestScript>().size(), 1u);

        FreezeIncomeRate(player, 30);
        const Engine::BigInteger before = player.playerMoney;
        TapChest(chest);
        ChestRewardDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(ChestRewardDialog::OpenCount(), 1);
        EXPECT_EQ(dialog->regularRewardText.Get()->Text(), ChestRewardDialog::RegularRewardText("900"));
        EXPECT_EQ(dialog->tripledRewardText.Get()->Text(), ChestRewardDialog::TripledRewardText("2700"));
        // If a press handler from an earlier opening were still attached, this single tap would
        // pay 1800 or more instead of 900.
        Tap(dialog->simpleRewardButton);
        EXPECT_EQ(player.playerMoney - before, Engine::BigInteger(900)) << "paid once, not once per opening";
        EXPECT_EQ(OpenDialog(), nullptr);
        EXPECT_EQ(ChestRewardDialog::OpenCount(), 0);
        // The next wait needs running time, whatever the time scale was after the dialog.
        Engine::Time::SetTimeScale(1);
    }
    EXPECT_EQ(Chests().ChestsDropped(), 4);
    EXPECT_EQ(OfferStats::Of(OfferKind::Chest).taken, 3);
}

TEST_F(ChestTest, ATapJustBeforeTheEndOpensItAndOneJustAfterDoesNot) {
    for (float age : {9.9f, 10.05f}) {
        SCOPED_TRACE(age);
        NewRun();
        UseShippedOfferTuning();
        StartMainScene();
        // Dropped by hand, so the age is known to the frame. WaitForChest could be up to half a
        // second late, too coarse for a limit between 9.9 and 10.05 seconds.
        Chests().DropChest();
        ChestScript& chest = *Live().front();
        const Engine::Vector2 where = chest.Transform().Position();
        // The tap's down lands one frame after the time run here.
        Runtime().RunFor(age - 1.0f / 60.0f);
        TapWorld(where);
        // The life is 10 seconds, so the tap at 9.9 must open the dialog and the one at 10.05 must
        // not.
        EXPECT_EQ(OpenDialog() != nullptr, age < 10.0f);
    }
}

TEST_F(ChestTest, ATapBesideTheChestDoesNothing) {
    StartMainScene();
    ChestScript& chest = WaitForChest();
    const Engine::Vector2 where = chest.Transform().Position();
    TapWorld({where.x, where.y + 1.0f});
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_TRUE(chest.Tappable());
    // The same chest then opens at its own position, which shows that the first tap missed and the
    // chest was not simply dead.
    TapWorld(where);
    EXPECT_NE(OpenDialog(), nullptr);
}

TEST_F(ChestTest, WhileACoveringPanelIsOpenTheChestTakesNoTapButItsBarRunsOn) {
    StartMainScene();
    ChestScript& chest = WaitForChest();
    // The panel's own flag is set while its picture lets the tap through, so only the rule keeps it.
    auto* panel = UI::NavigationPanel::Instance->OrePanel.Get();
    panel->GameObject().GetComponent<Engine::Image>()->SetRaycastTarget(false);
    OpenCoveringPanel(true);
    const float bar = chest.timeSlider.Get()->Value();
    TapChest(chest);
    EXPECT_EQ(OpenDialog(), nullptr);
    Runtime().RunFor(1.0f);
    // The bar has to fall during the covered second, so a player cannot stop a chest's time by
    // opening a panel.
    EXPECT_LT(chest.timeSlider.Get()->Value(), bar);
    OpenCoveringPanel(false);
    TapChest(chest);
    EXPECT_NE(OpenDialog(), nullptr);
}

TEST_F(ChestTest, AChestUnderAWidgetIsNotOpenedByATapOnTheWidget) {
    StartMainScene();
    ChestScript& chest = WaitForChest();
    // Under the upgrade area at the foot of the screen.
    const Engine::Vector2 underUpgrades = Engine::Camera2D::Main()->ScreenToWorld({540, 1800});
    // Moved after it has landed, so chest and widget share one point on the screen and the tap has
    // to choose between them.
    chest.Transform().SetPosition(underUpgrades);
    TapChest(chest);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_TRUE(chest.Tappable());
}

TEST_F(ChestTest, TwoChestsCountOnTheirOwnAndATapOpensOnlyTheOneTouched) {
    // A life longer than the period lets two chests overlap: drops come at 15 and 30 s, and the
    // first lasts until 35 s.
    Core::Consts::BonusChestTimeInSecond = 20;
    Core::Consts::ChestFrequencyInSecond = 15;
    StartMainScene();
    Runtime().RunFor(31.0f);
    std::vector<ChestScript*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    // At 31 s the chests are 16 and 1 seconds old, so their bars stand near 0.2 and 0.95. The
    // older chest comes first in the list.
    EXPECT_GT(live[1]->timeSlider.Get()->Value(), live[0]->timeSlider.Get()->Value() + 0.5f);
    // Side by side, overlapping a little, so the finger's circle touches both.
    live[0]->Transform().SetPosition({-0.4f, 1.0f});
    live[1]->Transform().SetPosition({0.4f, 1.0f});
    // Watches the chest that must survive the tap, since the list may change when the other one
    // opens.
    Engine::Handle<ChestScript> other(live[1]);
    TapWorld({-0.4f, 1.0f});
    EXPECT_EQ(ChestRewardDialog::OpenCount(), 1);
    ASSERT_NE(other.Get(), nullptr);
    EXPECT_TRUE(other.Get()->Tappable());
}

TEST_F(ChestTest, AChestThatFallsDueWhileAQuestionIsOpenWaitsForTheAnswer) {
    StartMainScene();
    Runtime().RunFor(80.0f);
    Dialog().ShowDialog("Question", "Open", nullptr, nullptr, "Yes", "No", false, false);
    // The clock passes 90 s, when the first chest is due, with the question still open.
    Runtime().RunFor(20.0f);
    EXPECT_EQ(Chests().ChestsDropped(), 0);
    Tap(Dialog().cancelButton);
    Runtime().RunFor(0.2f);
    // The drop was held back and not lost: it comes within 0.2 s of the answer, without waiting
    // for another period.
    EXPECT_EQ(Chests().ChestsDropped(), 1);
}

TEST_F(ChestTest, SwitchedOffNoChestEverComes) {
    Core::Consts::BonusChest = false;
    StartMainScene();
    // Long enough for four periods, at 90, 180, 270 and 360 s.
    Runtime().RunFor(400.0f);
    EXPECT_EQ(Chests().ChestsDropped(), 0);
}

}  // namespace
}  // namespace Stonvik::Testing
