#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <random>
#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "tests/game/achievements/JournalFixture.h"

namespace Stonvik::Achievements::Testing {
namespace {

using nlohmann::json;

constexpr int kAchievements = 200;  // a save of several kilobytes, so a torn write would show
constexpr int kKills = 220;

class JournalCrashSafetyTest : public JournalFixture {
  protected:
    // Every achievement set to `generation`, so one save holds one generation throughout.
    static void SetGeneration(int generation) {
        for (auto& achievement : Journal::achievementMaster) {
            achievement.value = generation;
        }
    }

    // Runs in the child: saves generation after generation, reporting each finished save on the pipe,
    // until it is killed.
    [[noreturn]] static void SaveForever(int firstGeneration, int reportFd) {
        for (int generation = firstGeneration;; ++generation) {
            SetGeneration(generation);
            Journal::Save();
            const char done = 1;
            if (::write(reportFd, &done, 1) != 1) {
                ::_exit(3);
            }
        }
    }

    // The generation the file holds; fails the test when the file is missing, torn or mixed.
    static int GenerationOnDisk() {
        const std::string text = ReadFile(Journal::SaveFilePath());
        const json document = json::parse(text, nullptr, false);
        if (document.is_discarded()) {
            ADD_FAILURE() << "torn save file: " << text.size() << " bytes";
            return -1;
        }
        const json& list = document["achievementProgressList"];
        if (list.size() != static_cast<std::size_t>(kAchievements)) {
            ADD_FAILURE() << "save holds " << list.size() << " entries";
            return -1;
        }
        std::set<int> generations;
        for (const auto& entry : list) {
            generations.insert(entry["value"].get<int>());
        }
        if (generations.size() != 1) {
            ADD_FAILURE() << "save mixes " << generations.size() << " generations";
            return -1;
        }
        return *generations.begin();
    }
};

TEST_F(JournalCrashSafetyTest, AKilledSaveLeavesTheOldOrTheNewFileNeverATornOne) {
    Engine::Log::SetEchoToStderr(false);
    for (int id = 1; id <= kAchievements; ++id) {
        Add(id, "Achievement number " + std::to_string(id), 0, 1000000);
    }
    SetGeneration(0);
    Journal::Save();

    std::mt19937 random(20181104);
    std::uniform_int_distribution<int> savesBeforeKill(0, 2);
    std::uniform_int_distribution<int> extraMicroseconds(0, 3000);
    int lastGeneration = 0;
    std::set<int> generationsSeen{0};

    for (int kill = 0; kill < kKills; ++kill) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            SaveForever(lastGeneration + 1, report[1]);
        }
        ::close(report[1]);
        // Let a few saves finish, then strike at a random moment of the next one.
        for (int finished = savesBeforeKill(random); finished > 0; --finished) {
            char done;
            ASSERT_EQ(::read(report[0], &done, 1), 1);
        }
        ::usleep(static_cast<useconds_t>(extraMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(report[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child died on its own";

        const int generation = GenerationOnDisk();
        ASSERT_GE(generation, lastGeneration) << "after kill " << kill << " the file went back in time";
        lastGeneration = generation;
        generationsSeen.insert(generation);
    }
    Engine::Log::SetEchoToStderr(true);

    // The kills did land while saves made progress, so both outcomes were exercised.
    EXPECT_GT(generationsSeen.size(), static_cast<std::size_t>(kKills / 2));
}

}  // namespace
}  // namespace Stonvik::Achievements::Testing
