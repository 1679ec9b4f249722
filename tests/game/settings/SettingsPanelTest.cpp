/*
 * Works the settings panel by taps and pointer presses and checks what reaches the player, the
 * audio sources, the haptics counters, the journal and the page opener. Tests start the scene,
 * call OpenSettings for the live Settings component and then press its controls. Pages are opened
 * by a separate process that finishes in its own time, so the tests that check addresses read them
 * through Opened, which waits for them. The opener command, the platform and the haptics counts
 * outlive a single test, so SetUp and TearDown set or reset them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/achievements/Journal.h"
#include "game/catalogue/WheelCondition.h"
#include "game/catalogue/WheelSlot.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsScreen.h"
#include "sdk/haptics/Haptics.h"
#include "tests/game/support/MainSceneUiFixture.h"

namespace Stonvik::Testing {
namespace {

using Enums::WheelCondition;
using GeneralScripts::Settings;

// The settings panel of the real main scene. Pages open through a stand-in opener that only writes the
// address it was given to a file, one a line, so no browser ever starts.
class SettingsPanelTest : public MainSceneUiFixture {
  protected:
    void SetUp() override {
        MainSceneUiFixture::SetUp();
        // The counts are kept for the whole process, so pulses from an earlier test would
        // otherwise be added to this one's.
        Sdk::Haptics::ResetCounts();
        record = DataFolder() / "opened.txt";
        const auto script = DataFolder() / "record-opener.sh";
        // The unnamed stream closes at the end of the statement, so the script is complete before
        // it can be started. Its printf takes the address as data and not as a format, and >>
        // appends, so earlier addresses stay in the file.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << record.string() << "'\n";
        // A newly written file is not executable, and the opener could not start it without this.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        Engine::UrlOpener::SetOpenerCommand(script.string());
    }
    void TearDown() override {
        // The script lies in this test's data folder, so the usual command is put back before a
        // later test can open a page.
        Engine::UrlOpener::SetOpenerCommand("xdg-open");
        Engine::Application::ResetToDefaults();
        MainSceneUiFixture::TearDown();
    }

    Settings& OpenSettings() {
        Tap("SettingsToggle");
        // The frame lets the panel come up before its component is looked for.
        Runtime().RunFrames(1);
        return Get<Settings>("SettingsContent");
    }

    // The addresses the opener was given, waiting (bounded) until `count` have arrived.
    std::vector<std::string> Opened(size_t count) {
        std::vector<std::string> lines;
        // Waits at most about 200 * 25 ms = 5 seconds. After that it returns what has arrived, and
        // the caller's comparison shows what is missing.
        for (int attempt = 0; attempt < 200; ++attempt) {
            // The file is read from its beginning on each attempt, so lines from the last attempt
            // would otherwise be counted twice.
            lines.clear();
            // Until the first address is written there is no file. The stream then fails to open
            // and the list stays empty.
            std::ifstream in(record);
            for (std::string line; std::getline(in, line);) {
                lines.push_back(line);
            }
            if (lines.size() >= count) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return lines;
    }

    static int Discovery() { return Achievements::Journal::GetAchievement("Discovery")->value; }

    std::filesystem::path record;
};

TEST_F(SettingsPanelTest, ThePanelShowsTheSavedSettingsWithoutRunningTheirHandlers) {
    Core::Player& player = StartMainScene();
    // Both values are set before the panel opens, so it has to take them from the player when it
    // is shown.
    player.vibrationEnabled = false;
    player.SetVolume(0.25f);
    // Capturing starts before the panel opens, so a toggle handler set off by filling in the saved
    // value would leave its "vibrations :" line here.
    Engine::Log::Capture capture;
    Settings& settings = OpenSettings();
    EXPECT_FLOAT_EQ(settings.soundsSlider.Get()->Value(), 0.25f);
    EXPECT_FALSE(settings.vibrationToggle.Get()->IsOn());
    EXPECT_FALSE(settings.toggleOnImage.Get()->GameObject().ActiveSelf());
    EXPECT_TRUE(settings.toggleOffImage.Get()->GameObject().ActiveSelf());
    EXPECT_EQ(capture.Count("vibrations :"), 0);
    EXPECT_TRUE(Object("MoreGames").ActiveSelf()) << "the sister games show on this platform";
}

TEST_F(SettingsPanelTest, VibrationOffMakesEveryHapticRequestPassFalse) {
    Core::Player& player = StartMainScene();
    // Enough money for the upgrade bought below. If the purchase failed, a missing pulse would say
    // nothing about the setting.
    player.playerMoney = Engine::BigInteger(int64_t{1'000'000'000});
    Settings& settings = OpenSettings();
    Engine::Log::Capture capture;
    Tap<Engine::Toggle>("VibrationToggle");
    EXPECT_FALSE(player.vibrationEnabled);
    EXPECT_TRUE(capture.Contains("vibrations :False"));
    EXPECT_TRUE(settings.toggleOffImage.Get()->GameObject().ActiveSelf());
    EXPECT_FALSE(settings.toggleOnImage.Get()->GameObject().ActiveSelf());

    Tap("SettingsPanel/CloseButton");
    Tap("WheelSpeed");
    // Zero alone could also mean that nothing was bought. The second half repeats the same tap
    // with vibration on and gets one pulse, which rules that out.
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), 0) << "a purchase with vibration off makes no pulse";

    Tap("SettingsToggle");
    Tap<Engine::Toggle>("VibrationToggle");
    EXPECT_TRUE(capture.Contains("vibrations :True"));
    Tap("SettingsPanel/CloseButton");
    Tap("WheelSpeed");
    // The count covers all taps since SetUp, so the toggle and the close button must not have
    // added selection pulses of their own.
    EXPECT_EQ(Sdk::Haptics::SelectionCount(), 1);
}

TEST_F(SettingsPanelTest, TheSliderSetsEveryVolumeAndTheMuteButtonFollowsIt) {
    Core::Player& player = StartMainScene();
    Settings& settings = OpenSettings();
    Engine::Slider& slider = *settings.soundsSlider.Get();
    const auto muteSprite = [&] {
        return settings.soundButton.Get()->GameObject().GetComponent<Engine::Image>()->Sprite();
    };
    // The bar's rectangle turns a share into a pointer position: 0.75 is pressed three quarters of
    // the way from its left edge.
    const Engine::Rect bar = slider.WorldRect();
    // Silence comes between two audible volumes, so the sprite has to change in both directions.
    const struct {
        float share;  // where on the bar the player presses
        const char* sprite;
    } cases[] = {{0.5f, GeneralScripts::SettingsScreen::SoundOnSprite},
                 {0.0f, GeneralScripts::SettingsScreen::SoundOffSprite},
                 {0.75f, GeneralScripts::SettingsScreen::SoundOnSprite}};
    for (const auto& c : cases) {
        Engine::Input::QueuePointerDown({bar.x + bar.width * c.share, bar.Center().y});
        // Press and release fall in separate frames, so the slider sees the pointer held down
        // before it is let go.
        Runtime().RunFrames(1);
        Engine::Input::QueuePointerUp({bar.x + bar.width * c.share, bar.Center().y});
        Runtime().RunFrames(1);
        EXPECT_NEAR(player.Volume(), c.share, 0.01f);
        EXPECT_EQ(muteSprite(), c.sprite) << c.share;
        // Each source found is compared with the player's volume, so one that missed the change is
        // reported by its name.
        for (auto* source : Runtime().SceneManager().ActiveScene().FindObjectsOfType<Engine::AudioSource>()) {
            EXPECT_FLOAT_EQ(source->Volume(), player.Volume()) << source->GameObject().Name();
        }
    }

    // The volume is still 0.75 from the last case, so this is a mute from an audible level.
    Tap("SettingsContent/SoundRow/Mute");
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    EXPECT_FLOAT_EQ(player.Volume(), 0);
    EXPECT_EQ(muteSprite(), GeneralScripts::SettingsScreen::SoundOffSprite);
}

TEST_F(SettingsPanelTest, MutingAtZeroSilencesTheCameraAndChangesNothingElse) {
    Core::Player& player = StartMainScene();
    Settings& settings = OpenSettings();
    // With the slider already at zero, pressing mute does not change its value.
    settings.soundsSlider.Get()->SetValue(0);
    auto& camera = *Object("Main Camera").GetComponent<Engine::AudioSource>();
    auto& popup = Get<Engine::AudioSource>("AchievementPopup");
    // Two sources are given volumes of their own, different from the player's. A mute that went
    // through the slider's handling would silence both, but here the camera alone falls to 0 and
    // the popup keeps 0.3.
    camera.SetVolume(0.7f);
    popup.SetVolume(0.3f);
    Tap("SettingsContent/SoundRow/Mute");
    EXPECT_FLOAT_EQ(camera.Volume(), 0);
    EXPECT_FLOAT_EQ(popup.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(player.Volume(), 0);
    EXPECT_FLOAT_EQ(settings.soundsSlider.Get()->Value(), 0);
}

TEST_F(SettingsPanelTest, EachLinkOpensItsPageAndRecordsItsVisit) {
    StartMainScene();
    Settings& settings = OpenSettings();
    // Visits are counted from here, so progress made during the start of the scene does not
    // disturb the numbers.
    const int discoveryAtStart = Discovery();
    // Both the discovery number and the finished conditions add up from row to row. The third
    // press already finishes BrastowLink, so the fourth adds a visit but no new condition; the
    // last press finishes a condition without adding a visit.
    const struct {
        const char* button;
        std::string address;
        int discovery;  // "Discovery" after the press, counted from the start
        std::vector<WheelCondition> finished;
    } presses[] = {
        {"Instagram", settings.links.instagram, 0, {}},
        {"Youtube", settings.links.youtube, 0, {}},
        {"Quillon", settings.links.quillon, 1, {WheelCondition::BrastowLink}},
        {"Brastow", settings.links.brastow, 2, {WheelCondition::BrastowLink}},
        {"Marrowind",
         settings.links.marrowind,
         3,
         {WheelCondition::BrastowLink, WheelCondition::MarrowindLink}},
        {"Facebook",
         settings.links.facebook,
         3,
         {WheelCondition::BrastowLink, WheelCondition::MarrowindLink, WheelCondition::FacebookLink}},
    };
    std::vector<std::string> expectedPages;
    for (const auto& press : presses) {
        Tap(press.button);
        expectedPages.push_back(press.address);
        // Each opener runs on its own; waiting for one before the next press keeps the record in order.
        EXPECT_EQ(Opened(expectedPages.size()), expectedPages) << press.button;
        EXPECT_EQ(Discovery(), discoveryAtStart + press.discovery) << press.button;
        // All three conditions are checked after each press, including those that should still be
        // open, so one finished too early is caught.
        for (WheelCondition condition :
             {WheelCondition::BrastowLink, WheelCondition::MarrowindLink, WheelCondition::FacebookLink}) {
            const bool expected =
                std::find(press.finished.begin(), press.finished.end(), condition) != press.finished.end();
            EXPECT_EQ(Core::Player::SpecialConditionsFinished(condition), expected)
                << press.button << " " << Enums::WheelConditionName(condition);
        }
    }
    EXPECT_TRUE(Achievements::Journal::GetAchievement("Discovery")->completed)
        << "three visits reach its target";
}

TEST_F(SettingsPanelTest, ARefusedAddressOpensNothingButTheVisitStillCounts) {
    StartMainScene();
    Settings& settings = OpenSettings();
    // The address is changed on the live panel, after it was opened, so the press has to read it
    // at that moment.
    settings.links.brastow = "javascript:alert(1)";
    const int before = Discovery();
    Engine::Log::Capture capture;
    Tap("Brastow");
    // The allowed page is pressed after the refused one. Waiting for its address gives the record
    // an end point, and the comparison then shows that it stands there alone.
    Tap("Quillon");
    EXPECT_TRUE(capture.Contains("Refused to open the address \"javascript:alert(1)\""));
    // The refused press counts too, which gives 2 visits for one opened page.
    EXPECT_EQ(Discovery(), before + 2);
    EXPECT_EQ(Opened(1), std::vector<std::string>{settings.links.quillon}) << "only the allowed page opened";
}

TEST_F(SettingsPanelTest, TheSisterGamesAreHiddenOnAnIPhoneAndTheSocialPagesStay) {
    // Set before the scene starts, so the panel sees this platform from the beginning. TearDown
    // puts the default back.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::IPhone);
    StartMainScene();
    OpenSettings();
    EXPECT_FALSE(Object("MoreGames").ActiveSelf());
    EXPECT_TRUE(Object("FollowUs").ActiveInHierarchy());
}

// The wheel screen after the sister games' pages: the condition wheel is unlocked and can be put on.
TEST_F(SettingsPanelTest, VisitingTheSisterGamesUnlocksTheirConditionWheelOnTheWheelScreen) {
    Core::Player& player = StartMainScene();
    // Searches the scene again on each call, so no slot is kept from before the wheel screen was
    // closed and reopened. Slots without a wheel are passed over.
    const auto slotOf = [this](const std::string& name) -> WheelSlot& {
        for (WheelSlot* slot : Runtime().SceneManager().ActiveScene().FindObjectsOfType<WheelSlot>()) {
            if (slot->Wheel() != nullptr && slot->Wheel()->name == name) {
                return *slot;
            }
        }
        throw std::runtime_error("no slot for the wheel " + name);
    };
    // Scrolls the wheel list until the slot can be touched, then touches it.
    const auto tapSlot = [this](WheelSlot& slot) {
        Engine::Button& button = *slot.currentButton.Get();
        auto& list = Get<Engine::ScrollView>("WheelsPanel/Content/List");
        // Tries the current position first and then 0.0 to 1.0 in steps of a tenth, stopping as
        // soon as the button can be pressed. The frame after each step lets the layout follow the
        // scroll.
        for (int step = 0; step <= 10 && !Engine::UiQuery::CanPress(button); ++step) {
            list.SetScrollPosition(step / 10.0f);
            Runtime().RunFrames(1);
        }
        // Covers the last position too, which the loop leaves without testing it as a success. A
        // failure here ends the lambda but not the test.
        ASSERT_TRUE(Engine::UiQuery::CanPress(button)) << slot.Wheel()->name;
        Engine::UiQuery::Click(Runtime(), button);
    };
    // Kept as a copy of the name, so it can still be compared after the selection has had a chance
    // to change.
    const std::string wheelBefore = player.selectedWheel->name;

    Tap("PanelToggles/WheelsToggle");
    Runtime().RunFrames(2);
    EXPECT_EQ(slotOf("Brastow").specialCondition.Get()->Text(), "Secret");
    // The slot is tapped while its wheel is still secret, to show that the tap is ignored and not
    // just that the label is right.
    tapSlot(slotOf("Brastow"));
    EXPECT_EQ(player.selectedWheel->name, wheelBefore) << "a secret wheel cannot be put on";

    Tap("WheelsPanel/CloseButton");
    OpenSettings();
    Tap("Quillon");
    Tap("Brastow");
    Tap("SettingsPanel/CloseButton");

    Tap("PanelToggles/WheelsToggle");
    Runtime().RunFrames(2);
    EXPECT_EQ(slotOf("Brastow").specialCondition.Get()->Text(), "Unlocked");
    // The third game's page was not visited, so its wheel has to stay secret: one condition must
    // not unlock the other.
    EXPECT_EQ(slotOf("Marrowind").specialCondition.Get()->Text(), "Secret");
    // The same tap that was ignored before now puts the wheel on.
    tapSlot(slotOf("Brastow"));
    EXPECT_EQ(player.selectedWheel->name, "Brastow");
}

}  // namespace
}  // namespace Stonvik::Testing
