/*
 * Takes play statistics through a save and a restart, and checks how purchases, a new crusher and
 * income samples change them. The record tests follow one path: start a game, call SavePlayer,
 * read the JSON text back from the key-value store, in two of them edit and store it again, then
 * restart and compare what was loaded. Editing has to come between the save and the restart,
 * because the restart reads the stored text. The income test needs no game and drives a bare
 * PlayStatistics one simulated second at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "game/core/Player.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/stats/PlayStatistics.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Saving::PlayerDataLogic;
using Engine::BigInteger;
using Json = nlohmann::ordered_json;
using Stats::PlayStatistics;

class StatisticsRecordTest : public GameFixture {
  protected:
    // Parsing into ordered_json keeps the keys in the order of the stored text. The default json
    // type sorts them by name, which would make the check for the last key meaningless.
    static Json StoredRecord() {
        return Json::parse(Engine::KeyValueStore::GetString(PlayerDataLogic::SaveKey));
    }
    static void Store(const Json& record) {
        Engine::KeyValueStore::SetString(PlayerDataLogic::SaveKey, record.dump());
    }

    // The restart plays one frame, which counts as play time.
    static PlayStatistics WithoutTheFirstFrame(PlayStatistics statistics) {
        // A restart that counted no time at all would fail here, before the subtraction could hide
        // it.
        EXPECT_GT(statistics.playSeconds, 0.0);
        statistics.playSeconds -= 1.0 / 60.0;
        // Adding and then taking away 1/60 can leave a tiny binary remainder. Rounding to
        // thousandths brings 4321.5 back exactly, so the statistics can be compared with ==.
        statistics.playSeconds = std::round(statistics.playSeconds * 1000.0) / 1000.0;
        return statistics;
    }

    // Builds the same values on each call, so it serves both as the input and as the expected
    // result. No two counters share a value, so a swapped pair shows up.
    static PlayStatistics Played() {
        PlayStatistics statistics;
        statistics.playSeconds = 4321.5;
        // Larger than a 64-bit integer can hold, so a detour through a built-in integer type would
        // lose it.
        statistics.moneyEarned = BigInteger::Parse("98765432109876543210");
        statistics.bestIncomePerSecond = BigInteger(777);
        statistics.crushedByOre = {{"Stone", 1500.25}, {"Wood", 20.5}};
        statistics.lumpsBroken = 300;
        statistics.shardsCollected = 2700;
        statistics.upgradesBought = 41;
        statistics.newCrushersBuilt = 2;
        statistics.videosWatched = 3;
        statistics.chestsOpened = 4;
        statistics.offersTaken = 5;
        return statistics;
    }
};

TEST_F(StatisticsRecordTest, TheCountersComeLastInTheRecordAndSurviveARestart) {
    Core::Player& player = StartGame();
    player.Statistics = Played();
    PlayerDataLogic::SavePlayer();
    const Json record = StoredRecord();
    EXPECT_EQ(std::prev(record.end()).key(), "statistics");
    // The amount is stored as decimal text. A JSON number read as a double would lose its last
    // digits.
    EXPECT_EQ(record["statistics"]["moneyEarned"], "98765432109876543210");

    Core::Player& again = RestartGame();
    EXPECT_TRUE(WithoutTheFirstFrame(again.Statistics) == Played());
}

TEST_F(StatisticsRecordTest, AnOlderRecordWithoutThemLoadsWithZerosAndTheRestIntact) {
    Core::Player& player = StartGame();
    player.Level = 4;
    player.playerMoney = BigInteger(1234);
    // Non-zero counters are saved and then cut out of the record, so the zeros after the restart
    // come from the missing key.
    player.Statistics = Played();
    PlayerDataLogic::SavePlayer();
    Json record = StoredRecord();
    record.erase("statistics");
    Store(record);

    Core::Player& again = RestartGame();
    EXPECT_TRUE(WithoutTheFirstFrame(again.Statistics) == PlayStatistics{});
    EXPECT_EQ(again.Level, 4);
    EXPECT_EQ(again.playerMoney, BigInteger(1234));
}

TEST_F(StatisticsRecordTest, DamagedCountersReadAsZerosOneByOne) {
    StartGame();
    PlayerDataLogic::SavePlayer();
    Json record = StoredRecord();
    // Each bad field is wrong in its own way: a negative number, a negative amount as text,
    // trailing letters, a word in place of a number. The good values, 17 and Wood, sit among them
    // to show that one bad field does not discard its neighbours.
    record["statistics"] = Json{{"playSeconds", -5.0},
                                {"moneyEarned", "-12"},
                                {"bestIncomePerSecond", "1x"},
                                {"lumpsBroken", -3},
                                {"shardsCollected", 17},
                                {"upgradesBought", "many"},
                                {"crushedByOre", {{"Stone", -1.0}, {"Wood", 2.5}}}};
    Store(record);
    Core::Player& again = RestartGame();
    const PlayStatistics& loaded = again.Statistics;
    // The restart's own frame adds about 0.017 seconds, hence the tolerance. A kept -5 would fall
    // far outside it.
    EXPECT_NEAR(loaded.playSeconds, 0.0, 0.05);
    EXPECT_EQ(loaded.moneyEarned, BigInteger(0));
    EXPECT_EQ(loaded.bestIncomePerSecond, BigInteger(0));
    EXPECT_EQ(loaded.lumpsBroken, 0);
    EXPECT_EQ(loaded.shardsCollected, 17);
    EXPECT_EQ(loaded.upgradesBought, 0);
    // The negative Stone entry is left out of the map altogether, not kept as a zero.
    EXPECT_EQ(loaded.crushedByOre, (std::map<std::string, double>{{"Wood", 2.5}}));
}

TEST_F(StatisticsRecordTest, ANewCrusherAndPurchasesAreCountedAndTheLifetimeFiguresStay) {
    Core::Player& player = StartGame();
    player.Statistics.moneyEarned = BigInteger(5000);
    player.playerMoney = BigInteger(1000000);
    ASSERT_TRUE(player.BuyElement(player.Wheel.ToothSizeUpgradeCost(),
                                  std::function<void()>([&player] { player.Wheel.UpgradeToothSize(); })));
    // The price of 10^12 is far above the balance of at most 1,000,000, so this purchase has to be
    // refused.
    ASSERT_FALSE(player.BuyElement(BigInteger::Parse("1000000000000"), std::function<void()>([] {})));
    player.ResetPlayer(player.AllAvailableOres.at(1));
    EXPECT_EQ(player.Statistics.upgradesBought, 1);  // a refused purchase is no purchase
    EXPECT_EQ(player.Statistics.newCrushersBuilt, 1);
    EXPECT_EQ(player.Statistics.moneyEarned, BigInteger(5000));
}

TEST(BestIncome, TheBestTenSecondAverageIsKeptAndOneBurstCountsAsATenth) {
    PlayStatistics statistics;
    // Earns first and samples afterwards, so that a second's money is part of that second's
    // sample.
    const auto second = [&statistics](int earned) {
        statistics.moneyEarned += BigInteger(earned);
        statistics.SampleIncome();
    };
    for (int i = 0; i < 10; ++i) {
        second(100);
    }
    // Ten samples span nine seconds: no full window yet.
    EXPECT_EQ(statistics.bestIncomePerSecond, BigInteger(0));
    // The eleventh sample closes the first full window: (1100 - 100) / 10 = 100.
    second(100);
    EXPECT_EQ(statistics.bestIncomePerSecond, BigInteger(100));
    second(2005);  // one lucky second: the window holds nine seconds of 100 and this one
    // The window now runs from a total of 200 to 3105, and 2905 / 10 = 290.5 loses its fraction.
    EXPECT_EQ(statistics.bestIncomePerSecond, BigInteger(290));
    // Twenty idle seconds push the burst right out of the ten-second window, so the current
    // average drops to zero.
    for (int i = 0; i < 20; ++i) {
        second(0);
    }
    EXPECT_EQ(statistics.bestIncomePerSecond, BigInteger(290));  // a best stays when income falls
}

}  // namespace
}  // namespace Stonvik::Testing
