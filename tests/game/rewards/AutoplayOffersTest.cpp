/*
 * Runs the game binary headless in a child process and checks the JSON summary it prints. Run
 * builds the shell command, collects standard output and parses it, and the tests then compare
 * offer counters and money totals. A fresh data directory per test keeps one run's save from
 * reaching the next, while the fixed seed keeps runs comparable.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Half an hour of the real binary with the shipped tuning, the autoplayer taking what it can reach.
class AutoplayOffersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the path is only valid as a directory
        // after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-offers-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    nlohmann::json Run(const std::string& arguments) {
        // Standard error is dropped so that log lines cannot mix with the JSON on standard output.
        const std::string command = std::string(GRAVELMOOR_BINARY) + " --headless --seed 11 --data-dir '" +
                                    dataDir.string() + "' " + arguments + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string output;
        char buffer[4096];
        while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            output += buffer;
        }
        EXPECT_EQ(pipe != nullptr ? ::pclose(pipe) : -1, 0) << command;
        // Throws on empty or broken output, which fails the test even when the exit status was 0.
        return nlohmann::json::parse(output);
    }

    std::filesystem::path dataDir;
};

TEST_F(AutoplayOffersTest, HalfAnHourTakesEveryEnabledKindAndThePurseAddsUp) {
    const nlohmann::json summary = Run("--seconds 1800 --autoplay");
    const nlohmann::json& offers = summary.at("offers");
    std::printf("[offers] %s\n[money] %s money %s\n", offers.dump().c_str(),
                summary.at("moneyCheck").dump().c_str(), summary.at("money").get<std::string>().c_str());

    for (const char* kind : {"doubleIncome", "bonusMoney", "speedUp", "chests"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(offers.at(kind).at("enabled").get<bool>()) << "the shipped tuning turns every offer on";
        EXPECT_GE(offers.at(kind).at("shown").get<int>(), 1);
        EXPECT_GE(offers.at(kind).at("taken").get<int>(), 1);
        EXPECT_LE(offers.at(kind).at("taken").get<int>(), offers.at(kind).at("shown").get<int>());
    }
    // With one chest per 90 seconds, 1800 seconds bring at most 20, so about half must be taken.
    EXPECT_GE(offers.at("chests").at("taken").get<int>(), 10);
    EXPECT_GT(std::stoll(offers.at("rewardMoney").get<std::string>()), 0);
    // What it held, plus what shards and rewards paid, less upgrades and new crushers, is what it has.
    EXPECT_EQ(summary.at("moneyCheck").at("expected"), summary.at("money"));
}

TEST_F(AutoplayOffersTest, WithoutTheAutoplayerOffersShowButNothingIsTaken) {
    // Copied, because at() refers into the temporary that Run returns.
    const nlohmann::json offers = Run("--seconds 200").at("offers");
    // Double income is due at 15, 75, 135 and 195 s, chests at 90 and 180 s.
    EXPECT_GE(offers.at("doubleIncome").at("shown").get<int>(), 2);
    EXPECT_GE(offers.at("chests").at("shown").get<int>(), 2);
    for (const char* kind : {"doubleIncome", "bonusMoney", "speedUp", "chests", "ratingPrompts"}) {
        EXPECT_EQ(offers.at(kind).at("taken").get<int>(), 0) << kind;
    }
}

}  // namespace
