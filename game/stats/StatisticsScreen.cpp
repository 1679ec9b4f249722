/*
 * Turns the player's figures into text columns and keeps them current while the screen is enabled.
 * OnEnable starts a routine that calls Show and then waits, and OnDisable stops it. Two templates,
 * ForEachLine and ForEachOreLine, fix the order and wording of the rows; Show feeds them into
 * label columns, while Lines and OreLines collect the same rows as lists. Each formatter appends
 * to a string given by the caller, so its storage can be reused.
 */
#include "game/stats/StatisticsScreen.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/routines/Wait.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::Stats {

namespace {

constexpr float kRefreshSeconds = 0.5f;
// Days from 0001-01-01, where the game's date-times count from, to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719162;

void AppendCount(std::string& out, int64_t value) {
    Extensions::AppendFormat(out, static_cast<double>(value), "#,0");
}

void AppendWhole(std::string& out, int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room. It writes no terminator, which is why the end pointer is used to append.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, written.ptr);
}

// "2026-12-23" for the day of a local date-time.
void AppendDay(std::string& out, const Core::DateTime& moment) {
    // The minimum value stands for a date that was not set and shows as a dash.
    if (moment.IsMinValue()) {
        out += '-';
        return;
    }
    // Whole days since year 1, shifted to the Unix epoch: 1970-01-01 is day 719162 and becomes 0,
    // which sys_days takes as its start.
    const int64_t day = moment.LocalTicks() / (Core::DateTime::TicksPerSecond * 86400) - kDaysToUnixEpoch;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    out += text;
}

// Shows the two largest units and cuts off the rest: 93784 s is 1 d 2 h 3 min 4 s and reads "1 d 2
// h", while 3725 s reads "1 h 2 min". Zero, negative and non-finite times read "0 s".
void AppendDuration(std::string& out, double seconds) {
    const int64_t whole = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(seconds) : 0;
    const int64_t days = whole / 86400;
    const int64_t hours = whole / 3600 % 24;
    const int64_t minutes = whole / 60 % 60;
    const int64_t rest = whole % 60;
    const auto pair = [&out](int64_t first, const char* firstUnit, int64_t second, const char* secondUnit) {
        AppendWhole(out, first);
        out += firstUnit;
        AppendWhole(out, second);
        out += secondUnit;
    };
    if (days > 0) {
        pair(days, " d ", hours, " h");
    } else if (hours > 0) {
        pair(hours, " h ", minutes, " min");
    } else if (minutes > 0) {
        pair(minutes, " min ", rest, " s");
    } else {
        AppendWhole(out, rest);
        out += " s";
    }
}

// Each general figure in the order shown: `show(name)` is called after its value was written into `value`.
template <class Show>
void ForEachLine(const Core::Player& player, std::string& value, Show show) {
    const PlayStatistics& stats = player.Statistics;
    // All rows share one buffer, so `show` must use or copy the value before it returns; the next
    // row clears it.
    const auto line = [&value, &show](const char* name, const auto& write) {
        value.clear();
        write();
        show(name);
    };
    line("Play time in all", [&] { AppendDuration(value, stats.playSeconds); });
    line("Play time this run", [&] { AppendDuration(value, player.PlayTime); });
    line("Money earned crushing", [&] { Extensions::AppendCompact(value, stats.moneyEarned); });
    line("Best income", [&] {
        Extensions::AppendCompact(value, stats.bestIncomePerSecond);
        value += " /s";
    });
    line("Crushed in all", [&] {
        Extensions::AppendTonnage(value, stats.CrushedInAll() / 1000.0);
        value += " T";
    });
    line("Lumps broken", [&] { AppendCount(value, stats.lumpsBroken); });
    line("Shards collected", [&] { AppendCount(value, stats.shardsCollected); });
    line("Upgrades bought", [&] { AppendCount(value, stats.upgradesBought); });
    line("New crushers built", [&] { AppendCount(value, stats.newCrushersBuilt); });
    line("Videos watched", [&] { AppendCount(value, stats.videosWatched); });
    line("Chests opened", [&] { AppendCount(value, stats.chestsOpened); });
    line("Offers taken", [&] { AppendCount(value, stats.offersTaken); });
    line("Playing since", [&] { AppendDay(value, player.firstLaunch); });
}

