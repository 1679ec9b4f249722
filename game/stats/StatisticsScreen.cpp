#include "game/stats/StatisticsScreen.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/routines/Wait.h"
#include "game/core/Extensions.h"
#include "game/core/Player.h"

namespace Stonvik::Stats {

namespace {

constexpr float kRefreshSeconds = 0.5f;
// Days from 0001-01-01, where the game's date-times count from, to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719162;

std::string Count(int64_t value) {
    return Extensions::Format(static_cast<double>(value), "#,0");
}

// "2026-12-23" for the day of a local date-time.
std::string DayText(const Core::DateTime& moment) {
    if (moment.IsMinValue()) {
        return "-";
    }
    const int64_t day = moment.LocalTicks() / (Core::DateTime::TicksPerSecond * 86400) - kDaysToUnixEpoch;
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::string Join(const std::vector<StatisticsScreen::Line>& lines, bool names) {
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) {
            text += "\n";
        }
        text += names ? line.name : line.value;
    }
    return text;
}

void SetIfChanged(const Engine::Handle<Engine::Label>& handle, const std::string& text) {
    if (auto* label = handle.Get(); label != nullptr && label->Text() != text) {
        label->SetText(text);
    }
}

}  // namespace

std::string StatisticsScreen::Duration(double seconds) {
    const int64_t whole = std::isfinite(seconds) && seconds > 0 ? static_cast<int64_t>(seconds) : 0;
    const int64_t days = whole / 86400;
    const int64_t hours = whole / 3600 % 24;
    const int64_t minutes = whole / 60 % 60;
    const int64_t rest = whole % 60;
    if (days > 0) {
        return std::to_string(days) + " d " + std::to_string(hours) + " h";
    }
    if (hours > 0) {
        return std::to_string(hours) + " h " + std::to_string(minutes) + " min";
    }
    if (minutes > 0) {
        return std::to_string(minutes) + " min " + std::to_string(rest) + " s";
    }
    return std::to_string(rest) + " s";
}

std::vector<StatisticsScreen::Line> StatisticsScreen::Lines(const Core::Player& player) {
    const PlayStatistics& stats = player.Statistics;
    return {
        {"Play time in all", Duration(stats.playSeconds)},
        {"Play time this run", Duration(player.PlayTime)},
        {"Money earned crushing", Extensions::Compact(stats.moneyEarned)},
        {"Best income", Extensions::Compact(stats.bestIncomePerSecond) + " /s"},
        {"Crushed in all", Extensions::Tonnage(stats.CrushedInAll() / 1000.0) + " T"},
        {"Lumps broken", Count(stats.lumpsBroken)},
        {"Shards collected", Count(stats.shardsCollected)},
        {"Upgrades bought", Count(stats.upgradesBought)},
        {"New crushers built", Count(stats.newCrushersBuilt)},
        {"Videos watched", Count(stats.videosWatched)},
        {"Chests opened", Count(stats.chestsOpened)},
        {"Offers taken", Count(stats.offersTaken)},
        {"Playing since", DayText(player.firstLaunch)},
    };
}

std::vector<StatisticsScreen::Line> StatisticsScreen::OreLines(const Core::Player& player) {
    std::vector<Line> lines;
    std::set<std::string> listed;
    const auto& byOre = player.Statistics.crushedByOre;
    const auto add = [&lines, &listed, &byOre](const std::string& name) {
        const auto found = byOre.find(name);
        if (found != byOre.end() && listed.insert(name).second) {
            lines.push_back({name, Extensions::Tonnage(found->second / 1000.0) + " T"});
        }
    };
    for (const auto& ore : player.AllAvailableOres) {
        if (ore) {
            add(ore->name);
        }
    }
    for (const auto& [name, kilograms] : byOre) {
        add(name);  // the event ore and ores no longer in the list
    }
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
        Show();
        co_await Engine::WaitSeconds(kRefreshSeconds);
    }
}

void StatisticsScreen::Show() {
    const Core::Player* player = Core::Player::Instance;
    if (player == nullptr) {
        return;
    }
    const std::vector<Line> lines = Lines(*player);
    SetIfChanged(names, Join(lines, true));
    SetIfChanged(values, Join(lines, false));
    const std::vector<Line> ores = OreLines(*player);
    SetIfChanged(oreNames, ores.empty() ? "Nothing crushed yet" : Join(ores, true));
    SetIfChanged(oreTons, Join(ores, false));
}

}  // namespace Stonvik::Stats
