/*
 * Checks how DateTime converts between local dates, file times and seconds, in three time zones.
 * The fixture sets TZ from the test parameter before each test and restores it afterwards, because
 * the zone belongs to the whole process and later tests would inherit it. Each test body runs once
 * per zone, so its expectations must either hold in all three or branch on the zone name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "game/core/DateTime.h"

namespace Stonvik::Testing {
namespace {

using Core::DateTime;

constexpr int64_t kTicksPerHour = 3600 * DateTime::TicksPerSecond;

// Runs a test in a given time zone and puts the machine's zone back afterwards.
class DateTimeTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        if (const char* zone = std::getenv("TZ")) {
            // Copied, because the setenv below may invalidate the pointer from getenv. An unset TZ
            // leaves the optional empty, which is not the same as an empty TZ.
            previousZone = zone;
        }
        setenv("TZ", GetParam(), 1);
        tzset();
    }
    void TearDown() override {
        if (previousZone) {
            setenv("TZ", previousZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    std::optional<std::string> previousZone;
};

TEST_P(DateTimeTest, LocalMomentsSurviveTheTripThroughFileTimes) {
    // Covers winter and summer dates, and a 29 February that exists because 2400 is divisible by
    // 400.
    for (const DateTime& local :
         {DateTime::FromLocalDate(2026, 1, 15), DateTime::FromLocalDate(2026, 7, 1),
          DateTime::FromLocalDate(1999, 12, 31), DateTime::FromLocalDate(2400, 2, 29)}) {
        SCOPED_TRACE(local.LocalTicks());
        EXPECT_EQ(DateTime::FromFileTime(local.ToFileTime()), local);
    }
}

TEST_P(DateTimeTest, FileTimesCountFromSixteenHundredOneUtc) {
    const int64_t midsummer = DateTime::FromLocalDate(2026, 7, 1).ToFileTime();
    const int64_t midwinter = DateTime::FromLocalDate(2026, 1, 1).ToFileTime();
    // 2026-07-01 00:00 UTC and 2026-01-01 00:00 UTC as file times.
    const int64_t midsummerUtc = 134'273'376'000'000'000;
    const int64_t midwinterUtc = 134'116'992'000'000'000;
    const std::string zone = GetParam();
    if (zone == "UTC") {
        EXPECT_EQ(midsummer, midsummerUtc);
        EXPECT_EQ(midwinter, midwinterUtc);
    } else if (zone == "America/New_York") {
        // Local midnight is 4 h (daylight saving) or 5 h behind UTC.
        EXPECT_EQ(midsummer, midsummerUtc + 4 * kTicksPerHour);
        EXPECT_EQ(midwinter, midwinterUtc + 5 * kTicksPerHour);
    } else if (zone == "Asia/Kolkata") {
        // Midnight comes 5.5 h earlier here than in UTC. Multiplying by 11 first matters: 11 / 2
        // in whole numbers is 5.
        EXPECT_EQ(midsummer, midsummerUtc - 11 * kTicksPerHour / 2);
    }
}

TEST_P(DateTimeTest, OldAndDamagedMomentsReadAsTheEarliestYears) {
    // File time 0 is the start of 1601 in UTC, when New York still has 1600, so only a bound is
    // checked.
    EXPECT_LT(DateTime::FromFileTime(0).Year(), 1800);
    EXPECT_LT(DateTime::FromFileTime(-1).Year(), 1800);
    EXPECT_EQ(DateTime::FromLocalDate(1800, 1, 2).Year(), 1800);
    EXPECT_EQ(DateTime::FromLocalDate(2026, 12, 31).Year(), 2026);
    EXPECT_TRUE(DateTime().IsMinValue());
    // Before 1601 there is no file time: the "no moment" value.
    EXPECT_EQ(DateTime().ToFileTime(), 0);
}

TEST_P(DateTimeTest, SecondsBetweenMoments) {
    const DateTime start = DateTime::FromLocalDate(2026, 3, 1);
    EXPECT_EQ(start.AddSeconds(5400.5).SecondsSince(start), 5400.5);
    EXPECT_EQ(start.SecondsSince(start.AddSeconds(60)), -60.0);
}

INSTANTIATE_TEST_SUITE_P(Zones, DateTimeTest, ::testing::Values("UTC", "America/New_York", "Asia/Kolkata"));

}  // namespace
}  // namespace Stonvik::Testing
