/*
 * Has the game write a trace of its physics and compares the traces of separate runs line by line.
 * This is finer than comparing end results: two games that part at one step and end alike would
 * still be told apart. Each run gets its own data folder and trace file inside the test's scratch
 * folder, named after the run, so none plays on from another's save.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

constexpr int kSeconds = 20;
constexpr int kStepsPerSecond = 50;

std::vector<std::string> Lines(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The trace of a fresh autoplayed game of this seed, one line per physics step.
std::vector<std::string> Trace(const ScratchFolder& scratch, const std::string& name, int seed) {
    const std::string trace = (scratch.Path() / (name + ".trace")).string();
    const auto run = RunGame("--headless --autoplay --seconds " + std::to_string(kSeconds) + " --seed " +
                             std::to_string(seed) + " --data-dir " + (scratch.Path() / name).string() +
                             " --physics-trace " + trace);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return Lines(trace);
}

TEST(PhysicsTrace, EveryStepHasALineThatTheSameGameRepeatsAndAnotherGameDoesNot) {
    ScratchFolder scratch;
    const std::vector<std::string> first = Trace(scratch, "first", 1);
    // 20 seconds at 50 steps each make 1000 lines.
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kSeconds * kStepsPerSecond));
    for (std::size_t i = 0; i < first.size(); ++i) {
        std::istringstream fields(first[i]);
        long step = 0;
        int bodies = 0;
        std::string hash;
        fields >> step >> bodies >> hash;
        // The index starts at 0 and the steps at 1, so the first line must carry step 1 and the
        // last step 1000; a lost or doubled step shows at once. A line without a number leaves the
        // step at 0 and fails as well.
        ASSERT_EQ(step, static_cast<long>(i + 1)) << first[i];
        ASSERT_GT(bodies, 0) << first[i];
        ASSERT_EQ(hash.size(), 16u) << first[i];
    }
    EXPECT_EQ(Trace(scratch, "again", 1), first);
    // Another seed drops its lumps elsewhere: the bodies' states, and so the lines, part early on.
    const std::vector<std::string> other = Trace(scratch, "other", 2);
    // With the lengths equal, the difference found next must lie in the lines themselves.
    ASSERT_EQ(other.size(), first.size());
    EXPECT_NE(other, first);
}

TEST(PhysicsTrace, AnUnwritableTraceFailsTheRun) {
    ScratchFolder scratch;
    const auto run = RunGame("--headless --seconds 1 --data-dir " + (scratch.Path() / "save").string() +
                             " --physics-trace " + (scratch.Path() / "no-such-folder" / "x.trace").string());
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
