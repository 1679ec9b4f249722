#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

nlohmann::json Summary(const std::string& arguments) {
    const auto run = RunGame("--headless --autoplay " + arguments);
    EXPECT_EQ(run.exitCode, 0);
    nlohmann::json summary = nlohmann::json::parse(run.output, nullptr, false);
    EXPECT_TRUE(summary.is_object() && summary.contains("moneyCheck")) << run.output;
    if (!summary.is_object()) {
        return nlohmann::json::object();
    }
    summary.erase("wallSeconds");
    return summary;
}

long long AwayIncome(const nlohmann::json& summary) {
    return std::stoll(summary["moneyCheck"].value("awayIncome", "-1"));
}

// A 90-second game (long enough for its income rates to be kept), played on from copies of its folder.
class TimeAway : public ::testing::Test {
  protected:
    void SetUp() override { Summary("--seconds 90 --seed 3 --data-dir " + Folder("left")); }

    std::string Folder(const std::string& name) const { return (scratch.Path() / name).string(); }

    // Plays on from a fresh copy of the left game, `away` seconds after it was left.
    nlohmann::json ComeBack(const std::string& away, const std::string& copy) {
        std::filesystem::copy(Folder("left"), Folder(copy), std::filesystem::copy_options::recursive);
        return Summary("--seconds 30 --seed 5 --away " + away + " --data-dir " + Folder(copy));
    }

    ScratchFolder scratch;
};

TEST_F(TimeAway, TheGivenTimeAwayIsCreditedWhateverTheCalendarSaysAndThePurseAddsUp) {
    struct Case {
        const char* away;
        bool credited;
    };
    // Up to five seconds away earns nothing; an hour earns an hour's income.
    for (const Case& c : {Case{"0", false}, Case{"4", false}, Case{"3600", true}}) {
        SCOPED_TRACE(std::string("--away ") + c.away);
        const nlohmann::json summary = ComeBack(c.away, std::string("back-") + c.away);
        if (c.credited) {
            EXPECT_GT(AwayIncome(summary), 0) << summary.dump();
        } else {
            EXPECT_EQ(AwayIncome(summary), 0) << summary.dump();
        }
        EXPECT_EQ(summary["moneyCheck"]["expected"], summary["money"]) << summary["moneyCheck"].dump();
    }
}

}  // namespace
