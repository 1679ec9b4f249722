/*
 * Checks what a save writes to the key-value store and what a load makes of it. A typical test
 * changes the live player, saves, edits the JSON stored under one key, loads it back into the same
 * player and compares; others restart the game or store broken text. The record holds names and
 * upgrade levels, not objects and computed stats, so loading has to look the names up and rebuild
 * the machines. Store and live player are shared state: a value left in memory can pass for a
 * loaded one unless the test sets it apart first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "game/core/Consts.h"
#include "game/core/Player.h"
#include "game/core/saving/BackupRing.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Core::Player;
using Core::Saving::PlayerDataLogic;
using Engine::BigInteger;
using Json = nlohmann::ordered_json;

class SaveRecordTest : public GameFixture {
  protected:
    // Json::parse throws on text that is not JSON, and the test for unreadable records uses that
    // as a check. ordered_json keeps the members in the order of the text, so dumping an edited
    // record does not reshuffle it.
    static Json StoredRecord() { return Json::parse(Engine::KeyValueStore::GetString("GravelmoorSave")); }

    // Saves the live player, lets `edit` change the stored JSON, and loads it back into the live player.
    template <class Edit>
    static float SaveEditAndLoad(Edit edit) {
        // Saving first gives edit a complete, current record, so a test names only the members it
        // cares about. The load goes into the same Player, whose fields still hold their earlier
        // values; the result is the time away in seconds.
        PlayerDataLogic::SavePlayer();
        Json record = StoredRecord();
        edit(record);
        Engine::KeyValueStore::SetString("GravelmoorSave", record.dump());
        return PlayerDataLogic::LoadPlayer();
    }

    // Lists the names of one object in stored order and does not descend into nested objects, so
    // the order test calls it again for each of those.
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) {
            keys.push_back(item.key());
        }
        return keys;
    }

    // Runs the whole step anew on each pass, so a price asked for inside it is evaluated again
    // after the previous upgrade has changed it.
    static void Repeat(int times, const std::function<void()>& step) {
        for (int i = 0; i < times; ++i) {
            step();
        }
    }

    // Buys upgrades of every kind, several times each, as a player would.
    static void BuyAMixOfUpgrades(Player& player) {
        // The sum is beyond 64 bits, hence parsed from text. It overwrites the player's money, so
        // a test that needs a certain sum must set it after this call.
        player.playerMoney = BigInteger::Parse("1000000000000000000000000");
        auto& w = player.Wheel;
        auto& g = player.Generator;
        auto& l = player.ProductionLine;
        // ASSERT_TRUE returns from this lambda only: a refused purchase fails the test, but the
        // purchases after it still run.
        auto buy = [&player](const BigInteger& price, const std::function<void()>& upgrade) {
            ASSERT_TRUE(player.BuyElement(price, upgrade));
        };
        // Some upgrades take a bool that BuyElement supplies; the std::function type tells
        // BuyElement which kind of callback it gets.
        auto buyCounted = [&player](const BigInteger& price, const std::function<void(bool)>& upgrade) {
            ASSERT_TRUE(player.BuyElement(price, upgrade));
        };
        // The six wheel upgrades get six different counts (6, 4, 7, 3, 5, 2), so two wheel levels
        // swapped in the record would not compare equal after a load.
        Repeat(6, [&] { buyCounted(w.SpeedUpgradeCost(), [&w](bool c) { w.UpgradeRotationSpeed(c); }); });
        Repeat(4, [&] { buyCounted(w.ToothCountUpgradeCost(), [&w](bool c) { w.UpgradeToothCount(c); }); });
        Repeat(7, [&] { buy(w.ToothSizeUpgradeCost(), [&w] { w.UpgradeToothSize(); }); });
        Repeat(3, [&] { buy(w.TurboPowerUpgradeCost(), [&w] { w.UpgradeTurboPower(); }); });
        Repeat(5, [&] { buy(w.TurboRechargeUpgradeCost(), [&w] { w.UpgradeRechangeTime(); }); });
        Repeat(2, [&] { buy(w.TurboTimeUpgradeCost(), [&w] { w.UpgradeTurboTime(); }); });
        Repeat(11, [&] { buy(g.SpeedUpgradeCost(), [&g] { g.UpgradeSpeed(); }); });
        Repeat(2, [&] { buy(g.CountUpgradeCost(), [&g] { g.UpgradeMaxCount(); }); });
        Repeat(3, [&] { buy(g.GravityUpgradeCost(), [&g] { g.UpgradeGravity(); }); });
        Repeat(4, [&] { buy(g.PressTimeUpgradeCost(), [&g] { g.UpgradePressTime(); }); });
        Repeat(3, [&] { buy(g.PressRegenUpgradeCost(), [&g] { g.UpgradePressRegen(); }); });
        Repeat(6, [&] { buy(g.PressSpeedUpgradeCost(), [&g] { g.UpgradePressSpeed(); }); });
        Repeat(9, [&] { buy(l.SpeedUpgradeCost(), [&l] { l.UpgradeSpeed(); }); });
        Repeat(5, [&] { buy(l.CountUpgradeCost(), [&l] { l.UpgradeToothCount(); }); });
        Repeat(8, [&] { buy(l.ToothSizeCost(), [&l] { l.UpgradeToothSize(); }); });
        Repeat(7, [&] { buy(l.ValueCost(), [&l] { l.UpgradeValueLevel(); }); });
    }

    // Every stat of two models must agree to the bit.
    template <class T>
    static bool SameBits(const T& a, const T& b) {
        // Meant for floats, as exactly sizeof(float) bytes are compared. Unlike ==, this tells 0.0
        // from -0.0 and accepts two NaNs with the same bits.
        return std::memcmp(&a, &b, sizeof(float)) == 0;
    }
};

// The default nlohmann::json sorts members by name and could not show a changed order, which is
// why the record is read as ordered_json. Whole lists are compared, so an added, missing or
// renamed member fails too. The names are the stored format, odd spellings included.
TEST_F(SaveRecordTest, RecordMembersAreWrittenInTheirFixedOrder) {
    StartGame();
    PlayerDataLogic::SavePlayer();
    const Json record = StoredRecord();
    EXPECT_EQ(Keys(record), (std::vector<std::string>{"leaveTime",
                                                      "playerMoney",
                                                      "unlockedOre",
                                                      "crushedAmount",
                                                      "level",
                                                      "firstGame",
                                                      "selectedWheel",
                                                      "currentOre",
                                                      "adRemainingTime",
                                                      "adBonus",
                                                      "generationBoostTime",
                                                      "numberOfPopUpsDisplayed",
                                                      "lastPopUpDisplayed",
                                                      "RVwatchedNumber",
                                                      "firstLaunchTime",
                                                      "soundVolume",
                                                      "vibrationsEnabled",
                                                      "watchedUpgradeRVAds",
                                                      "wheelData",
                                                      "lineData",
                                                      "generatorData",
                                                      "haloweenData",
                                                      "statistics"}));
    EXPECT_EQ(Keys(record["wheelData"]),
              (std::vector<std::string>{"speed", "toothCount", "toothSize", "turboPower", "turboRechargeTime",
                                        "turboTime"}));
    EXPECT_EQ(Keys(record["lineData"]),
              (std::vector<std::string>{"speed", "toothCount", "toothSize", "value"}));
    EXPECT_EQ(
        Keys(record["generatorData"]),
        (std::vector<std::string>{"speed", "count", "gravity", "pressTime", "pressRegen", "pressSpeed"}));
    EXPECT_EQ(
        Keys(record["haloweenData"]),
        (std::vector<std::string>{"pumpkinCrushedAmount", "challangeClaimed", "collectedWheelsNumber"}));
    // Exact equality relies on the calendar standing still between the save and this line. After
    // one start and save the record already says that the first game is over.
    EXPECT_EQ(record["leaveTime"], CalendarNow());
    EXPECT_EQ(record["playerMoney"], "0");
    EXPECT_EQ(record["firstGame"], false);
}

TEST_F(SaveRecordTest, SaveThenLoadRestoresEverythingAndTheModelsToTheBit) {
    Player& player = StartGame();
    // Comes first because it sets the money to its own large sum. The two ores chosen below sit at
    // different indexes, 3 and 5, so mixing up the current and the last unlocked ore would be
    // noticed.
    BuyAMixOfUpgrades(player);
    player.playerMoney = BigInteger::Parse("98765432109876543210");
    player.crushedAmount = 123456.789;
    player.Level = 12;
    player.SetCurrentOre(player.AllAvailableOres.at(3));
    player.LastUnlockedOre = player.AllAvailableOres.at(5);
    ASSERT_GE(player.AllAvailableWheels.size(), 3u);
    player.selectedWheel = player.AllAvailableWheels[2];
    player.AdRemainingTime = 321.5f;
    player.AdBonus = 2.0f;
    player.GenerationBoostTime = 45.25f;
    player.ratePopUpsDisplayedNumber = 2;
    // File times count ticks of 100 ns, so 36,000,000,000 of them are 3600 s, one hour ago. The
    // first launch below lies 10,000,000 s back, about 116 days.
    player.lastPopUpDisplayed = Core::DateTime::FromFileTime(CalendarNow() - 36'000'000'000LL);
    player.RVWatchedNumber = 4;
    player.firstLaunch = Core::DateTime::FromFileTime(CalendarNow() - 100'000'000'000'000LL);  // months ago
    player.SetVolume(0.4f);
    player.vibrationEnabled = false;
    player.watchedUpgradeRVAds = 3;
    player.eventAccepted = true;
    player.collectedEventWheels = 2;
    // The state at the moment of the save, models included.
    const struct {
        // Copies, so the comparison does not depend on the old player after the restart. The
        // initialisers must follow the order of these members: the two ores or the three floats
        // could be swapped without a compile error.
        BigInteger playerMoney;
        double crushedAmount;
        int Level;
        std::shared_ptr<const Core::Ore> currentOre, LastUnlockedOre;
        std::shared_ptr<const Core::WheelObject> selectedWheel;
        float AdRemainingTime, AdBonus, GenerationBoostTime;
        std::optional<Core::DateTime> lastPopUpDisplayed;
        Core::DateTime firstLaunch;
        Core::Wheel Wheel;
        Core::Generator Generator;
        Core::ProductionLine ProductionLine;
    } saved{player.playerMoney,        player.crushedAmount,   player.Level,
            player.CurrentOre(),       player.LastUnlockedOre, player.selectedWheel,
            player.AdRemainingTime,    player.AdBonus,         player.GenerationBoostTime,
            player.lastPopUpDisplayed, player.firstLaunch,     player.Wheel,
            player.Generator,          player.ProductionLine};

    // The test makes no SavePlayer call of its own, so the values must get into the store through
    // the quit and restart.
    Runtime().SendApplicationQuit();
    Player& loaded = RestartGame();

    // The calendar has not been advanced between quitting and starting again, so no idle time may
    // be reported.
    EXPECT_EQ(loaded.IdleTime(), 0.0f);
    EXPECT_EQ(loaded.playerMoney, saved.playerMoney);
    EXPECT_EQ(loaded.crushedAmount, saved.crushedAmount);
    EXPECT_EQ(loaded.Level, saved.Level);
    // Ores and wheels are compared by name, which is what the record stores; the restarted game
    // may hold different objects for the same entry.
    EXPECT_EQ(loaded.CurrentOre()->name, saved.currentOre->name);
    EXPECT_EQ(loaded.LastUnlockedOre->name, saved.LastUnlockedOre->name);
    EXPECT_EQ(loaded.selectedWheel->name, saved.selectedWheel->name);
    // The two running timers have lost one frame by now, so 321.5 becomes 321.5 minus the frame
    // time. EXPECT_FLOAT_EQ tolerates the rounding of that subtraction, while values that do not
    // run down are compared exactly.
    EXPECT_FLOAT_EQ(loaded.AdRemainingTime, saved.AdRemainingTime - Runtime().FrameTime());
    EXPECT_EQ(loaded.AdBonus, saved.AdBonus);
    EXPECT_FLOAT_EQ(loaded.GenerationBoostTime, saved.GenerationBoostTime - Runtime().FrameTime());
    EXPECT_EQ(loaded.ratePopUpsDisplayedNumber, 2);
    ASSERT_TRUE(loaded.lastPopUpDisplayed.has_value());
    EXPECT_EQ(loaded.lastPopUpDisplayed->ToFileTime(), saved.lastPopUpDisplayed->ToFileTime());
    EXPECT_EQ(loaded.firstLaunch.ToFileTime(), saved.firstLaunch.ToFileTime());
    EXPECT_EQ(loaded.RVWatchedNumber, 4);
    EXPECT_EQ(loaded.Volume(), 0.4f);
    EXPECT_FALSE(loaded.vibrationEnabled);
    EXPECT_EQ(loaded.watchedUpgradeRVAds, 3);
    EXPECT_TRUE(loaded.eventAccepted);
    EXPECT_EQ(loaded.collectedEventWheels, 2);

    EXPECT_EQ(loaded.Wheel.GetLevels(), saved.Wheel.GetLevels());
    EXPECT_EQ(loaded.Generator.GetLevels(), saved.Generator.GetLevels());
    EXPECT_EQ(loaded.ProductionLine.GetLevels(), saved.ProductionLine.GetLevels());
    // Pairs of loaded and saved stats from all three machines, not just the wheel. The record
    // holds only levels, so equal bits mean that the load ended on the same floats as the
    // purchases; a shortcut such as start + n * step could round differently.
    const float wheelStats[][2] = {
        {loaded.Wheel.RotationSpeed, saved.Wheel.RotationSpeed},
        {loaded.Wheel.ToothSize, saved.Wheel.ToothSize},
        {loaded.Wheel.TurboPower, saved.Wheel.TurboPower},
        {loaded.Wheel.TurboRechargeTime, saved.Wheel.TurboRechargeTime},
        {loaded.Wheel.TurboTime, saved.Wheel.TurboTime},
        {loaded.Generator.Speed, saved.Generator.Speed},
        {loaded.Generator.Gravity, saved.Generator.Gravity},
        {loaded.Generator.PressTime, saved.Generator.PressTime},
        {loaded.Generator.PressRegen, saved.Generator.PressRegen},
        {loaded.Generator.PressSpeed, saved.Generator.PressSpeed},
        {loaded.ProductionLine.Speed, saved.ProductionLine.Speed},
        {loaded.ProductionLine.ToothSize, saved.ProductionLine.ToothSize},
        {loaded.ProductionLine.ProductionValue, saved.ProductionLine.ProductionValue}};
    for (size_t i = 0; i < std::size(wheelStats); ++i) {
        SCOPED_TRACE("stat #" + std::to_string(i));
        EXPECT_TRUE(SameBits(wheelStats[i][0], wheelStats[i][1]))
            << wheelStats[i][0] << " vs " << wheelStats[i][1];
    }
    EXPECT_EQ(loaded.Wheel.ToothCount, saved.Wheel.ToothCount);
    EXPECT_EQ(loaded.Generator.MaxCount, saved.Generator.MaxCount);
    EXPECT_EQ(loaded.ProductionLine.ToothCount, saved.ProductionLine.ToothCount);
    // Prices are not in the record either and must follow from the rebuilt level.
    EXPECT_EQ(loaded.Wheel.SpeedUpgradeCost(), saved.Wheel.SpeedUpgradeCost());
    // The world's gravity lives outside the models, so it is checked on its own: the generator's
    // factor times -9.8.
    EXPECT_EQ(Physics().Gravity().y, saved.Generator.Gravity * -9.8f);
}

TEST_F(SaveRecordTest, StoredLevelsRebuildTheModelsByRepeatingTheirSteps) {
    Player& player = StartGame();
    // Capturing starts after StartGame, so gravity lines logged during the start are not counted
    // below.
    Engine::Log::Capture log;
    SaveEditAndLoad([](Json& record) {
        record["wheelData"]["speed"] = 5;
        record["generatorData"]["gravity"] = 3;
        record["lineData"]["value"] = 0;
        record["lineData"]["speed"] = -4;
    });
    EXPECT_EQ(player.Wheel.RotationSpeed, 132.0f);
    EXPECT_EQ(player.Wheel.GetLevels().at("speedUpgradeLevel"), 5);
    // Level 3 is two steps of 0.2 above level 1. Added up in float this gives about 1.4000001, one
    // float above 1.4f, so a literal 1.4f would fail the exact comparison.
    const float gravity = 1.0f + 0.2f + 0.2f;
    EXPECT_EQ(player.Generator.Gravity, gravity);
    EXPECT_EQ(player.Generator.GetLevels().at("gravityLevel"), 3);
    // One line is logged per step, and reaching level 3 from level 1 takes two steps, not three.
    EXPECT_EQ(log.Count("Current Gravity : "), 2);
    EXPECT_EQ(Physics().Gravity(), (Engine::Vector2{0.0f, gravity * -9.8f}));
    // A level of 0 or below rebuilds the machine at level 1.
    EXPECT_EQ(player.ProductionLine.GetLevels().at("valueLevel"), 1);
    EXPECT_EQ(player.ProductionLine.GetLevels().at("speedLevel"), 1);
    EXPECT_EQ(player.ProductionLine.ProductionValue, 1.0f);
}

TEST_F(SaveRecordTest, LoadingAGeneratorAtGravityLevelOneResetsTheWorldGravity) {
    StartGame();
    Physics().SetGravity(Engine::Vector2{0.0f, -30.0f});  // left by an earlier, stronger crusher
    // The empty edit makes this a plain save and load. At level 1 there is no upgrade step to
    // repeat, so the load itself has to set the world's gravity, or the -30 would stay.
    SaveEditAndLoad([](Json&) {});
    EXPECT_EQ(Physics().Gravity(), (Engine::Vector2{0.0f, -9.8f}));
}

TEST_F(SaveRecordTest, NamesNoLongerInTheListsFallBackToTheFirstRegularEntry) {
    // The ranks are indexes into AllAvailableOres, with 0 as the fallback. The three names are
    // looked up independently: in the first case the current ore and the wheel fall back while the
    // unlocked ore stays at index 2.
    struct Case {
        const char* label;
        std::string currentOre;
        std::string unlockedOre;
        std::string wheel;
        int expectedCurrentRank;
        int expectedUnlockedRank;
        std::string expectedWheel;
    };
    Player& player = StartGame();
    // Calling front() on an empty list is undefined, so the test stops here if either list has no
    // entry.
    ASSERT_FALSE(player.AllEventWheels.empty());
    ASSERT_FALSE(player.AllPremiumWheels.empty());
    const std::string firstWheel = player.AllAvailableWheels.front()->name;
    const std::string eventWheel = player.AllEventWheels.front()->name;
    const std::string premiumWheel = player.AllPremiumWheels.front()->name;
    const std::string thirdOre = player.AllAvailableOres.at(2)->name;
    const Case cases[] = {
        {"event ore and event wheel", "Pumpkin", thirdOre, eventWheel, 0, 2, firstWheel},
        {"unknown names", "Mud", "Mud", "Square", 0, 0, firstWheel},
        {"premium wheel is found", thirdOre, thirdOre, premiumWheel, 2, 2, premiumWheel},
        {"empty names", "", "", "", 0, 0, firstWheel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All three names are replaced in each case, so the result of the previous case cannot
        // pass for the result of this one.
        SaveEditAndLoad([&c](Json& record) {
            record["currentOre"] = c.currentOre;
            record["unlockedOre"] = c.unlockedOre;
            record["selectedWheel"] = c.wheel;
        });
        // Pointers are compared here, since the game is not restarted and the player must hold the
        // very entry of its own list.
        EXPECT_EQ(player.CurrentOre(), player.AllAvailableOres.at(c.expectedCurrentRank));
        EXPECT_EQ(player.LastUnlockedOre, player.AllAvailableOres.at(c.expectedUnlockedRank));
        EXPECT_EQ(player.selectedWheel->name, c.expectedWheel);
    }
}

TEST_F(SaveRecordTest, MoneyTextIsReadBackOrReplacedBySomethingOfTheSameOrder) {
    // Text with a character that is not a digit becomes ten to the power of its length, which
    // keeps the sum at a similar size: "12x" has three characters and gives 1000. Empty and absent
    // differ: an empty text leaves the money in memory, an absent member reads as 0.
    struct Case {
        const char* label;
        std::optional<std::string> stored;  // nothing = member absent
        std::string expected;
        bool logsError;
    };
    const Case cases[] = {
        {"plain digits", "123", "123", false},
        {"beyond 64 bits", "123456789012345678901234567890", "123456789012345678901234567890", false},
        {"a letter in three characters", "12x", "1000", true},
        {"empty keeps the money in memory", "", "777", true},
        {"absent member", std::nullopt, "0", false},
        // Ten to the power of the length, computed at once: 900 characters take no time.
        {"900 characters with a letter", std::string(899, '7') + "x", "1" + std::string(900, '0'), true},
        // Longer than any sum the game makes: not read at all, so nothing million-digit is loaded or saved.
        {"a million characters", std::string(1'000'000, 'x'), "0", false},
        {"a million digits", std::string(1'000'000, '9'), "0", false},
    };
    Player& player = StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // No case stores 777, so finding it after the load means that the money was left alone,
        // which only the empty text may cause.
        player.playerMoney = BigInteger(777);
        Engine::Log::Capture log;
        SaveEditAndLoad([&c](Json& record) {
            if (c.stored) {
                record["playerMoney"] = *c.stored;
            } else {
                record.erase("playerMoney");
            }
        });
        EXPECT_EQ(player.playerMoney, BigInteger::Parse(c.expected));
        // Overlong text is turned away without an exception line, even when it consists of digits
        // only; the error is expected just for the empty text and the two shorter ones with a
        // letter.
        EXPECT_EQ(log.Contains("[Exception]"), c.logsError);
    }
}

TEST_F(SaveRecordTest, LevelModeLowersATonnageAboveTheLevelTarget) {
    // Set before StartGame, so the game already starts in level mode.
    Core::Consts::LvlProgression = true;
    Player& player = StartGame();
    SaveEditAndLoad([](Json& record) {
        record["level"] = 2;
        record["crushedAmount"] = 1.0e6;
    });
    // The limit comes from a float: 0.6f widened to double is about 0.6000000238, which makes the
    // target about 600.0000238. A literal 600.0 would not be equal.
    EXPECT_EQ(player.crushedAmount, static_cast<double>(0.6f) * 1000.0);
}

TEST_F(SaveRecordTest, RunRatesAreStoredOnlyAfterFifteenSecondsOfPlay) {
    // Recognisable rates from an earlier run. After 10 s this run's own rates would be about 5 and
    // 0.2, so finding 3.5 and 1.5 shows that the short run did not overwrite them.
    Engine::KeyValueStore::SetFloat("income_s", 3.5f);
    Engine::KeyValueStore::SetFloat("crushed_s", 1.5f);
    Player& player = StartGame();
    // A copy, so the changed value and weight do not reach the game's own list. The one collected
    // piece supplies the 50 and the 2 that are divided by the play time below.
    Core::Ore ore = *player.AllAvailableOres.front();
    ore.oreValue = 50;
    ore.weight = 2.0f;
    player.Collect(ore);
    Runtime().RunFor(10.0f);
    PlayerDataLogic::SavePlayer();
    EXPECT_EQ(Engine::KeyValueStore::GetFloat("income_s"), 3.5f);
    EXPECT_EQ(Engine::KeyValueStore::GetFloat("crushed_s"), 1.5f);

    // Ten more seconds take the run past fifteen. The expected rates, near 2.5 and 0.1, divide by
    // the player's own PlayTime because the frames need not add up to exactly 20 s.
    Runtime().RunFor(10.0f);
    PlayerDataLogic::SavePlayer();
    EXPECT_EQ(Engine::KeyValueStore::GetFloat("income_s"), 50.0f / player.PlayTime);
    EXPECT_EQ(Engine::KeyValueStore::GetFloat("crushed_s"), 2.0f / player.PlayTime);
}

TEST_F(SaveRecordTest, RunRatesAreLoggedInTheLogsNumberForm) {
    Player& player = StartGame();
    // Sixteen seconds is past the limit and, as a power of two, divides floats exactly: 268435456
    // / 16 = 16777216 and 0.0001 / 16 = 6.25E-06.
    player.PlayTime = 16.0f;
    player.CrushedInCurrentPlay = 0.0001f;
    player.MoneyInCurrentPlay = 268435456;
    Engine::Log::Capture log;
    PlayerDataLogic::SavePlayer();
    std::vector<std::string> rateLines;
    for (const std::string& line : log.Lines()) {
        // rfind with position 0 matches only at the start of the line, so other lines logged by
        // the save are left out.
        if (line.rfind("[Info] Saving ", 0) == 0) {
            rateLines.push_back(line);
        }
    }
    // Small rates switch to the "E-XX" form and eight-digit ones stay plain, as in every log line.
    EXPECT_EQ(rateLines, (std::vector<std::string>{
                             "[Info] Saving crushed : 6.25E-06 total : 0.0001 time total 16",
                             "[Info] Saving money : 16777216 total : 268435456 time total 16",
                         }));
}

TEST_F(SaveRecordTest, ASaveWithNoPlayerKeepsTheStoredGame) {
    Player& player = StartGame();
    player.playerMoney = BigInteger(4321);
    player.crushedAmount = 1500.0;
    PlayerDataLogic::SavePlayer();
    const std::string stored = Engine::KeyValueStore::GetString("GravelmoorSave");
    EndRun();
    ASSERT_EQ(Player::Instance, nullptr);

    Engine::Log::Capture log;
    // Moves the clock so that a record written again would carry a different leaveTime and no
    // longer equal the kept text.
    AdvanceCalendar(30.0);
    PlayerDataLogic::SavePlayer();
    EXPECT_EQ(Engine::KeyValueStore::GetString("GravelmoorSave"), stored);
    EXPECT_TRUE(log.Contains("No player to save"));

    BeginRun();
    // Beyond being unchanged as text, the record must still load into a new run.
    Player& restarted = StartGame();
    EXPECT_EQ(restarted.playerMoney, BigInteger(4321));
    EXPECT_EQ(restarted.crushedAmount, 1500.0);
}

// In the browser the data folder reaches durable storage only when flushed: every save, with or
// without a player, and the pause save too, must ask for it after writing.
TEST_F(SaveRecordTest, EverySaveFlushesTheDataFolderAfterWritingIt) {
    StartGame();
    // Only differences are compared, as starting the game may already have flushed.
    int flushes = Engine::PersistentStorage::FlushesDone();
    PlayerDataLogic::SavePlayer();
    EXPECT_EQ(Engine::PersistentStorage::FlushesDone(), flushes + 1);

    Runtime().SendApplicationPause(true);
    // The pause may flush more than once, so just a lower bound is asked for, while a direct save
    // must flush exactly once.
    EXPECT_GT(Engine::PersistentStorage::FlushesDone(), flushes + 1) << "the pause save";

    EndRun();
    // Read again, because the pause and the end of the run may have added flushes.
    flushes = Engine::PersistentStorage::FlushesDone();
    PlayerDataLogic::SavePlayer();
    EXPECT_EQ(Engine::PersistentStorage::FlushesDone(), flushes + 1) << "the journal alone";
}

TEST_F(SaveRecordTest, MomentsBeforeEighteenHundredMeanNoTimeAway) {
    StartGame();
    // All four values lie before 1800: 5,000,000,000,000,000 ticks are 500,000,000 s, not quite 16
    // years after 1601. Counting from them would report centuries away, so the load must return 0
    // instead.
    for (int64_t leaveTime : {int64_t{0}, int64_t{1}, int64_t{-5}, int64_t{5'000'000'000'000'000}}) {
        SCOPED_TRACE(leaveTime);
        const float away = SaveEditAndLoad([leaveTime](Json& record) { record["leaveTime"] = leaveTime; });
        EXPECT_EQ(away, 0.0f);
    }
    AdvanceCalendar(-120.0);  // the clock went back after the save
    // Stamps the record with the clock that was set back. The load 60 s later must count from this
    // stamp, although the time is still earlier than that of the saves above.
    PlayerDataLogic::SavePlayer();
    AdvanceCalendar(60.0);
    EXPECT_NEAR(PlayerDataLogic::LoadPlayer(), 60.0f, 1e-3f);
}

TEST_F(SaveRecordTest, AcceptedEventSurvivesPauseAndResume) {
    Player& player = StartGame();
    // There is no restart here: the same Player goes through pause and resume, and neither may put
    // the event fields back to their defaults.
    player.eventAccepted = true;
    player.collectedEventWheels = 1;
    Runtime().SendApplicationPause(true);
    Runtime().SendApplicationPause(false);
    EXPECT_TRUE(player.eventAccepted);
    EXPECT_EQ(player.collectedEventWheels, 1);
}

TEST_F(SaveRecordTest, AnUnreadableRecordStartsANewGameAndIsKeptAside) {
    // A record cut short, two pieces of valid JSON that are not objects, and plain text. The cut
    // one holds money 5000 and level 3, so the checks for 0 also show that nothing is taken from
    // half a record.
    const std::string unreadable[] = {"{\"playerMoney\": \"5000\", \"level\": 3", "null", "[1, 2, 3]",
                                      "not a record"};
    // Grows by one text per pass, because texts set aside earlier must outlive later runs: in the
    // fourth pass four are expected.
    std::vector<std::string> kept;
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text);
        Engine::KeyValueStore::SetString("GravelmoorSave", text);
        Engine::Log::Capture log;
        Player& player = StartGame();
        EXPECT_EQ(player.playerMoney, BigInteger(0));
        EXPECT_EQ(player.Level, 0);
        EXPECT_EQ(player.IdleTime(), 0.0f);
        EXPECT_TRUE(log.Contains("The saved game could not be read"));
        kept.push_back(text);
        // Reads the store afresh on each call, as it is needed before and after the next save. The
        // order of the keys need not be that of the texts, so both sides are sorted before they
        // are compared.
        auto keptTexts = [] {
            std::vector<std::string> texts;
            for (const auto& key : Engine::KeyValueStore::KeysStartingWith("GravelmoorSave.corrupt-")) {
                texts.push_back(Engine::KeyValueStore::GetString(key));
            }
            std::sort(texts.begin(), texts.end());
            return texts;
        };
        std::vector<std::string> expected = kept;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(keptTexts(), expected);

        // The next save replaces the record, and every damaged text is still there to recover.
        PlayerDataLogic::SavePlayer();
        EXPECT_NO_THROW((void)StoredRecord());
        EXPECT_EQ(keptTexts(), expected);
        // A new run is needed so that the StartGame of the next pass reads the next text; the
        // texts set aside stay in the store across it.
        EndRun();
        BeginRun();
        // No backup yet stands in for a record of a new game that was never saved.
        PlayerDataLogic::Backups().DeleteAll();
    }
}

TEST_F(SaveRecordTest, MembersOfTheWrongKindAreLoggedByNameAndReadWhenTheyMeanOneThing) {
    Player& player = StartGame();
    // Level and money differ from the expected results, so a load that skipped these members would
    // be noticed.
    player.Level = 4;
    player.playerMoney = BigInteger(99);
    Engine::Log::Capture log;
    SaveEditAndLoad([](Json& record) {
        // A value of the wrong kind is accepted when it has one clear meaning: "7" becomes 7,
        // 12345 becomes "12345" and 1 becomes true. The text "many", 2.5 as a whole number and
        // null have none and give the default.
        record["level"] = "7";
        record["playerMoney"] = 12345;
        record["crushedAmount"] = "many";
        record["wheelData"] = "fast";
        record["lineData"]["speed"] = "3";
        record["generatorData"]["speed"] = 2.5;
        record["currentOre"] = 7;
        record["adBonus"] = "NaN";
        record["soundVolume"] = "0.25";
        record["vibrationsEnabled"] = 1;
        record["RVwatchedNumber"] = nullptr;
        record["unknownMember"] = true;
    });
    EXPECT_EQ(player.Level, 7);
    EXPECT_EQ(player.playerMoney, BigInteger(12345));
    EXPECT_EQ(player.crushedAmount, 0.0);
    // "fast" stands in place of the whole object, so the wheel is built from defaults at level 1.
    // The generator's 2.5 ends there too: it reads as 0, and level 0 is rebuilt as level 1.
    EXPECT_EQ(player.Wheel.GetLevels().at("speedUpgradeLevel"), 1);
    EXPECT_EQ(player.ProductionLine.GetLevels().at("speedLevel"), 3);
    EXPECT_EQ(player.Generator.GetLevels().at("speedLevel"), 1);
    // The number 7 is read as the name "7", which is not in the ore list, so the fallback to the
    // first ore applies.
    EXPECT_EQ(player.CurrentOre(), player.AllAvailableOres.front());
    EXPECT_EQ(player.Volume(), 0.25f);
    EXPECT_TRUE(player.vibrationEnabled);
    EXPECT_EQ(player.RVWatchedNumber, 0);
    const char* expectedLines[] = {
        "member \"level\" holds a text \"7\", not a 32-bit whole number; read as 7",
        "member \"playerMoney\" holds a whole number 12345, not a text; read as \"12345\"",
        "member \"crushedAmount\" holds a text \"many\", not a number; read as 0",
        "member \"wheelData\" holds a text \"fast\", not an object; read as an object of defaults",
        "member \"lineData.speed\" holds a text \"3\", not a 32-bit whole number; read as 3",
        "member \"generatorData.speed\" holds a number 2.5, not a 32-bit whole number; read as 0",
        "member \"currentOre\" holds a whole number 7, not a text; read as \"7\"",
        "member \"adBonus\" holds a text \"NaN\", not a 32-bit number; read as 0",
        "member \"soundVolume\" holds a text \"0.25\", not a 32-bit number; read as 0.25",
        "member \"vibrationsEnabled\" holds a whole number 1, not a boolean; read as true",
        "member \"RVwatchedNumber\" holds null, not a 32-bit whole number; read as 0",
    };
    for (const char* line : expectedLines) {
        // Counted rather than searched for, since each warning must appear exactly once.
        EXPECT_EQ(log.Count(std::string("[Warning] Saved game: ") + line), 1) << line;
    }
    // The total leaves no room for further warnings: unknownMember is passed over silently, and
    // the replaced wheelData is reported once, not once per level inside it.
    EXPECT_EQ(log.Count("[Warning] Saved game: member"), static_cast<int>(std::size(expectedLines)));
}

TEST_F(SaveRecordTest, NumbersPastTheirRangeReadAsDefaultsAndTheRestOfTheRecordLoads) {
    struct Case {
        const char* label;
        std::string member;  // the member's text as stored, key included
        std::string loggedName;
    };
    // A double ends near 1.8e308 and an unsigned 64-bit integer near 1.8e19, so these numbers fit
    // neither. Bare NaN and -Infinity are not JSON at all, and a strict parser would reject the
    // whole record because of them.
    const Case cases[] = {
        {"float past the double range", "\"crushedAmount\":1e400", "crushedAmount"},
        {"negative float past the double range", "\"crushedAmount\":-1e400", "crushedAmount"},
        {"400-digit integer", "\"level\":1" + std::string(400, '0'), "level"},
        {"bare NaN", "\"adBonus\":NaN", "adBonus"},
        {"bare Infinity in a nested record", "\"generatorData\":{\"speed\":-Infinity,\"count\":3}",
         "generatorData.speed"},
        {"integer past 64 bits", "\"leaveTime\":123456789012345678901234567890", "leaveTime"},
    };
    Player& player = StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // These values go into the record, where they stand for the undamaged rest that must still
        // load.
        player.playerMoney = BigInteger(4242);
        player.Level = 3;
        player.crushedAmount = 500.0;
        PlayerDataLogic::SavePlayer();
        // The member is replaced by its damaged text, which no JSON writer would produce.
        Json record = StoredRecord();
        // Cuts the key out of the member text: in "level":1 the closing quote is at index 6, so
        // substr(1, 5) gives level. Without the erase the key would occur twice.
        record.erase(c.member.substr(1, c.member.find('"', 1) - 1));
        // substr(1) drops the opening brace of the dump, and the comma needs at least one
        // remaining member after it. The damaged member comes first, so the rest has to be read
        // from behind it.
        const std::string text = "{" + c.member + "," + record.dump().substr(1);
        // Stored and loaded by hand instead of through SaveEditAndLoad, because a Json object
        // cannot hold such text.
        Engine::KeyValueStore::SetString("GravelmoorSave", text);
        // Clears the sum in memory, so the 4242 checked below can come only from the record.
        player.playerMoney = BigInteger(0);
        Engine::Log::Capture log;
        PlayerDataLogic::LoadPlayer();
        EXPECT_EQ(player.playerMoney, BigInteger(4242));
        EXPECT_FALSE(log.Contains("could not be read"));
        EXPECT_TRUE(log.Contains("Saved game: member \"" + c.loggedName + "\"")) << text.substr(0, 120);
    }
}

}  // namespace
}  // namespace Stonvik::Testing
