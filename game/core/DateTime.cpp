/*
 * Converts between local wall-clock ticks, UTC file times, calendar dates and text. The factories
 * and AddSeconds() all end in FromLocalTicks(), which keeps a value inside the calendar. Now()
 * reads NowFileTime() and adds the zone offset through FromFileTime(), while ToFileTime() takes
 * the offset off again. The one piece of shared state is the replaceable clock behind NowSource().
 */
#include "game/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

namespace Stonvik::Core {

namespace {

constexpr int64_t kTicksPerDay = DateTime::TicksPerSecond * 86'400;
// Days from 0001-01-01 to 1970-01-01, where the system clock counts from.
constexpr int64_t kDaysToUnixEpoch = 719'162;
constexpr int64_t kUnixEpochTicks = kDaysToUnixEpoch * kTicksPerDay;
// The last tick of 9999-12-31, the end of the calendar the record can hold.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

// Built on first use, so it is ready even for a static initializer elsewhere. An empty function
// means the system clock.
std::function<int64_t()>& NowSource() {
    static std::function<int64_t()> source;
    return source;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Years are counted from March, which puts the leap day last; January and February therefore
    // belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + static_cast<int64_t>(dayOfEra) - 719'468;
}

int64_t YearFromDays(int64_t days) {
    days += 719'468;
    const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146'097);
    // The corrections take out the leap days, so the last day of a 400-year era stays in its year:
    // day 146096 gives 145999 / 365 = 399, where a plain division by 365 would give 400.
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    const unsigned month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    return static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

// C++ division truncates toward zero; this rounds down, so one tick before 1970 falls in second
// -1, not second 0.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

}  // namespace

// Ticks out of range are pinned to the nearest end, so a negative count becomes the "never set"
// minimum.
DateTime DateTime::FromLocalTicks(int64_t localTicks) {
    return DateTime(std::clamp<int64_t>(localTicks, 0, kMaxTicks));
}

DateTime DateTime::FromFileTime(int64_t fileTime) {
    // Clamped before the epoch is added, so a huge file time cannot overflow the sum.
    const int64_t utcTicks =
        std::clamp<int64_t>(fileTime, 0, kMaxTicks - FileTimeEpochTicks) + FileTimeEpochTicks;
    return FromLocalTicks(utcTicks + ZoneOffsetTicksAtUtc(utcTicks));
}

// The parts are not checked: 31 April comes out as 1 May. ParseLocal() rejects such dates before
// calling this.
DateTime DateTime::FromLocalDate(int year, int month, int day) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return FromLocalTicks((days + kDaysToUnixEpoch) * kTicksPerDay);
}

std::optional<DateTime> DateTime::ParseLocal(std::string_view text) {
    // Positions of the digits in "yyyy-MM-dd HH:mm:ss"; every other position holds its separator.
    constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kPattern.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) {
            return std::nullopt;
        }
    }
    auto number = [text](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before the day because it indexes kDaysInMonth; || stops at the first
    // failure.
    if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59 || day < 1 ||
        day > kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0)) {
        return std::nullopt;
    }
    const DateTime midnight = FromLocalDate(year, month, day);
    return midnight.AddSeconds(hour * 3600.0 + minute * 60.0 + second);
}

DateTime DateTime::Now() {
    return FromFileTime(NowFileTime());
}

int64_t DateTime::NowFileTime() {
    if (NowSource()) {
        return NowSource()();
    }
    using namespace std::chrono;
    const int64_t ticksSinceUnixEpoch =
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count() / 100;
    return ticksSinceUnixEpoch + (kUnixEpochTicks - FileTimeEpochTicks);
}

int64_t DateTime::ToFileTime() const {
    // A local time names a UTC moment through the offset in force then; the offset is looked up at the
    // first guess of that moment so a date near a daylight-saving change lands on the right side.
    const int64_t firstGuess = localTicks - ZoneOffsetTicksAtUtc(localTicks);
    // Example: a zone goes from UTC+1 to UTC+2 at 01:00 UTC. For local 01:30 the first lookup, at
    // 01:30 UTC, finds +2 and guesses 23:30 the day before; the lookup there finds +1, which gives
    // the right 00:30 UTC.
    const int64_t utcTicks = localTicks - ZoneOffsetTicksAtUtc(firstGuess);
    // A "never set" date gives 0, but FromFileTime(0) reads back as 1601, not as the minimum.
    return std::max<int64_t>(0, utcTicks - FileTimeEpochTicks);
}

int DateTime::Year() const {
    return static_cast<int>(YearFromDays(FloorDiv(localTicks, kTicksPerDay) - kDaysToUnixEpoch));
}

DateTime DateTime::AddSeconds(double seconds) const {
    // The step is added in whole ticks: a double holding a date's ticks would round them to ~100 ticks.
    const double stepTicks =
        std::clamp(seconds * TicksPerSecond, -static_cast<double>(kMaxTicks), static_cast<double>(kMaxTicks));
    return FromLocalTicks(localTicks + static_cast<int64_t>(stepTicks));
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    return static_cast<double>(localTicks - earlier.localTicks) / TicksPerSecond;
}

void DateTime::SetNowSource(std::function<int64_t()> fileTimeNow) {
    NowSource() = std::move(fileTimeNow);
}

int64_t DateTime::ZoneOffsetTicksAtUtc(int64_t utcTicks) {
    const std::time_t unixSeconds =
        static_cast<std::time_t>(FloorDiv(utcTicks - kUnixEpochTicks, TicksPerSecond));
    std::tm local{};
    // A moment the C library cannot convert is treated as UTC.
    if (localtime_r(&unixSeconds, &local) == nullptr) {
        return 0;
    }
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

}  // namespace Stonvik::Core
