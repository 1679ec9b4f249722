/*
 * Launches the game binary headless as a child process, parses the JSON summary it prints, and
 * checks it against the save that the run leaves on disk. The fixture makes a temporary data
 * folder for each test, and runs given the same folder share one save, which is how a second run
 * can continue the first. The save is read back in the test process through the engine's key-value
 * store, pointed at that folder for the length of the read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Paths.h"

namespace {

// Runs the real binary headless and gives its JSON summary.
nlohmann::json RunGame(const std::filesystem::path& dataDir, const std::string& arguments) {
    // The folder is quoted for the shell, while the arguments are pasted as they are so that
    // several options arrive as separate words. Only standard output reaches the pipe, so messages
    // on standard error can't mix with the JSON.
    std::string command = std::string(GRAVELMOOR_BINARY) + " --headless --seed 7 --data-dir '" +
                          dataDir.string() + "' " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // A line longer than the buffer arrives in pieces of up to 4095 characters, which the append
    // joins again.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // Waits for the game to end, so its save is finished before a caller reads it. The status is 0
    // only for a normal exit with code 0.
    int status = pipe != nullptr ? ::pclose(pipe) : -1;
    EXPECT_EQ(status, 0) << command;
    return nlohmann::json::parse(output);
}

nlohmann::json SavedRecord(const std::filesystem::path& dataDir) {
    Engine::KeyValueStore::Close();
    Engine::Paths::SetPersistentDataPath(dataDir);
    std::string text = Engine::KeyValueStore::GetString("GravelmoorSave", "");
    Engine::KeyValueStore::Close();
    Engine::Paths::ResetPersistentDataPath();
    return nlohmann::json::parse(text);
}

// The shipped tuning document with level mode switched off: ores unlock by tons and tonnage never waits
// for a level to be claimed.
std::filesystem::path WriteTonnageTuning(const std::filesystem::path& folder) {
    std::ifstream shipped(std::filesystem::path(GRAVELMOOR_TEST_ASSETS) / "ABTestDefaultValues.json");
    nlohmann::json document = nlohmann::json::parse(shipped);
    document["DefaultValue"]["LvlProgression"] = false;
    const std::filesystem::path file = folder / "tonnage-tuning.json";
    // The unnamed stream closes at the end of this statement, so the whole document is on disk
    // before the game opens it.
    std::ofstream(file) << document.dump();
    return file;
}

class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this must be a writable string;
        // afterwards it holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-sim-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }
    std::filesystem::path dataDir;
};

TEST_F(HeadlessRunnerTest, AutoplayForHalfAnHourReachesTheThirdOreAndMatchesTheSave) {
    nlohmann::json summary = RunGame(dataDir, "--seconds 1800 --autoplay");
    EXPECT_EQ(summary["simulatedSeconds"].get<double>(), 1800.0);
    EXPECT_GE(summary["oresBuilt"].get<int>(), 2) << summary.dump();
    EXPECT_NE(summary["lastUnlockedOre"], "Stone");
    EXPECT_NE(summary["lastUnlockedOre"], "Wood");
    // A fresh game plays the shipped tuning: levels gate the ores and were claimed on the way.
    EXPECT_EQ(summary["tuningSource"], "asset");
    EXPECT_EQ(summary["levelMode"], true);
    EXPECT_GE(summary["levelsClaimed"].get<int>(), 8) << "the third ore needs level 8";
    EXPECT_EQ(summary["levelsClaimed"], summary["level"]) << "every level came through the button";
    // Each ore was built no sooner than its level allows (short gaps: Wood 4, Coal 8), one after another.
    const nlohmann::json& built = summary["oresBuiltAt"];
    ASSERT_EQ(built.size(), summary["oresBuilt"].get<size_t>());
    const std::pair<const char*, int> required[] = {{"Wood", 4}, {"Coal", 8}};
    for (size_t i = 0; i < std::size(required); ++i) {
        EXPECT_EQ(built[i]["ore"], required[i].first);
        EXPECT_GE(built[i]["level"].get<int>(), required[i].second) << built[i].dump();
    }
    // Strictly later: two ores built at the same second would fail.
    for (size_t i = 1; i < built.size(); ++i) {
        EXPECT_GT(built[i]["second"].get<double>(), built[i - 1]["second"].get<double>());
    }

    nlohmann::json saved = SavedRecord(dataDir);
    EXPECT_EQ(saved["playerMoney"], summary["money"]);
    EXPECT_DOUBLE_EQ(saved["crushedAmount"].get<double>(), summary["crushedKg"].get<double>());
    EXPECT_EQ(saved["level"], summary["level"]);
    EXPECT_EQ(saved["currentOre"], summary["currentOre"]);
    EXPECT_EQ(saved["unlockedOre"], summary["lastUnlockedOre"]);
}

TEST_F(HeadlessRunnerTest, ASecondRunContinuesTheSavedGame) {
    // Tonnage mode, so the tonnage keeps growing without anybody claiming levels.
    const std::string tuning = "--tuning '" + WriteTonnageTuning(dataDir).string() + "'";
    nlohmann::json first = RunGame(dataDir, "--seconds 120 " + tuning);
    ASSERT_GT(first["shardsCollected"].get<int>(), 0);
    EXPECT_EQ(first["tuningSource"], "file");
    EXPECT_EQ(first["levelMode"], false);
    // Same folder and seed but half the time, so a run that began afresh would be expected to end
    // below the first run's totals, not above them.
    nlohmann::json second = RunGame(dataDir, "--seconds 60 " + tuning);
    EXPECT_GT(second["crushedKg"].get<double>(), first["crushedKg"].get<double>());
    EXPECT_GT(std::stoll(second["money"].get<std::string>()), std::stoll(first["money"].get<std::string>()));
}

}  // namespace
