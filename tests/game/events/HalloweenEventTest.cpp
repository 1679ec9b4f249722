/*
 * Plays the Halloween event through the built main scene: a button with a countdown, a dialog that
 * switches the crusher to pumpkin, and wheels won by pumpkin tonnage. The fixture tests first call
 * StartMainScene, which sets the event dates relative to the fake calendar's present and builds
 * the scene. They then tap widgets, move the calendar or write the player's amounts, and let about
 * a second of frames pass so the periodic check reacts before they read the result. Calendar time
 * and frame time are moved separately, by AdvanceCalendar and by the runtime.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/platform/KeyValueStore.h"
#include "game/catalogue/WheelSlots.h"
#include "game/core/Consts.h"
#include "game/core/DateTime.h"
#include "game/events/EventWheelCollector.h"
#include "game/events/HalloweenPopUp.h"
#include "game/events/HaloweenEventButton.h"
#include "game/scenes/AutoPlayer.h"
#include "game/scenes/MainScene.h"
#include "tests/game/catalogue/OreScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Consts;
using Core::DateTime;

constexpr double kDay = 86'400;
constexpr double kHour = 3'600;

TEST(HalloweenCountdown, WholeDaysFromTwoOnThenHoursMinutesAndSecondsNeverBelowZero) {
    struct Case {
        double secondsLeft;
        const char* text;
    };
    // The cases sit on both sides of each change of format. Exactly 2 days is still counted in
    // days, while one second less prints the clock part alone, 23:59:59. Clock fields are not
    // padded with zeros (7:5:9), half a second truncates to zero, and negative times are held at
    // 0:0:0.
    for (const Case& c :
         {Case{3 * kDay + 4 * kHour, "Left: 3 days"}, Case{5 * kDay, "Left: 5 days"},
          Case{2 * kDay, "Left: 2 days"}, Case{2 * kDay - 1, "Left: 23:59:59"},
          Case{1 * kDay + 4 * kHour + 30, "Left: 4:0:30"}, Case{7 * kHour + 5 * 60 + 9, "Left: 7:5:9"},
          Case{0.5, "Left: 0:0:0"}, Case{-1, "Left: 0:0:0"}, Case{-20 * kHour, "Left: 0:0:0"}}) {
        EXPECT_EQ(HaloweenEventButton::CountdownText(c.secondsLeft), c.text) << c.secondsLeft;
    }
}

// The whole main scene on the fake calendar, with the event's dates set around "now" as a tuning
// document would set them.
class HalloweenEventTest : public OreScreenFixture {
  protected:
    // The countdown ends `countdownIn` seconds from now, the event a day later.
    void StartMainScene(double countdownIn) {
        Consts::LvlProgression = false;
        // The dates must be in place before Build, so the scene starts with them. A negative
        // countdownIn puts the countdown's end in the past; below minus one day the whole event is
        // already over.
        Consts::HalloweenCountdownEnd = DateTime::Now().AddSeconds(countdownIn);
        Consts::HalloweenEventEnd = Consts::HalloweenCountdownEnd.AddSeconds(kDay);
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        Runtime().RunFrames(1);
    }

    Engine::SceneObject& EventButton() { return Object("PanelToggles/HaloweenEventButton"); }
    std::string Countdown() { return Engine::UiQuery::TextAt("HaloweenEventButton/Countdown"); }
    Engine::SceneObject& Dialog() { return Object("EventCanvas/HaloweenDialog"); }
    Engine::SceneObject& PopUp() { return Object("EventCanvas/HalloweenPopUp"); }

    // The availability check looks a second after the start and every second after.
    void WaitASecond() { Runtime().RunFor(1.05f); }

    void SwitchToStoneOnTheOreScreen() {
        OpenOreScreen();
        TapWidget(*Slot("Stone").slotButton.Get());
        Tap("OrePanel/CloseButton");
    }
};

TEST_F(HalloweenEventTest, TheButtonCountsDownOnTheCalendar) {
    StartMainScene(3 * kDay + 4 * kHour);
    WaitASecond();
    ASSERT_TRUE(EventButton().ActiveInHierarchy());
    EXPECT_EQ(Countdown(), "Left: 3 days");
    // From 3 days 4 hours this leaves 1 day, 4 hours and 30 seconds, which is under two days and
    // so reads 4:0:30. The expected text counts the calendar jump alone, not the seconds of frames
    // run in between.
    AdvanceCalendar(2 * kDay - 30);
    WaitASecond();
    EXPECT_EQ(Countdown(), "Left: 4:0:30") << "the whole day left is not shown";
    // Past the countdown date the event still runs its last day at zero.
    AdvanceCalendar(kDay + 4 * kHour + 3600);
    WaitASecond();
    EXPECT_TRUE(EventButton().ActiveInHierarchy());
    EXPECT_EQ(Countdown(), "Left: 0:0:0");
}

TEST_F(HalloweenEventTest, TheFirstPressExplainsTheEventAndAcceptingSwitchesToPumpkin) {
    StartMainScene(3 * kDay);
    WaitASecond();
    Tap("HaloweenEventButton");
    ASSERT_TRUE(Dialog().ActiveInHierarchy());
    EXPECT_EQ(player().CurrentOre()->name, "Stone") << "nothing changes before the answer";
    Tap("HaloweenDialog/Window/OkButton");
    EXPECT_FALSE(Dialog().ActiveInHierarchy());
    // This flag is what separates the first press from later ones: once it is set, the second
    // press below changes the ore without opening the dialog.
    EXPECT_TRUE(player().eventAccepted);
    EXPECT_EQ(player().CurrentOre()->name, "Pumpkin");
    WaitASecond();
    EXPECT_FALSE(EventButton().ActiveInHierarchy()) << "the button stays while pumpkin is crushed";

    // Back to a regular ore through the ore screen: the button returns, and now switches at once.
    SwitchToStoneOnTheOreScreen();
    EXPECT_EQ(player().CurrentOre()->name, "Stone");
    WaitASecond();
    ASSERT_TRUE(EventButton().ActiveInHierarchy());
    Tap("HaloweenEventButton");
    EXPECT_FALSE(Dialog().ActiveInHierarchy());
    EXPECT_EQ(player().CurrentOre()->name, "Pumpkin");
}

TEST_F(HalloweenEventTest, TheBackButtonPutsTheDialogAwayUnanswered) {
    StartMainScene(3 * kDay);
    WaitASecond();
    Tap("HaloweenEventButton");
    // Key down and key up are each followed by a frame, so the scene handles the press and the
    // release in turn. Closing the dialog this way must leave eventAccepted false.
    Engine::Input::QueueKeyDown(Engine::Key::Escape);
    Runtime().RunFrames(1);
    Engine::Input::QueueKeyUp(Engine::Key::Escape);
    Runtime().RunFrames(1);
    EXPECT_FALSE(Dialog().ActiveInHierarchy());
    EXPECT_FALSE(player().eventAccepted);
    EXPECT_EQ(player().CurrentOre()->name, "Stone");
}

TEST_F(HalloweenEventTest, AfterTheEndDateTheButtonGoesWithinASecondAndNeverComesBack) {
    // The countdown's end lies a day and a second back, so the event itself ended one second ago.
    // The first check comes before WaitASecond, to catch a button shown until the periodic check
    // hides it.
    StartMainScene(-kDay - 1);
    EXPECT_FALSE(EventButton().ActiveSelf()) << "an ended event flashed its button";
    WaitASecond();
    EXPECT_FALSE(EventButton().ActiveSelf());
    // Even with the calendar turned back the check has finished for this run.
    AdvanceCalendar(-3 * kDay);
    SwitchToStoneOnTheOreScreen();
    Runtime().RunFor(3);
    EXPECT_FALSE(EventButton().ActiveSelf());
}

TEST_F(HalloweenEventTest, PumpkinTonnageIsKeptApartFromTheLevelsTonnage) {
    StartMainScene(3 * kDay);
    WaitASecond();
    Tap("HaloweenEventButton");
    Tap("HaloweenDialog/Window/OkButton");
    // The snapshots are taken after the switch to pumpkin, so stone crushed while the scene was
    // starting is already in them and cannot blur the comparison.
    const double crushedBefore = player().crushedAmount;
    const Engine::BigInteger moneyBefore = player().playerMoney;
    Runtime().RunFor(60);
    EXPECT_GT(player().pumpkinCrushedAmount, 0);
    EXPECT_DOUBLE_EQ(player().crushedAmount, crushedBefore);
    EXPECT_GT(player().playerMoney, moneyBefore) << "pumpkin pays";
}

TEST_F(HalloweenEventTest, EachThresholdWinsAWheelWithItsPopUpAndBothEndTheCountdown) {
    StartMainScene(3 * kDay);
    WaitASecond();
    auto& popUp = Get<HalloweenPopUp>("EventCanvas/HalloweenPopUp");
    // The amount is written directly instead of crushed, which lets the test stand one kilogram
    // below the threshold and then exactly on it: reaching the threshold is enough, passing it is
    // not required.
    player().pumpkinCrushedAmount = EventWheelCollector::FirstWheelKilograms - 1;
    WaitASecond();
    EXPECT_EQ(player().collectedEventWheels, 0);
    EXPECT_FALSE(PopUp().ActiveSelf());

    player().pumpkinCrushedAmount = EventWheelCollector::FirstWheelKilograms;
    WaitASecond();
    EXPECT_EQ(player().collectedEventWheels, 1);
    ASSERT_TRUE(PopUp().ActiveSelf());
    // Gives the pop-up time to grow before its scale is read. The half second after the dismissal
    // does the same for shrinking, since the object has to stay active until that animation ends.
    Runtime().RunFor(0.3f);
    EXPECT_EQ(popUp.unlockedWheelImage.Get()->Sprite(), player().AllEventWheels[0]->icon);
    EXPECT_GE(PopUp().Transform().LocalScale().x, 1.0f) << "the pop-up did not grow to full size";
    Tap("HalloweenPopUp/DismissButton");
    Runtime().RunFor(0.5f);
    EXPECT_FALSE(PopUp().ActiveSelf()) << "the pop-up did not shrink away";

    player().pumpkinCrushedAmount = EventWheelCollector::SecondWheelKilograms;
    WaitASecond();
    EXPECT_EQ(player().collectedEventWheels, 2);
    EXPECT_TRUE(PopUp().ActiveSelf());
    WaitASecond();
    EXPECT_EQ(popUp.unlockedWheelImage.Get()->Sprite(), player().AllEventWheels[1]->icon);
    EXPECT_EQ(Countdown(), "Completed");
    // Far beyond both thresholds. The three seconds span several checks, so a collector that kept
    // counting would go past 2 here.
    player().pumpkinCrushedAmount = 1e9;
    Runtime().RunFor(3);
    EXPECT_EQ(player().collectedEventWheels, 2) << "there are only two event wheels";

    const auto order = WheelSlots::GridOrder();
    int eventWheelsListed = 0;
    for (const auto& wheel : order) {
        // Each comparison adds 0 or 1, so the sum counts the grid entries that are event wheels,
        // wherever they stand in the order.
        eventWheelsListed += wheel == player().AllEventWheels[0] || wheel == player().AllEventWheels[1];
    }
    EXPECT_EQ(eventWheelsListed, 2);
    // Quitting makes the game write its save, so it has to come before the stored text is
    // searched.
    Runtime().SendApplicationQuit();
    EXPECT_NE(Engine::KeyValueStore::GetString("GravelmoorSave").find("\"collectedWheelsNumber\":2"),
              std::string::npos);
}

// The thresholds are set so a machine played by the autoplayer wins both wheels within a few minutes of
// crushing pumpkin, from a fresh start.
TEST_F(HalloweenEventTest, AnAutoplayedFreshCrusherOnPumpkinWinsBothWheelsWithinAFewMinutes) {
    StartMainScene(3 * kDay);
    WaitASecond();
    Tap("HaloweenEventButton");
    Tap("HaloweenDialog/Window/OkButton");
    AutoPlayer autoPlayer;
    int firstAt = -1;
    int secondAt = -1;
    // One simulated second, then one autoplayer step, for at most 600 rounds and ending early once
    // the second wheel is won. The -1 marks a wheel not won yet. Two separate ifs let both wheels
    // fall in the same second; firstAt then equals secondAt and the strict comparison below fails.
    for (int second = 1; second <= 600 && secondAt < 0; ++second) {
        Runtime().RunFor(1);
        autoPlayer.Step();
        if (firstAt < 0 && player().collectedEventWheels >= 1) {
            firstAt = second;
        }
        if (player().collectedEventWheels >= 2) {
            secondAt = second;
        }
    }
    ASSERT_GT(firstAt, 0) << "no wheel in ten minutes";
    EXPECT_LE(firstAt, 4 * 60) << "first wheel after " << firstAt << " s";
    EXPECT_GT(secondAt, firstAt);
    EXPECT_LE(secondAt, 6 * 60) << "second wheel after " << secondAt << " s";
}

}  // namespace
}  // namespace Stonvik::Testing