// Tons per ore in the order of the ore list (ores never crushed left out, each name once), then any other
// ore; `show(name)` is called after the tons were written into `tons`.
template <class Show>
void ForEachOreLine(const Core::Player& player, std::string& tons, Show show) {
    const auto& byOre = player.Statistics.crushedByOre;
    const auto& ores = player.AllAvailableOres;
    // Looks only at the first `end` ores. With the current index it finds an earlier ore of the
    // same name, and with the full size it tells whether the name is listed at all. Null entries
    // match nothing.
    const auto listedBefore = [&ores](const std::string& name, size_t end) {
        for (size_t i = 0; i < end; ++i) {
            if (ores[i] && ores[i]->name == name) {
                return true;
            }
        }
        return false;
    };
    const auto line = [&tons, &show](const std::string& name, double kilograms) {
        tons.clear();
        Extensions::AppendTonnage(tons, kilograms / 1000.0);
        tons += " T";
        show(name);
    };
    for (size_t i = 0; i < ores.size(); ++i) {
        // The map holds one total per name, so showing a repeated ore again would display the same
        // kilograms twice.
        if (!ores[i] || listedBefore(ores[i]->name, i)) {
            continue;
        }
        if (const auto found = byOre.find(ores[i]->name); found != byOre.end()) {
            line(found->first, found->second);
        }
    }
    for (const auto& [name, kilograms] : byOre) {
        if (!listedBefore(name, ores.size())) {
            line(name, kilograms);  // the event ore and ores no longer in the list
        }
    }
}

void AppendRow(std::string& column, std::string_view row) {
    // The break goes before each row but the first, so a column has no trailing empty line.
    if (!column.empty()) {
        column += '\n';
    }
    column += row;
}

void SetIfChanged(const Engine::Handle<Engine::Label>& handle, std::string_view text) {
    // Most refreshes change few figures, and a label whose text is the same is left alone.
    if (auto* label = handle.Get(); label != nullptr && label->Text() != text) {
        label->SetText(text);
    }
}

}  // namespace

std::string StatisticsScreen::Duration(double seconds) {
    std::string text;
    AppendDuration(text, seconds);
    return text;
}

std::vector<StatisticsScreen::Line> StatisticsScreen::Lines(const Core::Player& player) {
    std::vector<Line> lines;
    std::string value;
    // The value is copied into each Line, as the buffer is overwritten for the next one.
    ForEachLine(player, value, [&](const char* name) { lines.push_back({name, value}); });
    return lines;
}

std::vector<StatisticsScreen::Line> StatisticsScreen::OreLines(const Core::Player& player) {
    std::vector<Line> lines;
    std::string tons;
    ForEachOreLine(player, tons, [&](const std::string& name) { lines.push_back({name, tons}); });
    return lines;
}

void StatisticsScreen::OnEnable() {
    StartRoutineUnlessRunning(refreshing, Refresh());
}

void StatisticsScreen::OnDisable() {
    StopRoutine(refreshing);
}

Engine::Routine StatisticsScreen::Refresh() {
    while (true) {
        // Showing before waiting means that a newly opened panel has current figures at once and
        // not half a second later.
        Show();
        co_await Engine::WaitSeconds(kRefreshSeconds);
    }
}

void StatisticsScreen::Show() {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    // Written into kept columns, so an open panel allocates nothing once they have grown.
    text.namesColumn.clear();
    text.valuesColumn.clear();
    // Each call adds one row to both columns, which keeps a name level with its value in the two
    // labels.
    ForEachLine(*player, text.value, [this](const char* name) {
        AppendRow(text.namesColumn, name);
        AppendRow(text.valuesColumn, text.value);
    });
    SetIfChanged(names, text.namesColumn);
    SetIfChanged(values, text.valuesColumn);
    // The ore rows reuse the same two columns, so the general labels must have been set before
    // this point.
    text.namesColumn.clear();
    text.valuesColumn.clear();
    ForEachOreLine(*player, text.value, [this](const std::string& name) {
        AppendRow(text.namesColumn, name);
        AppendRow(text.valuesColumn, text.value);
    });
    // With no ore crushed the names label carries the notice and the tons column stays empty.
    SetIfChanged(oreNames,
                 text.namesColumn.empty() ? std::string_view("Nothing crushed yet") : text.namesColumn);
    SetIfChanged(oreTons, text.valuesColumn);
}

}  // namespace Stonvik::Stats
