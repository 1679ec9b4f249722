/*
 * Checks the statistics block of the headless summary against the other figures of the same
 * summary, then plays on from the same data folder to see the counters carried over. The
 * statistics belong to the save and go on growing, while figures such as shardsCollected and
 * purchases at the top level cover one run. In the first run both start from nothing and must
 * agree; after the second, the statistics must equal the earlier ones plus that run's figures.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

nlohmann::json AutoplaySummary(const std::string& arguments) {
    const auto run = RunGame("--headless --autoplay " + arguments);
    EXPECT_EQ(run.exitCode, 0);
    nlohmann::json summary = nlohmann::json::parse(run.output, nullptr, false);
    EXPECT_TRUE(summary.is_object() && summary.contains("statistics")) << run.output;
    return summary.is_object() ? summary : nlohmann::json::object();
}

// Adds up the tonnage of the separate ores, which is compared with the run's total within a small
// tolerance, as sums of doubles may differ in their last digits.
double CrushedInAll(const nlohmann::json& statistics) {
    double total = 0;
    for (const auto& [ore, kilograms] : statistics["crushedByOre"].items()) {
        total += kilograms.get<double>();
    }
    return total;
}

TEST(StatisticsSummary, TheCountersAgreeWithTheRunAndAddUpOverARestart) {
    ScratchFolder scratch;
    const std::string data = " --data-dir " + (scratch.Path() / "save").string();
    const nlohmann::json first = AutoplaySummary("--seconds 300 --seed 11" + data);
    const nlohmann::json& stats = first["statistics"];
    ASSERT_GT(first.value("shardsCollected", 0), 0) << first.dump();
    EXPECT_EQ(stats["shardsCollected"], first["shardsCollected"]);
    EXPECT_EQ(stats["moneyEarned"], first["moneyCollected"]);
    EXPECT_EQ(stats["upgradesBought"], first["purchases"]);
    EXPECT_EQ(stats["newCrushersBuilt"], first["oresBuilt"]);
    EXPECT_NEAR(CrushedInAll(stats), first["crushedKg"].get<double>(), 1e-6);
    EXPECT_GT(stats["lumpsBroken"].get<int64_t>(), 0);
    // A lump has to be dropped before it can break, and some may still be whole when the run ends.
    EXPECT_LE(stats["lumpsBroken"].get<int64_t>(), first["lumpsDropped"].get<int64_t>());
    EXPECT_NEAR(stats["playSeconds"].get<double>(), 300.0, 0.05);
    const nlohmann::json& offers = first["offers"];
    EXPECT_EQ(stats["chestsOpened"], offers["chests"]["taken"]);
    EXPECT_EQ(stats["offersTaken"].get<int64_t>(), offers["doubleIncome"]["taken"].get<int64_t>() +
                                                       offers["bonusMoney"]["taken"].get<int64_t>() +
                                                       offers["speedUp"]["taken"].get<int64_t>());
    // Every offer and chest the auto-player takes is paid for with a video.
    EXPECT_EQ(stats["videosWatched"].get<int64_t>(),
              stats["offersTaken"].get<int64_t>() + stats["chestsOpened"].get<int64_t>());
    // Amounts of money are text in the summary and have to be parsed before they can be compared
    // as numbers.
    const long long best = std::stoll(stats["bestIncomePerSecond"].get<std::string>());
    EXPECT_GT(best, 0);
    // The best ten seconds earn more than the average second of the run, and not more than all of it.
    EXPECT_GE(best * 300, std::stoll(first["moneyCollected"].get<std::string>()));
    // With a best of 12 per second, the run must have collected at least 12 * 10 = 120 and, by the
    // line before, at most 12 * 300 = 3600.
    EXPECT_LE(best * 10, std::stoll(first["moneyCollected"].get<std::string>()));

    const nlohmann::json second = AutoplaySummary("--seconds 60 --seed 12" + data);
    const nlohmann::json& later = second["statistics"];
    EXPECT_EQ(later["shardsCollected"].get<int64_t>(),
              stats["shardsCollected"].get<int64_t>() + second["shardsCollected"].get<int64_t>());
    EXPECT_EQ(later["upgradesBought"].get<int64_t>(),
              stats["upgradesBought"].get<int64_t>() + second["purchases"].get<int64_t>());
    // 300 seconds from the first run and 60 from this one.
    EXPECT_NEAR(later["playSeconds"].get<double>(), 360.0, 0.05);
    // A record may be beaten by the shorter second run but must not be lost in the restart.
    EXPECT_GE(std::stoll(later["bestIncomePerSecond"].get<std::string>()), best);
}

}  // namespace
