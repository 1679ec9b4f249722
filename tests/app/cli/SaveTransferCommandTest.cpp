#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunCommand;
using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

// A headless run's summary without the figure that measures the machine.
nlohmann::json Summary(const std::string& arguments) {
    const auto run = RunGame("--headless " + arguments);
    EXPECT_EQ(run.exitCode, 0);
    nlohmann::json summary = nlohmann::json::parse(run.output, nullptr, false);
    EXPECT_TRUE(summary.is_object()) << run.output;
    if (summary.is_object()) {
        summary.erase("wallSeconds");
    }
    return summary;
}

std::string Folder(const ScratchFolder& scratch, const char* name) {
    return (scratch.Path() / name).string();
}

TEST(SaveTransferCommand, ExportThenImportOnAFreshFolderPlaysOnAsTheSameGame) {
    ScratchFolder scratch;
    const std::string home = Folder(scratch, "home");
    const std::string away = Folder(scratch, "away");
    Summary("--autoplay --seconds 180 --seed 3 --data-dir " + home);

    const auto exported = RunGame("export --data-dir " + home);
    ASSERT_EQ(exported.exitCode, 0);
    ASSERT_EQ(exported.output.rfind("GM1:", 0), 0u) << exported.output;
    const std::string line = (scratch.Path() / "line.txt").string();
    std::ofstream(line) << exported.output;
    // From a file, and a second time from stdin over the first import (which is then kept as a backup).
    EXPECT_EQ(RunGame("import " + line + " --data-dir " + away).exitCode, 0);
    const auto again =
        RunCommand(std::string(GRAVELMOOR_BINARY) + " --data-dir " + away + " import - < " + line);
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_NE(again.output.find("kept in"), std::string::npos) << again.output;
    EXPECT_EQ(RunGame("export --data-dir " + away).output, exported.output);

    // Both come back an hour after the game was left: the calendar's time away would differ by the
    // seconds between the two runs, and above five seconds it pays and changes the game.
    const std::string playOn = "--autoplay --seconds 60 --seed 5 --away 3600 --data-dir ";
    const nlohmann::json atHome = Summary(playOn + home);
    const nlohmann::json awayFromHome = Summary(playOn + away);
    EXPECT_EQ(atHome, awayFromHome) << atHome.dump() << "\n" << awayFromHome.dump();
    // The export carries the income rates, so the imported game earns the same hour away.
    EXPECT_NE(awayFromHome["moneyCheck"].value("awayIncome", "0"), "0") << awayFromHome.dump();
    // Played on from the imported game: tonnage only grows, whereas money may just have been spent.
    EXPECT_GT(atHome.value("crushedKg", 0.0), 0.0);
}

TEST(SaveTransferCommand, ARefusedImportExitsWithAnErrorAndLeavesTheGameAsItWas) {
    ScratchFolder scratch;
    const std::string home = Folder(scratch, "home");
    Summary("--seconds 20 --data-dir " + home);
    const std::string before = RunGame("export --data-dir " + home).output;
    ASSERT_FALSE(before.empty());

    const std::string bad = (scratch.Path() / "bad.txt").string();
    std::ofstream(bad) << "GM1:" << before.substr(4, before.size() / 2);
    EXPECT_EQ(RunGame("import " + bad + " --data-dir " + home).exitCode, 1);
    EXPECT_EQ(RunGame("import " + (scratch.Path() / "missing.txt").string() + " --data-dir " + home).exitCode,
              1);
    EXPECT_NE(RunGame("import --data-dir " + home).exitCode, 0);  // no source given
    EXPECT_EQ(RunGame("export --data-dir " + home).output, before);

    EXPECT_EQ(RunGame("export --data-dir " + Folder(scratch, "empty")).exitCode, 1);
}

}  // namespace
