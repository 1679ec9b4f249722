#include "engine/platform/Log.h"

#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

using Engine::Log;

TEST(Log, EachLevelPrefixesTheMessageAndKeepsItsTextExactly) {
    struct Case {
        std::function<void()> write;
        std::string line;
    };
    const std::string save = "--SAVE--{\"money\":\"12\"}";
    const Case cases[] = {
        {[&] { Log::Info(save); }, "[Info] " + save},
        {[] { Log::Warning("  two  spaces  "); }, "[Warning]   two  spaces  "},
        {[] { Log::Error("Unlock earlier called"); }, "[Error] Unlock earlier called"},
        {[] { Log::Exception(std::runtime_error("bad json")); }, "[Exception] bad json"},
        {[] { Log::Info(""); }, "[Info] "},
    };
    TempDataFolder data;
    for (const Case& c : cases) {
        Log::Capture capture;
        c.write();
        ASSERT_EQ(capture.Lines().size(), 1u) << c.line;
        EXPECT_EQ(capture.Lines()[0], c.line);
    }
}

TEST(Log, AppendsToTheLogFileOfTheCurrentDataFolder) {
    TempDataFolder first;
    Log::Info("line for the first folder");
    {
        TempDataFolder second;
        Log::Warning("line for the second folder");
        const std::string secondLog = TempDataFolder::ReadFile(second.Path() / "gravelmoor.log");
        EXPECT_EQ(secondLog, "[Warning] line for the second folder\n");
    }
    Engine::Paths::SetPersistentDataPath(first.Path());
    Log::Info("back in the first folder");
    EXPECT_EQ(TempDataFolder::ReadFile(first.Path() / "gravelmoor.log"),
              "[Info] line for the first folder\n[Info] back in the first folder\n");
}

TEST(Log, AFolderThatCannotHoldTheLogStillLogsToCaptures) {
    TempDataFolder data;
    TempDataFolder::WriteFile(data.Path() / "plain-file", "not a folder");
    Engine::Paths::SetPersistentDataPath(data.Path() / "plain-file" / "inner");
    Log::Capture capture;
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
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
    EXPECT_EQ(outer.Count("inner"), 3);
    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
}

TEST(Log, LinesFromManyThreadsArriveWholeAndAllOfThem) {
    TempDataFolder data;
    Log::SetEchoToStderr(false);
    constexpr int threadCount = 6;
    constexpr int linesPerThread = 300;
    {
        Log::Capture capture;
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; t++) {
            threads.emplace_back([t] {
                for (int i = 0; i < linesPerThread; i++) {
                    Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        const auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), static_cast<size_t>(threadCount * linesPerThread));
        for (int t = 0; t < threadCount; t++) {
            EXPECT_TRUE(capture.Contains("thread " + std::to_string(t) + " line " +
                                         std::to_string(linesPerThread - 1)));
        }
    }
    Log::SetEchoToStderr(true);
    const std::string file = TempDataFolder::ReadFile(data.Path() / "gravelmoor.log");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), threadCount * linesPerThread);
    EXPECT_EQ(file.find("[Info] [Info]"), std::string::npos) << "interleaved lines";
}
