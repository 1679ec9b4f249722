/*
 * Checks that event dates written in a tuning document replace the built-in ones, and that bad or
 * absent dates fall back to them. Text is first tested against the date parser alone. The
 * remaining tests write a document, run the real loading scene on it, and then read the constants
 * and the scene objects that copy them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/Log.h"
#include "game/core/Consts.h"
#include "game/core/DateTime.h"
#include "game/events/CheckEventAvailability.h"
#include "game/events/HaloweenEventButton.h"
#include "tests/game/config/LoaderFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Consts;
using Core::DateTime;

// Adds the time of day to local midnight as seconds: 23:59:59 is 82800 + 3540 + 59 = 86399.
DateTime Local(int year, int month, int day, int hour, int minute, int second) {
    return DateTime::FromLocalDate(year, month, day).AddSeconds(hour * 3600.0 + minute * 60.0 + second);
}

TEST(LocalDateTimeText, ReadsOnlyRealMomentsInTheTuningForm) {
    struct Case {
        const char* text;
        std::optional<DateTime> moment;
    };
    // 2024 is a leap year and 2023 is not, and April has 30 days. The rest fail on form or range:
    // month 13, hour 24, a T as separator, a one-digit day, a trailing space and empty text.
    for (const Case& c :
         {Case{"2018-11-04 23:59:59", Local(2018, 11, 4, 23, 59, 59)},
          Case{"2024-02-29 00:00:00", Local(2024, 2, 29, 0, 0, 0)}, Case{"2023-02-29 00:00:00", std::nullopt},
          Case{"2018-04-31 12:00:00", std::nullopt}, Case{"2018-13-01 12:00:00", std::nullopt},
          Case{"2018-11-04 24:00:00", std::nullopt}, Case{"2018-11-04T23:59:59", std::nullopt},
          Case{"2018-11-4 23:59:59", std::nullopt}, Case{"2018-11-04 23:59:59 ", std::nullopt},
          Case{"", std::nullopt}}) {
        EXPECT_EQ(DateTime::ParseLocal(c.text), c.moment) << '"' << c.text << '"';
    }
}

class EventDatesTuningTest : public LoaderFixture {
  protected:
    // Takes the inside of a JSON object, without its braces. The file is written in full before
    // the load starts.
    void LoadWithValues(const std::string& values) {
        const std::filesystem::path file = DataFolder() / "designer.json";
        std::ofstream(file) << R"({"DefaultValue": {)" + values + "}}";
        LoadingScene::Options options;
        options.tuningFile = file;
        LoadGame(options);
        ASSERT_TRUE(InMainScene());
    }
};

TEST_F(EventDatesTuningTest, TheDocumentsDatesMoveTheEventAndTheSceneUsesThem) {
    LoadWithValues(
        R"("HalloweenCountdownEnd": "2026-12-30 20:00:00", "HalloweenEventEnd": "2026-12-31 23:00:00")");
    EXPECT_EQ(Consts::HalloweenCountdownEnd, Local(2026, 12, 30, 20, 0, 0));
    EXPECT_EQ(Consts::HalloweenEventEnd, Local(2026, 12, 31, 23, 0, 0));
    auto* button = ActiveScene().FindObjectOfType<HaloweenEventButton>(true);
    auto* availability = ActiveScene().FindObjectOfType<CheckEventAvailability>(true);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(availability, nullptr);
    // The scene objects hold their own copies of the dates, so correct constants alone would not
    // prove that the event moved.
    EXPECT_EQ(button->finalDate, Consts::HalloweenCountdownEnd);
    EXPECT_EQ(availability->finalDate, Consts::HalloweenEventEnd);
}

TEST_F(EventDatesTuningTest, MissingOrUnreadableDatesKeepTheWrittenOnes) {
    struct Case {
        const char* values;
        bool logged;
    };
    // Absent dates are normal and log nothing. Wrong text, a number, an impossible day such as 31
    // November and null all keep the built-in dates, and a bad countdown date is logged.
    for (const Case& c :
         {Case{R"("LvlProgression": true)", false},
          Case{R"("HalloweenCountdownEnd": "soon", "HalloweenEventEnd": 20181105)", true},
          Case{R"("HalloweenCountdownEnd": "2018-11-31 00:00:00", "HalloweenEventEnd": null)", true}}) {
        SCOPED_TRACE(c.values);
        // Plants a date that is neither built in nor in the document, so the check below proves
        // that loading restores the default instead of leaving the old value.
        Consts::HalloweenCountdownEnd = Local(2030, 1, 1, 0, 0, 0);
        Engine::Log::Capture log;
        LoadWithValues(c.values);
        EXPECT_EQ(Consts::HalloweenCountdownEnd, Local(2018, 11, 4, 23, 59, 59));
        EXPECT_EQ(Consts::HalloweenEventEnd, Local(2018, 11, 5, 23, 59, 59));
        EXPECT_EQ(log.Contains("HalloweenCountdownEnd is not a date"), c.logged);
        // Each case loads a whole game, so the run is ended and a new one begun before the next.
        EndRun();
        BeginRun();
    }
}

}  // namespace
}  // namespace Stonvik::Testing
