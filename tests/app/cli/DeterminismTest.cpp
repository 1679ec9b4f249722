/*
 * Plays whole headless games in separate processes and compares their JSON summaries. Equal seeds
 * must give equal summaries in every figure that is kept, and a different seed must change the
 * crushed tonnage.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

// A fresh game's summary, without the one figure that measures the machine rather than the game.
nlohmann::json FreshRunSummary(const std::string& seed) {
    ScratchFolder data;
    auto run = RunGame("--headless --autoplay --seconds 240 --seed " + seed + " --data-dir " +
                       (data.Path() / "save").string());
    EXPECT_EQ(run.exitCode, 0);
    // With exceptions switched off, bad output becomes a discarded value, so the test can report
    // the text that did not parse.
    nlohmann::json summary = nlohmann::json::parse(run.output, nullptr, false);
    EXPECT_FALSE(summary.is_discarded()) << run.output;
    if (summary.is_object()) {
        summary.erase("wallSeconds");
    }
    return summary;
}

TEST(Determinism, TheSameSeedPlaysTheSameGameAndAnotherSeedAnotherOne) {
    const nlohmann::json first = FreshRunSummary("7");
    const nlohmann::json again = FreshRunSummary("7");
    ASSERT_TRUE(first.is_object());
    // Two games in which nothing happened would also be equal, so the first one must have earned
    // something.
    EXPECT_GT(std::stoll(first.value("moneyCollected", std::string("0"))), 0) << first.dump();
    EXPECT_EQ(first, again) << first.dump() << "\n" << again.dump();

    const nlohmann::json other = FreshRunSummary("8");
    EXPECT_NE(first.value("crushedKg", 0.0), other.value("crushedKg", 0.0)) << "the seed changes nothing";
}

}  // namespace
