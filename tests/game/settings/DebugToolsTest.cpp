/*
 * Runs the debug options and the debug canvas against a live main scene and checks their effect on
 * the player, the HUD, the journal and the timed offers. Options are reached through Invoke, by
 * category and name; the canvas handlers are reached through TypeAndApply, which fills in a row
 * and presses its button. The canvas has to be opened with OpenCanvas before a row can be used,
 * and the scene has to be running before either. Effects that appear on screen need some frames or
 * seconds of simulated time before they are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/achievements/AchievementEvents.h"
#include "game/achievements/Journal.h"
#include "game/core/Consts.h"
#include "game/rewards/AdsPanelController.h"
#include "game/rewards/BonusChestsController.h"
#include "game/rewards/BonusPanelController.h"
#include "game/settings/DebugCanvas.h"
#include "game/settings/DebugOptions.h"
#include "game/simulation/PressController.h"
#include "sdk/debug/DebugPanel.h"
#include "tests/game/support/MainSceneUiFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Journal;

class DebugToolsTest : public MainSceneUiFixture {
  protected:
    // The development build flag belongs to the application and not to a run, so it is put back
    // here before the next test starts.
    void TearDown() override {
        Engine::Application::ResetToDefaults();
        MainSceneUiFixture::TearDown();
    }

    // The options as the debug panel lists them, invoked by category and name as its buttons are.
    void Invoke(std::string_view category, std::string_view name) {
        // A fresh panel is filled on each call, so the options can be invoked without the shared
        // panel, which the scene fills in a development build alone.
        Sdk::DebugPanel panel;
        DebugOptions::Current().RegisterWith(panel);
        // A failed ASSERT leaves this helper but not the test that called it. The test goes on,
        // and its own checks then fail as well.
        ASSERT_TRUE(panel.Invoke(category, name)) << category << "/" << name;
    }

    DebugCanvas& OpenCanvas() {
        Invoke(DebugOptions::CanvasCategory, "OpenDebugCanvas");
        Runtime().RunFrames(1);
        auto canvases = Runtime().SceneManager().ActiveScene().FindObjectsOfType<DebugCanvas>();
        // An ASSERT cannot be used in a function that returns a value, so a missing canvas ends
        // the test with an exception.
        if (canvases.empty()) {
            throw std::runtime_error("no debug canvas");
        }
        // Takes the last canvas found. After a close the old component is gone, so a second call
        // returns the new canvas.
        return *canvases.back();
    }

    // Types into a field of the canvas and presses its apply button, as a tester does.
    void TypeAndApply(const std::string& row, const std::string& text) {
        // The tap comes first because SubmitText names no field: the text goes to the one that was
        // tapped. Earlier text is not cleared here; tests that depend on an empty field call
        // SetText("") beforehand.
        Tap<Engine::InputField>(row + "/Input");
        ui->SubmitText(text);
        Tap(row + "/Apply");
    }
};

TEST_F(DebugToolsTest, MoneyAndTonnageCheatsAddTheirAmountsAndTheHudShowsThem) {
    Core::Consts::LvlProgression = true;  // level mode, where collected tonnage stops at the target
    Core::Player& player = StartMainScene();
    player.crushedAmount = 100;  // level 0 full
    // Each row changes one of the two figures and has 0 for the other, so a cheat that touched
    // both would fail.
    const struct {
        const char* category;
        const char* name;
        long long money;
        double kilograms;
    } cases[] = {
        {"Money", "Add1k", 1000, 0},
        {"Money", "Add10k", 10000, 0},
        {"Money", "Add100k", 100000, 0},
        {"Money", "Add100000k", 100000000, 0},
        {"CrushedOre", "Add1k_Crushed", 0, 1000},
        {"CrushedOre", "Add10k_Crushed", 0, 10000},
        {"CrushedOre", "Add100k_Crushed", 0, 100000},
        {"CrushedOre", "Add100000k_Crushed", 0, 100000000},
    };
    for (const auto& c : cases) {
        // Money starts from zero in each row, while the crushed amount is left to grow and is
        // compared with its value just before: 100, 1100, 11100, 111100, 100111100. It starts at
        // the level's target, so an addition that stopped at the target would leave it at 100.
        player.playerMoney = Engine::BigInteger(0);
        const double before = player.crushedAmount;
        Invoke(c.category, c.name);
        EXPECT_EQ(player.playerMoney, Engine::BigInteger(static_cast<int64_t>(c.money))) << c.name;
        EXPECT_DOUBLE_EQ(player.crushedAmount, before + c.kilograms) << c.name;
    }
    // Gives the cash counter time to take up the last change before its text is read.
    Runtime().RunFor(0.3f);
    // The prefix, with its closing space, is exactly 12 characters long. The amount after it is
    // not checked.
    EXPECT_EQ(Engine::UiQuery::TextAt("Cash").substr(0, 12), "[gold_coin] ") << "the counter still reads";
}

TEST_F(DebugToolsTest, TurboAndPressAreUnlockedBeforeTheirOresAndStaySo) {
    Core::Player& player = StartMainScene();
    // Both features must start out locked; otherwise the checks after the unlock would prove
    // nothing.
    ASSERT_FALSE(player.TurboAvailable());
    ASSERT_FALSE(Object("TurboButton").ActiveSelf());
    PressController& press = *Runtime().SceneManager().ActiveScene().FindObjectOfType<PressController>(true);
    ASSERT_FALSE(press.pressCanvas.Get()->ActiveSelf());

    Invoke("Advanced", "UnlockTurbo");
    Invoke("Advanced", "UnlockPress");
    // A full second lets the scene's regular updates run, so an unlock that one of them took back
    // would be noticed.
    Runtime().RunFor(1);
    // ActiveInHierarchy also requires the parents to be active, so it shows that the button can
    // really be seen.
    EXPECT_TRUE(Object("TurboButton").ActiveInHierarchy());
    EXPECT_TRUE(press.pressCanvas.Get()->ActiveInHierarchy());
    EXPECT_FALSE(Object("TurboUpgrades").ActiveSelf()) << "the turbo upgrades still wait for their ore";
}

TEST_F(DebugToolsTest, LogBasicConstsWritesEveryTuningValueInOrder) {
    StartMainScene();
    // These are set after the scene has started, so the log has to read the values at the moment
    // of the call. The remaining expected lines show the constants as they stand, so a changed
    // default needs a change in the list too.
    Core::Consts::XpMultiplier = 1.5f;
    Core::Consts::ChestFrequencyInSecond = 0.1f;
    Core::Consts::OfflineEarningsMaxTimeInHours = 2.0;
    Core::Consts::LvlProgression = true;
    Engine::Log::Capture capture;
    Invoke("Logs", "LogBasicConsts");
    std::vector<std::string> lines;
    for (const std::string& line : capture.Lines()) {
        // Keeps the lines of the form "name : value" and drops the log prefix up to and including
        // "] ", which leaves for example "XpMultiplier : 1.5".
        if (line.find(" : ") != std::string::npos) {
            lines.push_back(line.substr(line.find("] ") + 2));
        }
    }
    // Numbers are expected in their shortest form: 2.0 is written as 2, and the float 0.1 as 0.1
    // without the extra digits it would show as a double. Truth values are written with a capital
    // letter.
    const std::vector<std::string> expected = {
        "FirstPopUpLevel : 5",
        "SecondPopUpLevel : 10",
        "ThirdPopUpLevel : 15",
        "MinHoursBetweenPopUps : 8",
        "RatingPopUpDelayInSeconds : 120",
        "LvlProgression : True",
        "DoubleIncome : True",
        "DoubleIncomeStartDelayInSecond : 30",
        "DoubleIncomeFrequencyInSecond : 60",
        "DoubleIncomeShowTimeInSecond : 10",
        "BonusMoney : False",
        "BonusMoneyShowTimeInSecond : 10",
        "BonusSpeedUp : False",
        "BonusSpeedUpShowTimeInSecond : 10",
        "BonusStartDelayInSecond : 60",
        "BonusFrequencyInSecond : 60",
        "OfflineEarning : True",
        "OfflineEarningMultiplier : 0.5",
        "OfflineEarningsCap : True",
        "OfflineEarningsMaxTimeInHours : 2",
        "BonusChest : True",
        "ChestFrequencyInSecond : 0.1",
        "BonusChestTimeInSecond : 10",
        "XpMultiplier : 1.5",
        "ForcedRVOnBonus : False",
        "OresBiggerGaps : True",
        "Upgrade_RV : False",
        "Upgrade_RV_Required : 2",
    };
    // Comparing whole vectors also checks order and length, so a constant added to the log has to
    // be added here.
    EXPECT_EQ(lines, expected);
}

TEST_F(DebugToolsTest, TheAdReadoutsFollowTheRewardedVideo) {
    StartMainScene();
    // One panel is read before and after the video loads, which shows that a readout is worked out
    // when it is read and not when it is registered.
    Sdk::DebugPanel panel;
    DebugOptions::Current().RegisterWith(panel);
    EXPECT_EQ(panel.Read("Ads", "Available_Incomex2"), "False");
    LoadRewardedVideo();
    EXPECT_EQ(panel.Read("Ads", "Available_Incomex2"), "True");
    EXPECT_EQ(panel.Read("Ads", "Available_IdleIncome"), "True");
}

TEST_F(DebugToolsTest, ThePanelComesUpWithTheSceneOnlyInADevelopmentBuild) {
    for (bool development : {false, true}) {
        // The shared panel outlives a run. Without clearing it, options registered earlier could
        // pass for those of this run.
        Sdk::DebugPanel::Shared().Clear();
        // The flag has to be set before the scene starts, because the panel comes up together with
        // the scene.
        Engine::Application::SetDevelopmentBuild(development);
        StartMainScene();
        EXPECT_EQ(Engine::UiQuery::FindObject("DebugPanel") != nullptr, development);
        // Read returns an empty optional for an option that was not registered, so has_value tells
        // whether registration took place.
        EXPECT_EQ(Sdk::DebugPanel::Shared().Read("Ads", "Available_Incomex2").has_value(), development);
        // The input helper was built on the runtime that is about to end. It is dropped first and
        // built again on the new run, so that it does not refer to a runtime that is gone.
        ui.reset();
        EndRun();
        BeginRun();
        ui = std::make_unique<Engine::UiInput>(Runtime());
    }
}

TEST_F(DebugToolsTest, ColourHandlersRecolourTheirTargetsAndABadColourChangesNothing) {
    StartMainScene();
    OpenCanvas();
    const Engine::Color red{1, 0, 0, 1};
    auto& background = Get<Engine::SpriteRenderer>("/UI/BackgroundCanvas/Background");
    // Six digits carry no opacity, and the result is expected to be fully opaque.
    TypeAndApply("BackgroundColor", "#FF0000");
    EXPECT_EQ(background.Color(), red);
    TypeAndApply("BackgroundColor", "#GG0000");
    EXPECT_EQ(background.Color(), red) << "a colour that does not parse changes nothing";

    const struct {
        const char* row;
        const char* tag;
    } tagged[] = {{"UpgradeButtonsColor", "UpgradeButton"},
                  {"UpgradeTabsColor", "UpgradeTabSwitch"},
                  {"PanelTogglesColor", "PanelToggle"}};
    for (const auto& target : tagged) {
        const auto objects = Runtime().SceneManager().ActiveScene().FindObjectsWithTag(target.tag);
        // Without this check an unused tag would let the loop below pass with nothing tested.
        ASSERT_FALSE(objects.empty()) << target.tag;
        // A colour name is accepted as well as hex digits. Teal has red 0 and green 128, which is
        // about 0.502 on the scale from 0 to 1.
        TypeAndApply(target.row, "teal");
        for (Engine::SceneObject* object : objects) {
            const Engine::Color color = object->GetComponent<Engine::Image>()->Color();
            EXPECT_NEAR(color.g, 128 / 255.0f, 1e-6) << object->Name();
            EXPECT_NEAR(color.r, 0, 1e-6) << object->Name();
        }
        // Starts with a valid name but is not one, so the whole text has to match and the teal
        // stays.
        TypeAndApply(target.row, "tealish");
        EXPECT_NEAR(objects.front()->GetComponent<Engine::Image>()->Color().g, 128 / 255.0f, 1e-6);
    }
}

TEST_F(DebugToolsTest, TheDimmingRoutineKeepsTheNewColourAndRestoresOpacityWithinATenth) {
    Core::Player& player = StartMainScene();
    OpenCanvas();
    auto& speed = Get<Engine::Image>("WheelSpeed");
    const struct {
        long long money;
        float alpha;  // affordable or not
    } cases[] = {{0, 0.6f}, {1'000'000'000, 1.0f}};
    for (const auto& c : cases) {
        player.playerMoney = Engine::BigInteger(static_cast<int64_t>(c.money));
        // The typed opacity 0x33 is 51 / 255 = 0.2, which is neither of the expected values.
        // Finding 0.6 or 1.0 therefore shows that the dimming routine has set it again.
        TypeAndApply("UpgradeButtonsColor", "#00FF0033");
        Runtime().RunFor(0.1f);
        // One more frame covers a routine step that falls right on the edge of the tenth of a
        // second.
        Runtime().RunFrames(1);
        EXPECT_FLOAT_EQ(speed.Color().a, c.alpha) << c.money;
        EXPECT_EQ(speed.Color().g, 1);
        EXPECT_EQ(speed.Color().r, 0);
    }
}

TEST_F(DebugToolsTest, ValueHandlersSetExactlyWhatWasTypedAndIgnoreWhatDoesNotParse) {
    Core::Player& player = StartMainScene();
    player.crushedAmount = 500;
    OpenCanvas();
    // Thirty digits, far beyond 64 bits, so the field has to be read as a big integer.
    TypeAndApply("Money", "123456789012345678901234567890");
    EXPECT_EQ(player.playerMoney, Engine::BigInteger::Parse("123456789012345678901234567890"));
    // Reading just the leading digits would set the money to 12; the text has to be refused as a
    // whole.
    TypeAndApply("Money", "12x");
    EXPECT_EQ(player.playerMoney, Engine::BigInteger::Parse("123456789012345678901234567890"));

    TypeAndApply("Level", "7");
    EXPECT_EQ(player.Level, 7);
    EXPECT_DOUBLE_EQ(player.crushedAmount, 500) << "the level alone changes";
    TypeAndApply("Level", "seven");
    EXPECT_EQ(player.Level, 7);

    // The rows build on one another: a refused text leaves the value of the last accepted row.
    // Common number parsers accept "nan" and "inf", so these two need a refusal of their own.
    const struct {
        const char* text;
        double expected;
    } crushed[] = {{"2500.5", 2500.5}, {"nan", 2500.5}, {"inf", 2500.5},
                   {"1e6", 1e6},       {"", 1e6},       {"12 kg", 1e6}};
    for (const auto& c : crushed) {
        // Emptied first so that the row with "" really submits an empty field.
        Get<Engine::InputField>("Crushed/Input").SetText("");
        TypeAndApply("Crushed", c.text);
        EXPECT_DOUBLE_EQ(player.crushedAmount, c.expected) << "\"" << c.text << "\"";
    }
}

TEST_F(DebugToolsTest, ApplyAchievmentCompletesTheNamedAchievementOnceWithItsPopup) {
    StartMainScene();
    OpenCanvas();
    int grants = 0;
    const int listener =
        Achievements::AchievementEvents::OnAchievementGrant.AddListener([&grants](const auto&) { ++grants; });
    // Progress starts at 1 of 3, so completing the achievement has to cover the two missing steps
    // while granting it once.
    Journal::SetValue("Discovery", 1, false, false);
    TypeAndApply("Achievement", "Discovery");
    EXPECT_TRUE(Journal::GetAchievement("Discovery")->completed);
    EXPECT_EQ(Journal::GetAchievement("Discovery")->value, 3);
    EXPECT_EQ(grants, 1);
    Runtime().RunFrames(1);
    EXPECT_EQ(Engine::UiQuery::TextAt("AchievementPopup/Title"), "Discovery completed!");

    Get<Engine::InputField>("Achievement/Input").SetText("");
    TypeAndApply("Achievement", "Daily Work Shift");  // 28800 steps: the last part goes in one
    EXPECT_TRUE(Journal::GetAchievement("Daily Work Shift")->completed);
    // The count runs on from the first achievement, so 2 means exactly one more grant.
    EXPECT_EQ(grants, 2);

    Get<Engine::InputField>("Achievement/Input").SetText("");
    TypeAndApply("Achievement", "No such thing");
    EXPECT_EQ(grants, 2);
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns.
    Achievements::AchievementEvents::OnAchievementGrant.RemoveListener(listener);
}

TEST_F(DebugToolsTest, TheCloseButtonHidesTheCanvasAndOpeningAgainMakesANewOne) {
    StartMainScene();
    DebugCanvas& first = OpenCanvas();
    // The object is kept because closing removes the DebugCanvas component, after which the
    // reference to the first canvas must not be used.
    Engine::SceneObject& firstObject = first.GameObject();
    Tap("Window/Close");
    Runtime().RunFrames(1);
    EXPECT_FALSE(firstObject.ActiveSelf());
    EXPECT_EQ(firstObject.GetComponent<DebugCanvas>(), nullptr);
    DebugCanvas& second = OpenCanvas();
    EXPECT_NE(&second.GameObject(), &firstObject);
    EXPECT_TRUE(second.GameObject().ActiveInHierarchy());
}

TEST_F(DebugToolsTest, DropChestDropsAChestAtOnce) {
    StartMainScene();
    auto& chests = *Runtime().SceneManager().ActiveScene().FindObjectOfType<BonusChestsController>(true);
    const size_t before = chests.LiveChests().size();
    Invoke("Chests", "DropChest");
    // No frame runs between the call and this check, so the chest has to be there as soon as the
    // option returns.
    EXPECT_EQ(chests.LiveChests().size(), before + 1);
}

TEST_F(DebugToolsTest, TheDoubleIncomeOfferIsMadeDueAndShowsAtItsNextCheck) {
    StartMainScene();
    LoadRewardedVideo();
    auto& offer = *Runtime().SceneManager().ActiveScene().FindObjectOfType<AdsPanelController>(true);
    // Past the start delay and the first offer's time on screen: the next one is a minute away.
    Runtime().RunFor(static_cast<float>(Core::Consts::DoubleIncomeStartDelayInSecond +
                                        Core::Consts::DoubleIncomeShowTimeInSecond) +
                     2 * AdsPanelController::CheckPeriodSeconds);
    // With the values listed by LogBasicConsts this is 30 + 10 seconds plus two checks after the
    // start, and the next offer would follow 60 seconds later.
    ASSERT_FALSE(offer.OfferOnScreen());
    // Lets one more check go by without an offer. That way the offer seen later can be put down to
    // the option and not to the passing of time.
    Runtime().RunFor(AdsPanelController::CheckPeriodSeconds);
    ASSERT_FALSE(offer.OfferOnScreen()) << "not due by itself yet";
    Invoke("Ads", "Display_Incomex2");
    // A whole check period and a little more holds at least one check, wherever in its period the
    // timer stands.
    Runtime().RunFor(AdsPanelController::CheckPeriodSeconds + 0.1f);
    EXPECT_TRUE(offer.OfferOnScreen());
}

TEST_F(DebugToolsTest, ABonusOfferIsMadeDueAndShowsAtItsNextCheck) {
    // The bonus is switched on before the scene starts; in the list of constants above it is off.
    Core::Consts::BonusMoney = true;
    StartMainScene();
    LoadRewardedVideo();
    auto& offer = *Runtime().SceneManager().ActiveScene().FindObjectOfType<BonusPanelController>(true);
    Runtime().RunFor(2 * BonusPanelController::CheckPeriodSeconds);
    ASSERT_FALSE(offer.OfferOnScreen()) << "the start delay still runs";
    // The option has to make the offer due even though the start delay of 60 seconds has not run
    // out.
    Invoke("Ads", "Display_BonusAd");
    Runtime().RunFor(BonusPanelController::CheckPeriodSeconds + 0.1f);
    EXPECT_TRUE(offer.OfferOnScreen());
}

}  // namespace
}  // namespace Stonvik::Testing
