/*
 * Exercises the process-wide log through two of its outputs: the gravelmoor.log file in the
 * current data folder and the in-memory Log::Capture objects. The tests create a TempDataFolder
 * before they log, so their lines land in a folder that goes away with the test. The echo switch
 * and the file limit are static settings shared by the whole test program, so tests that change
 * them put them back. A capture has to exist before the lines it should see and is queried while
 * it is alive.
 */
#include "engine/platform/Log.h"

#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::Log;

TEST(Log, EachLevelPrefixesTheMessageAndKeepsItsTextExactly) {
    struct Case {
        std::function<void()> write;
        std::string line;
    };
    const std::string save = "--SAVE--{\"money\":\"12\"}";
    // The writes are stored as callables so that they run later, inside the capture of their own
    // case. The texts hold quotes, braces, double spaces and nothing at all, which would expose
    // trimming or escaping on the way to the line.
    const Case cases[] = {
        {[&] { Log::Info(save); }, "[Info] " + save},
        {[] { Log::Warning("  two  spaces  "); }, "[Warning]   two  spaces  "},
        {[] { Log::Error("Unlock earlier called"); }, "[Error] Unlock earlier called"},
        {[] { Log::Exception(std::runtime_error("bad json")); }, "[Exception] bad json"},
        {[] { Log::Info(""); }, "[Info] "},
    };
    TempDataFolder data;
    for (const Case& c : cases) {
        // A new capture for each case starts empty, so the expected count stays at one instead of
        // growing with the loop.
        Log::Capture capture;
        c.write();
        // An assertion that ends the test, because the next line reads element 0 and must not do
        // so on an empty list.
        ASSERT_EQ(capture.Lines().size(), 1u) << c.line;
        EXPECT_EQ(capture.Lines()[0], c.line);
    }
}

TEST(Log, AppendsToTheLogFileOfTheCurrentDataFolder) {
    TempDataFolder first;
    Log::Info("line for the first folder");
    {
        // Constructing the second folder is what switches the data path; the log has to follow
        // without being told.
        TempDataFolder second;
        Log::Warning("line for the second folder");
        // Read inside the block, since the destructor of `second` deletes the folder together with
        // its log.
        const std::string secondLog = TempDataFolder::ReadFile(second.Path() / "gravelmoor.log");
        EXPECT_EQ(secondLog, "[Warning] line for the second folder\n");
    }
    // The destructor of `second` does not restore the earlier path, so the first folder has to be
    // selected again by hand.
    Engine::Paths::SetPersistentDataPath(first.Path());
    Log::Info("back in the first folder");
    // Both lines must be there: coming back to a folder appends to its log and does not start it
    // afresh.
    EXPECT_EQ(TempDataFolder::ReadFile(first.Path() / "gravelmoor.log"),
              "[Info] line for the first folder\n[Info] back in the first folder\n");
}

TEST(Log, AFolderThatCannotHoldTheLogStillLogsToCaptures) {
    TempDataFolder data;
    TempDataFolder::WriteFile(data.Path() / "plain-file", "not a folder");
    // A path below a regular file can never become a directory, whatever rights the user running
    // the test has, so creating the log folder is sure to fail.
    Engine::Paths::SetPersistentDataPath(data.Path() / "plain-file" / "inner");
    Log::Capture capture;
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
    // The failure is itself reported as a log line, so the capture holds it next to the message.
    EXPECT_TRUE(capture.Contains("cannot be created"));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "plain-file" / "inner"));
}

