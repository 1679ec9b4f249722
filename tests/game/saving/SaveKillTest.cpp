#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "game/core/saving/BackupRing.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/core/saving/PlayerSaveData.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Player;
using Core::Saving::PlayerDataLogic;
using Core::Saving::PlayerSaveData;
using Engine::BigInteger;

class SaveKillTest : public GameFixture {
  protected:
    // Saves the game again and again with growing money until it is killed (or gives up after a while,
    // should the test itself have died).
    // After its first finished save the child tells the parent through `ready`, so every kill lands
    // in a run of saves however loaded the machine is.
    [[noreturn]] static void SaveUntilKilled(Player& player, int64_t firstMoney, int ready) {
        Engine::Log::SetEchoToStderr(false);
        for (int64_t money = firstMoney; money < firstMoney + 2'000'000; ++money) {
            player.playerMoney = BigInteger(money);
            PlayerDataLogic::SavePlayer();
            if (money == firstMoney) {
                const char saved = 1;
                (void)!write(ready, &saved, 1);
            }
        }
        _exit(0);
    }

    // Backups that read whole as records.
    static int GoodBackups() {
        int good = 0;
        for (const auto& copy : PlayerDataLogic::Backups().NewestFirst()) {
            std::ifstream file(copy, std::ios::binary);
            std::ostringstream text;
            text << file.rdbuf();
            try {
                good += PlayerSaveData::FromJsonText(text.str()).has_value() ? 1 : 0;
            } catch (const std::exception&) {
            }
        }
        return good;
    }

    bool StoreWasMovedAside() const {
        for (const auto& entry : std::filesystem::directory_iterator(DataFolder())) {
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt")) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SaveKillTest, ARecordReadAfterAKillAtAnyMomentAlwaysLoads) {
    Player& player = StartGame();
    player.playerMoney = BigInteger(1);
    PlayerDataLogic::SavePlayer();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pauseMicroseconds(200, 12000);
    int64_t lastMoney = 1;
    int killedWhileSaving = 0;
    int goodBackups = GoodBackups();
    ASSERT_EQ(goodBackups, 1);

    for (int kill = 0; kill < 220; ++kill) {
        SCOPED_TRACE("kill #" + std::to_string(kill));
        // The child opens its own connection to the store; none may be shared across the fork.
        Engine::KeyValueStore::Close();
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(ready[0]);
            SaveUntilKilled(player, lastMoney + 1, ready[1]);
        }
        close(ready[1]);
        char saved = 0;
        ASSERT_EQ(read(ready[0], &saved, 1), 1) << "the saving child died before its first save";
        close(ready[0]);
        usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            ++killedWhileSaving;
        }

        const std::string text = Engine::KeyValueStore::GetString("GravelmoorSave");
        ASSERT_FALSE(text.empty());
        std::optional<PlayerSaveData> record;
        ASSERT_NO_THROW(record = PlayerSaveData::FromJsonText(text)) << text;
        ASSERT_TRUE(record.has_value());
        ASSERT_TRUE(record->playerMoney.has_value());
        const BigInteger money = BigInteger::Parse(*record->playerMoney);
        // The previous record or a newer one, never an older or a torn one.
        ASSERT_GE(money, BigInteger(lastMoney));

        // A kill while a copy is kept never leaves fewer good copies than there were.
        const int good = GoodBackups();
        ASSERT_GE(good, std::min(goodBackups, Core::Saving::BackupRing::DefaultCount));
        goodBackups = good;

        Engine::Log::Capture log;
        PlayerDataLogic::LoadPlayer();
        ASSERT_FALSE(log.Contains("could not be read"));
        ASSERT_EQ(player.playerMoney, money);
        lastMoney = static_cast<int64_t>(money.ToUInt64Saturating());
    }
    EXPECT_GE(killedWhileSaving, 200);
    EXPECT_GE(goodBackups, Core::Saving::BackupRing::DefaultCount);
    EXPECT_FALSE(StoreWasMovedAside());
    // Every child finished at least one save before it was killed.
    EXPECT_GT(lastMoney, 220);
}

// A disk that takes no more bytes (a real write limit of the kernel, set in a child process): the save
// fails everywhere, and the record, its backups and the achievement file on disk stay as they were.
TEST_F(SaveKillTest, AFullDiskKeepsThePreviousRecordItsBackupsAndTheAchievementFile) {
    Player& player = StartGame();
    for (int64_t money : {100, 200, 300}) {
        player.playerMoney = BigInteger(money);
        PlayerDataLogic::SavePlayer();
    }
    const auto backupsBefore = PlayerDataLogic::Backups().NewestFirst();
    const std::string journalBefore = [] {
        std::ifstream file(Achievements::Journal::SaveFilePath(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    Engine::KeyValueStore::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Engine::Log::SetEchoToStderr(false);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit full{0, 0};
        setrlimit(RLIMIT_FSIZE, &full);
        player.playerMoney = BigInteger(999);
        Achievements::Journal::SetValue("Discovery", 3, false, false);
        PlayerDataLogic::SavePlayer();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the save on a full disk must not crash the game";

    PlayerDataLogic::LoadPlayer();
    EXPECT_EQ(player.playerMoney, BigInteger(300));
    EXPECT_EQ(PlayerDataLogic::Backups().NewestFirst(), backupsBefore);
    std::ifstream file(Achievements::Journal::SaveFilePath(), std::ios::binary);
    std::ostringstream journalAfter;
    journalAfter << file.rdbuf();
    EXPECT_EQ(journalAfter.str(), journalBefore);
}

}  // namespace
}  // namespace Stonvik::Testing
