#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "game/core/Player.h"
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

        Engine::Log::Capture log;
        PlayerDataLogic::LoadPlayer();
        ASSERT_FALSE(log.Contains("could not be read"));
        ASSERT_EQ(player.playerMoney, money);
        lastMoney = static_cast<int64_t>(money.ToUInt64Saturating());
    }
    EXPECT_GE(killedWhileSaving, 200);
    EXPECT_FALSE(StoreWasMovedAside());
    // Every child finished at least one save before it was killed.
    EXPECT_GT(lastMoney, 220);
}

}  // namespace
}  // namespace Stonvik::Testing