TEST(Log, NestedCapturesSeeOnlyTheLinesOfTheirLifetime) {
    TempDataFolder data;
    Log::Capture outer;
    Log::Info("before inner");
    {
        Log::Capture inner;
        Log::Info("during inner");
        EXPECT_FALSE(inner.Contains("before inner"));
        EXPECT_EQ(inner.Lines(), std::vector<std::string>{"[Info] during inner"});
    }
    Log::Info("after inner");
    EXPECT_EQ(outer.Lines(),
              (std::vector<std::string>{"[Info] before inner", "[Info] during inner", "[Info] after inner"}));
    // Three, because the word occurs once in "before inner", "during inner" and "after inner".
    EXPECT_EQ(outer.Count("inner"), 3);
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
    TempDataFolder data;
    // Keeps the 1800 lines of this test off the console.
    Log::SetEchoToStderr(false);
    constexpr int threadCount = 6;
    constexpr int linesPerThread = 300;
    {
        Log::Capture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; t++) {
            // `t` is captured by value because the loop goes on changing it while the threads run.
            threads.emplace_back([t] {
                for (int i = 0; i < linesPerThread; i++) {
                    Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
                }
            });
        }
        // All writers must have finished before the lines are counted.
        for (std::thread& thread : threads) {
            thread.join();
        }
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), static_cast<size_t>(threadCount * linesPerThread));
        // The total of 6 * 300 = 1800 is already checked, so looking for the last line of each
        // thread is enough to show that none was cut short.
        for (int t = 0; t < threadCount; t++) {
            EXPECT_TRUE(capture.Contains("thread " + std::to_string(t) + " line " +
                                         std::to_string(linesPerThread - 1)));
        }
    }
    Log::SetEchoToStderr(true);
    const std::string file = TempDataFolder::ReadFile(data.Path() / "gravelmoor.log");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), threadCount * linesPerThread);
    // Two prefixes in a row would mean that one thread wrote its prefix between the prefix and the
    // text of another.
    EXPECT_EQ(file.find("[Info] [Info]"), std::string::npos) << "interleaved lines";
}

TEST(Log, TheFileIsRotatedAtItsLimitAndKeepsThreeOldFiles) {
    TempDataFolder data;
    Log::SetEchoToStderr(false);
    // Nine lines of 109 bytes make 981 and fit in 1000; a tenth would make 1090. The 60 lines come
    // to 6540 bytes, more than four files can hold, so the oldest ones have to be dropped.
    Log::SetFileLimit(1000);
    const std::string line(100, 'x');  // "[Info] " + a digit + 100 + a line break: 109 bytes
    for (int i = 0; i < 60; ++i) {
        // One digit, not the full number, keeps the lines equally long, which the size check below
        // relies on.
        Log::Info(std::to_string(i % 10) + line);
    }
    Log::SetFileLimit(Log::DefaultFileLimit);
    Log::SetEchoToStderr(true);
    const auto log = data.Path() / "gravelmoor.log";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
        files.push_back(entry.path().filename().string());
        EXPECT_LE(std::filesystem::file_size(entry.path()), 1000u) << entry.path();
    }
    // A directory iterator gives its entries in no particular order.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"gravelmoor.log", "gravelmoor.log.1", "gravelmoor.log.2",
                                               "gravelmoor.log.3"}));
    // The newest lines are in the current file, the ones before them in ".1".
    const std::string current = TempDataFolder::ReadFile(log);
    // The last line written has i = 59, hence the digit 9.
    EXPECT_NE(current.find("[Info] 9" + line + "\n"), std::string::npos);
    // A size that is a multiple of 109 shows that rotation did not split a line between two files.
    EXPECT_EQ(current.size() % 109, 0u) << "whole lines only:\n" << current;
    EXPECT_FALSE(TempDataFolder::ReadFile(data.Path() / "gravelmoor.log.1").empty());
}

TEST(Log, AMessageLongerThanTheLineLimitIsCutWithItsLength) {
    TempDataFolder data;
    Log::SetEchoToStderr(false);
    Log::Capture capture;
    Log::Info("--LOAD--" + std::string(1'000'000, 'r'));
    // Switched back before the assertion, which would leave the test early on failure.
    Log::SetEchoToStderr(true);
    ASSERT_EQ(capture.Lines().size(), 1u);
    const std::string line = capture.Lines()[0];
    // The 100 spare characters cover the 7 of "[Info] " and the 36 of the closing note.
    EXPECT_LT(line.size(), Log::MaxLineLength + 100);
    EXPECT_TRUE(line.starts_with("[Info] --LOAD--rrr"));
    // The length given is that of the message without its level prefix: 8 for "--LOAD--" plus
    // 1000000.
    EXPECT_TRUE(line.ends_with("... (cut, 1000008 characters in all)")) << line.substr(line.size() - 60);
}
