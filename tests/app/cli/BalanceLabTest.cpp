/*
 * Runs the balance command of the game binary from start to end and judges it by its exit code,
 * its printed text and the files it leaves in the --out folder. A test works inside its own
 * scratch folder, where it also writes the tuning documents it hands over. The HTML page is
 * checked by counting pieces of markup, the CSV by splitting it into cells that are then read by
 * column number, so a change to the markup or to the column order has to be followed here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

// A file that cannot be opened reads as an empty text, so a missing page shows up in the caller as
// plot counts of 0.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts hits that do not overlap, because the search resumes behind the end of the last one: "aa"
// is found twice in "aaaa". The part must not be empty, or the position would stop moving and the
// loop would not end.
int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// The CSV rows after the header, each split at its commas (the lab quotes only texts without commas).
std::vector<std::vector<std::string>> Rows(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    // Drops the header. With an empty text this read fails already, the loop below does not run
    // and the caller gets no rows.
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, ',');) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Changes one value in a copy of the shipped document, so two files made here differ in nothing
// but XpMultiplier. The file name counts too: its stem is the name under which the page and the
// CSV list the variant.
std::filesystem::path TuningWith(const ScratchFolder& scratch, const std::string& name, double xpMultiplier) {
    std::ifstream shipped(std::string(GRAVELMOOR_TEST_ASSETS) + "/ABTestDefaultValues.json");
    nlohmann::json document = nlohmann::json::parse(shipped);
    document["DefaultValue"]["XpMultiplier"] = xpMultiplier;
    const auto path = scratch.Path() / name;
    // The unnamed stream is destroyed at the end of this statement, which closes the file before a
    // game is started on it.
    std::ofstream(path) << document.dump();
    return path;
}

TEST(BalanceLab, AShortRunOfTwoSeedsWritesThePageWithEveryPlotAndTheTable) {
    ScratchFolder scratch;
    const auto out = scratch.Path() / "lab";
    // 0.05 hours are 0.05 * 3600 = 180 simulated seconds, the figure expected in the CSV below.
    const auto run = RunGame("balance --hours 0.05 --seeds 2 --jobs 2 --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string page = Read(out / "report.html");
    for (const char* plot : {"Money over time", "Tonnage over time", "Level over time", "Income per second",
                             "Ore unlock times", "Purchases by machine"}) {
        EXPECT_EQ(Count(page, std::string("<svg class=\"plot\" role=\"img\" aria-label=\"") + plot + "\""), 1)
            << plot;
    }
    // One line per game in each of the four plots over time, and three bars per variant.
    EXPECT_EQ(Count(page, "<polyline"), 4 * 2);
    EXPECT_EQ(Count(page, "class=\"bar\""), 3);
    // Self-contained: nothing is fetched from elsewhere.
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("src="), std::string::npos);
    EXPECT_EQ(page.find("<link"), std::string::npos);

    const auto rows = Rows(Read(out / "runs.csv"));
    // Has to stop the test on failure, since the lines below index into both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][1], "1");
    EXPECT_EQ(rows[1][1], "2");
    EXPECT_EQ(rows[0][2], "180");  // simulated seconds
    EXPECT_GT(std::stod(rows[0][6]), 0.0) << "the first game crushed nothing";
}

TEST(BalanceLab, TwoTuningDocumentsArePlayedWithTheSameSeedsAndShowTheirDifference) {
    ScratchFolder scratch;
    const auto out = scratch.Path() / "lab";
    const auto plain = TuningWith(scratch, "plain.json", 1.0);
    const auto heavy = TuningWith(scratch, "heavy.json", 3.0);
    const auto run = RunGame("balance --hours 0.02 --seeds 2 --jobs 4 --out " + out.string() + " --tuning " +
                             plain.string() + " --compare " + heavy.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string page = Read(out / "report.html");
    EXPECT_NE(page.find("plain (2 seeds)"), std::string::npos);
    EXPECT_NE(page.find("heavy (2 seeds)"), std::string::npos);
    // Two variants with two seeds make four games, each with a line in the four plots over time:
    // 16 in all.
    EXPECT_EQ(Count(page, "<polyline"), 4 * 4);

    std::map<std::string, double> crushed;
    for (const auto& row : Rows(Read(out / "runs.csv"))) {
        // The split leaves the quotes round the variant's name, so a key reads "heavy" seed 1 with
        // the quotes in it. Rows with the same variant and seed would fall on one key, so the size
        // of 4 below also shows that the pairs differ.
        crushed[row[0] + " seed " + row[1]] = std::stod(row[6]);
    }
    ASSERT_EQ(crushed.size(), 4u);
    // Three times the kilograms per shard: the heavier tuning crushes more with the same seed.
    EXPECT_GT(crushed["\"heavy\" seed 1"], crushed["\"plain\" seed 1"]);
    EXPECT_GT(crushed["\"heavy\" seed 2"], crushed["\"plain\" seed 2"]);
}

TEST(BalanceLab, ABadTuningDocumentFailsWithAMessageAndNoReport) {
    ScratchFolder scratch;
    const auto notJson = scratch.Path() / "broken.json";
    // Ends in the middle of the object, so it fails as JSON; the next document parses and has to
    // be refused for what it says.
    std::ofstream(notJson) << "{\"DefaultValue\": ";
    const auto unusable = scratch.Path() / "unusable.json";
    std::ofstream(unusable) << R"({"DefaultValue": {"RV_Skips_Required": 5}})";
    for (const auto& tuning : {notJson, unusable, scratch.Path() / "missing.json"}) {
        const auto out = scratch.Path() / ("lab-" + tuning.stem().string());
        std::filesystem::create_directories(out);
        // Stands for the result of an earlier run. The failing command has to take it away, or its
        // old figures could pass for those of the refused document.
        std::ofstream(out / "report.html") << "an old report";
        // The messages go to stderr; the subshell hands them to the collected output.
        const auto run = Stonvik::Testing::RunCommand(
            "(" + std::string(GRAVELMOOR_BINARY) + " balance --hours 0.01 --seeds 1 --out " + out.string() +
            " --tuning " + tuning.string() + " 2>&1)");
        EXPECT_NE(run.exitCode, 0) << tuning;
        EXPECT_NE(run.output.find("No report was written"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(tuning.string()), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(out / "report.html")) << tuning;
        EXPECT_FALSE(std::filesystem::exists(out / "runs.csv")) << tuning;
    }
}

}  // namespace
