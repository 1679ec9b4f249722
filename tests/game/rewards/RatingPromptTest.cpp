/*
 * Checks when the rating prompt appears over the running main scene and what its answers lead to.
 * Tests set the player's level and, where needed, the saved count and moment, then move two clocks
 * separately: RunFor passes the game time that the start delay is measured in, and AdvanceCalendar
 * passes the hours between prompts. Answers are tapped on the prompt's own buttons. A page opened
 * by an answer reaches the test as a file, written by a shell script that takes the place of the
 * system's opener and read back by Opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/platform/UrlOpener.h"
#include "game/rewards/RatingPupUpController.h"
#include "game/rewards/RatingPupUpDisplay.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace Stonvik::Testing {
namespace {

constexpr double kHour = 3600;

// The prompt with the shipped thresholds (levels 5, 10 and 15, two minutes into a run, eight hours
// apart), the other offers off, and a recording stand-in for the store launcher.
class RatingPromptTest : public RewardsFixture {
  protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        script = DataFolder() / "record-opener.sh";
        record = DataFolder() / "opened.txt";
        // The script writes its argument to a .part file and renames it afterwards, so the record
        // appears under its final name only once it is complete and Opened cannot read half a
        // line. The temporary stream closes at the end of the statement, before the script is made
        // executable.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << record.string() << ".part'\nmv '"
                              << record.string() << ".part' '" << record.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        Engine::UrlOpener::SetOpenerCommand(script.string());
        Configure();
    }
    void TearDown() override {
        // The opener command is static state that outlives the test, so it is put back before
        // another test can launch a script from this test's folder.
        Engine::UrlOpener::SetOpenerCommand("xdg-open");
        RewardsFixture::TearDown();
    }

    static void Configure() {
        Core::Consts::DoubleIncome = false;
        Core::Consts::BonusChest = false;
        Core::Consts::FirstPopUpLevel = 5;
        Core::Consts::SecondPopUpLevel = 10;
        Core::Consts::ThirdPopUpLevel = 15;
        Core::Consts::RatingPopUpDelayInSeconds = 120;
        Core::Consts::MinHoursBetweenPopUps = 8;
    }

    static RatingPupUpDisplay& Display() { return *RatingPupUpDisplay::Instance; }
    static bool PromptShown() { return Display().IsShowing(); }
    static Engine::Button* Answer(const Engine::Handle<Engine::SceneObject>& question, const char* which) {
        return question.Get()->FindChild(std::string("Window/") + which)->GetComponent<Engine::Button>();
    }
    // "Not really" on the first question.
    void Decline() { Tap(Answer(Display().firstQuestion, "No")); }

    // The opener's record, waiting a bounded while for the spawned process; nothing when none came.
    std::optional<std::string> Opened(int waitMs = 2000) {
        // Polls every 25 ms and returns as soon as the file exists. A test that expects nothing to
        // open pays the whole wait, which is why those pass 300 ms instead of the default 2000.
        for (int waited = 0; waited < waitMs && !std::filesystem::exists(record); waited += 25) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        if (!std::filesystem::exists(record)) {
            return std::nullopt;
        }
        std::ifstream in(record);
        std::string line;
        std::getline(in, line);
        return line;
    }

    // A new run of the game on the same device: the record saved on quit is read back.
    Core::Player& Restart() {
        // The quit has to come before NewRun, which ends the run: it is what saves the count and
        // the moment that the next run reads. References to the old player must not be used after
        // this.
        Runtime().SendApplicationQuit();
        NewRun();
        Configure();
        return StartMainScene();
    }

    std::filesystem::path script;
    std::filesystem::path record;
};

// Each row breaks one condition and satisfies the others, so a failure points at the check that
// was lost. For example, level 9 with one prompt shown and 9 hours passed fails only on the second
// milestone, 10.
TEST_F(RatingPromptTest, NoPromptWhileAnyConditionIsMissing) {
    struct Case {
        const char* name;
        int level;
        int shown;
        std::optional<double> hoursSinceLast;
        float secondsPlayed;
    };
    for (const Case& c : {Case{"before the start delay", 20, 0, std::nullopt, 118},
                          Case{"below the first milestone", 4, 0, std::nullopt, 200},
                          Case{"below the second milestone", 9, 1, 9.0, 200},
                          Case{"within the minimum hours", 20, 1, 7.9, 200},
                          Case{"a count without its moment", 20, 1, std::nullopt, 200},
                          Case{"all three shown", 99, 3, 100.0, 200}}) {
        SCOPED_TRACE(c.name);
        NewRun();
        Configure();
        Core::Player& player = StartMainScene();
        player.Level = c.level;
        player.ratePopUpsDisplayedNumber = c.shown;
        player.lastPopUpDisplayed.reset();
        // Without hours the moment stays unset, which with a count of 1 gives the record that has
        // a count but no moment. With 7.9 hours the moment lies 28440 s back, short of the 28800 s
        // that 8 hours need.
        if (c.hoursSinceLast) {
            player.lastPopUpDisplayed = Core::DateTime::Now().AddSeconds(-*c.hoursSinceLast * kHour);
        }
        Runtime().RunFor(c.secondsPlayed);
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(player.ratePopUpsDisplayedNumber, c.shown);
    }
}

TEST_F(RatingPromptTest, ThreePromptsAtTheirMilestonesAtLeastTheMinimumHoursApartAndNeverAFourth) {
    Core::Player& player = StartMainScene();
    player.Level = 20;
    // 119 s and then 2 s more bracket the 120 s start delay. Level 20 is above all three
    // milestones, so from here on only time holds a prompt back.
    Runtime().RunFor(119.0f);
    EXPECT_FALSE(PromptShown()) << "not in the first two minutes of the run";
    Runtime().RunFor(2.0f);
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 1);
    ASSERT_TRUE(player.lastPopUpDisplayed.has_value());
    EXPECT_EQ(player.lastPopUpDisplayed->ToFileTime(), CalendarNow());
    EXPECT_EQ(OfferStats::Of(OfferKind::RatingPrompt).shown, 1);
    Decline();
    EXPECT_FALSE(PromptShown());

    for (int prompt = 2; prompt <= 4; ++prompt) {
        SCOPED_TRACE(prompt);
        // Each round stops at 28740 s, a minute short of 8 hours, then adds the last 60 s. The
        // short runs after each step give the controller game time to notice the new calendar
        // time.
        AdvanceCalendar(8 * kHour - 60);
        Runtime().RunFor(3.0f);
        EXPECT_FALSE(PromptShown()) << "a minute short of the pause";
        AdvanceCalendar(60);
        Runtime().RunFor(1.5f);
        // Rounds 2 and 3 show a prompt and count it. In round 4 the pause has passed as well, but
        // the count already stands at 3, so nothing appears and there is nothing to decline.
        EXPECT_EQ(PromptShown(), prompt <= 3);
        EXPECT_EQ(player.ratePopUpsDisplayedNumber, std::min(prompt, 3));
        if (PromptShown()) {
            Decline();
        }
    }
}

TEST_F(RatingPromptTest, TheCountAndTheMomentSurviveARestartAndTheDelayStartsAgain) {
    Core::Player& first = StartMainScene();
    first.Level = 20;
    Runtime().RunFor(121.0f);
    ASSERT_TRUE(PromptShown());
    // Copied out now, because the first player's run ends in Restart.
    const int64_t shownAt = first.lastPopUpDisplayed->ToFileTime();

    // Nine hours exceed the pause of eight, so after the restart only the new run's start delay
    // can keep the second prompt away.
    AdvanceCalendar(9 * kHour);
    Core::Player& player = Restart();
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 1);
    ASSERT_TRUE(player.lastPopUpDisplayed.has_value());
    EXPECT_EQ(player.lastPopUpDisplayed->ToFileTime(), shownAt);
    EXPECT_FALSE(PromptShown()) << "the prompt's questions are not kept";
    player.Level = 20;
    Runtime().RunFor(119.0f);
    EXPECT_FALSE(PromptShown());
    Runtime().RunFor(2.0f);
    EXPECT_TRUE(PromptShown());
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 2);
}

TEST_F(RatingPromptTest, RatingOnAPhoneOpensTheStorePageAndEndsThePrompts) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Core::Player& player = StartMainScene();
    player.Level = 5;
    Runtime().RunFor(121.0f);
    ASSERT_TRUE(PromptShown());
    // The first "Yes" only leads on to the next question; it is the second one that opens the
    // store page.
    Tap(Answer(Display().firstQuestion, "Yes"));
    ASSERT_TRUE(Shown(Display().laterQuestions.front().Get()));
    Tap(Answer(Display().laterQuestions.front(), "Yes"));

    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Opened(), std::string(RatingPupUpDisplay::DefaultStorePageUrl));
    // The count jumps from 1 straight to the maximum, so no later milestone can bring the prompt
    // back to a player who went to rate.
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, RatingPupUpController::MaxPrompts);
}

TEST_F(RatingPromptTest, TheStorePageIsASettingAndARefusedAddressIsNotCountedAsRated) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    Core::Player& player = StartMainScene();
    // Starting from 1 lets the test tell an untouched count from one that was reset to 0 or raised
    // to 3.
    player.ratePopUpsDisplayedNumber = 1;
    Display().storePageUrl = "javascript:alert(1)";
    Display().ForwardToPlayStore();
    // The refused address is tried first: nothing deletes the record between the two halves, so a
    // file left by the accepted address would make this check fail.
    EXPECT_EQ(Opened(300), std::nullopt);
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 1);

    Display().storePageUrl = "https://store.example.org/gravelmoor";
    Display().ForwardToPlayStore();
    EXPECT_EQ(Opened(), "https://store.example.org/gravelmoor");
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 3);
}

TEST_F(RatingPromptTest, RatingOffThePhoneChangesNothing) {
    // The platform is left at its default here, unlike in the phone tests; the same two taps then
    // close the prompt without launching anything.
    Core::Player& player = StartMainScene();
    player.Level = 5;
    Runtime().RunFor(121.0f);
    ASSERT_TRUE(PromptShown());
    Tap(Answer(Display().firstQuestion, "Yes"));
    Tap(Answer(Display().laterQuestions.front(), "Yes"));
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(Opened(300), std::nullopt);
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 1) << "the next prompt can still come";
}

TEST_F(RatingPromptTest, ADuePromptWaitsWhileAQuestionIsOpen) {
    Core::Player& player = StartMainScene();
    player.Level = 5;
    Runtime().RunFor(100.0f);
    // The dialog opens at 100 s and is still open at 140 s, past the 120 s delay. The due prompt
    // is neither shown nor counted meanwhile, and it comes within 1.1 s of the dialog closing.
    Dialog().ShowDialog("Question", "Open", nullptr, nullptr, "Yes", "No", false, false);
    Runtime().RunFor(40.0f);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(player.ratePopUpsDisplayedNumber, 0);
    Tap(Dialog().cancelButton);
    Runtime().RunFor(1.1f);
    EXPECT_TRUE(PromptShown());
}

}  // namespace
}  // namespace Stonvik::Testing
