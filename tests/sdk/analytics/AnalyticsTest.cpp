/*
 * Logs events into a temporary data folder, then compares the lines of analytics.jsonl with the
 * counts kept in memory. The counts belong to the class and not to an object, so each test resets
 * them before it logs.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using Sdk::Analytics;

namespace {

// Parsing throws on a line that is not complete JSON, an empty one included, so a damaged file
// fails the test.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::istringstream text(TempDataFolder::ReadFile(file));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

}  // namespace

TEST(Analytics, EachEventIsOneJsonLineInTheDataFolderAndIsCounted) {
    TempDataFolder data;
    Analytics::ResetCounts();
    Analytics::LogEvent("rewarded_shown");
    Analytics::LogEvent("rewarded_shown", {{"offer", "idle income"}, {"seconds", 600}});
    // An unescaped newline in the value would split this record over two lines and break the count
    // of three below.
    Analytics::LogEvent("level_up", {{"text", "quote \" and newline \n"}});

    const auto lines = ReadLines(data.Path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "rewarded_shown");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_TRUE(lines[0]["time"].is_number_integer());
    EXPECT_EQ(lines[1]["parameters"]["offer"], "idle income");
    EXPECT_EQ(lines[1]["parameters"]["seconds"], 600);
    EXPECT_EQ(lines[2]["parameters"]["text"], "quote \" and newline \n");

    EXPECT_EQ(Analytics::EventCount("rewarded_shown"), 2);
    EXPECT_EQ(Analytics::EventCount("level_up"), 1);
    EXPECT_EQ(Analytics::EventCount("never"), 0);
    EXPECT_EQ(Analytics::TotalEventCount(), 3);
    Analytics::ResetCounts();
    EXPECT_EQ(Analytics::TotalEventCount(), 0);
}

TEST(Analytics, BadNamesAndUnwritableFoldersAreLoggedNotFatal) {
    TempDataFolder data;
    Analytics::ResetCounts();
    {
        Engine::Log::Capture capture;
        Analytics::LogEvent("");
        EXPECT_TRUE(capture.Contains("needs a name"));
        EXPECT_EQ(Analytics::TotalEventCount(), 0);
    }
    // The byte 0xff never occurs in valid UTF-8. The file then holds one line, as the empty name
    // before it wrote none.
    Analytics::LogEvent(std::string("bad \xff utf8"));
    EXPECT_EQ(ReadLines(data.Path() / "analytics.jsonl").size(), 1u)
        << "invalid UTF-8 is replaced, not thrown";

    TempDataFolder::WriteFile(data.Path() / "plain-file", "x");
    // A folder cannot be made beneath a regular file, whatever the permissions.
    Engine::Paths::SetPersistentDataPath(data.Path() / "plain-file" / "data");
    Engine::Log::Capture capture;
    Analytics::LogEvent("rewarded_shown");
    EXPECT_TRUE(capture.Contains("cannot be written"));
    // The event is counted although its line could not be written.
    EXPECT_EQ(Analytics::EventCount("rewarded_shown"), 1);
}
