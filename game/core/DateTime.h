#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Stonvik::Core {

// A local calendar moment, as the game shows and stores it (first launch, last rating prompt, the
// moment of a save). Kept as 100-ns ticks of local wall-clock time since 0001-01-01; the default value
// is that minimum, which reads as "never set".
//
// How local time maps to the stored form: a file time is the UTC moment, in 100-ns ticks since
// 1601-01-01 UTC. Local time = UTC + the machine's zone offset at that moment (tm_gmtoff), so a record
// written in one zone reads back as the same instant in another. Time away is measured between file
// times (UTC), so a daylight-saving change while the game was closed neither adds nor removes an hour.
class DateTime {
  public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    // Ticks from 0001-01-01 to 1601-01-01, where file times start.
    static constexpr int64_t FileTimeEpochTicks = 504'911'232'000'000'000;

    DateTime() = default;
    static DateTime FromLocalTicks(int64_t localTicks);
    // A file time (UTC) as local time. Negative file times are not moments; they read as 1601-01-01.
    static DateTime FromFileTime(int64_t fileTime);
    // Local date from its calendar parts (month 1-12, day 1-31), midnight.
    static DateTime FromLocalDate(int year, int month, int day);
    // A local date-time written "yyyy-MM-dd HH:mm:ss" (the tuning document's form), or nothing when the
    // text is not exactly that or names no real moment (month 13, 31 April, 24:00:00).
    static std::optional<DateTime> ParseLocal(std::string_view text);

    // The current moment as local time.
    static DateTime Now();
    // The current moment as a file time (UTC).
    static int64_t NowFileTime();

    // This local moment as a file time (UTC); moments before 1601 give 0, the "no moment" value.
    int64_t ToFileTime() const;

    int64_t LocalTicks() const { return localTicks; }
    int Year() const;
    bool IsMinValue() const { return localTicks == 0; }
    DateTime AddSeconds(double seconds) const;
    // Seconds from `earlier` to this moment, on local wall-clock time (negative when earlier is later).
    double SecondsSince(const DateTime& earlier) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

    // Where "now" comes from: a function returning the current file time. Tests set a fake calendar
    // clock here to stand for hours away; nullptr goes back to the system clock.
    static void SetNowSource(std::function<int64_t()> fileTimeNow);

  private:
    explicit DateTime(int64_t ticks) : localTicks(ticks) {}
    static int64_t ZoneOffsetTicksAtUtc(int64_t utcTicks);

    int64_t localTicks = 0;
};

}  // namespace Stonvik::Core
