/*
 * Checks the built-in tuning values and the calculations that read them: the tonnage a level
 * needs, the growth past the end of the level table, and the level at which an ore unlocks. The
 * values are shared mutable statics in Consts, so a test can overwrite them directly and the
 * calculations follow. The fixture resets them around each test, and its three aliases only sort
 * the tests into named suites. Expected numbers are written out again here rather than read from
 * Consts, so a changed default shows up as a failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/Calculations.h"
#include "game/core/Consts.h"

namespace {

using Stonvik::Core::Consts;
using Stonvik::Util::Calculations;

// Every test starts and ends with the built-in tuning, whatever the one before changed.
class TuningTest : public ::testing::Test {
  protected:
    void SetUp() override { Consts::ResetToDefaults(); }
    // TearDown also runs after a failed ASSERT, so a test that stops halfway cannot leave its
    // altered tables to later ones in the same process.
    void TearDown() override { Consts::ResetToDefaults(); }
};

using TuningDefaults = TuningTest;
using LevelCurve = TuningTest;
using OreTables = TuningTest;

// EXPECT_EQ compares floating-point values exactly. That works here because 0.5 has an exact
// binary form and the other floating-point defaults are whole numbers.
TEST_F(TuningDefaults, ScalarValuesAreTheBuiltInOnes) {
    EXPECT_EQ(Consts::FirstPopUpLevel, 5);
    EXPECT_EQ(Consts::SecondPopUpLevel, 10);
    EXPECT_EQ(Consts::ThirdPopUpLevel, 15);
    EXPECT_EQ(Consts::MinHoursBetweenPopUps, 8);
    EXPECT_EQ(Consts::RatingPopUpDelayInSeconds, 120);
    EXPECT_FALSE(Consts::LvlProgression);
    EXPECT_TRUE(Consts::DoubleIncome);
    EXPECT_EQ(Consts::DoubleIncomeStartDelayInSecond, 30);
    EXPECT_EQ(Consts::DoubleIncomeFrequencyInSecond, 60);
    EXPECT_EQ(Consts::DoubleIncomeShowTimeInSecond, 10);
    EXPECT_FALSE(Consts::BonusMoney);
    EXPECT_EQ(Consts::BonusMoneyShowTimeInSecond, 10);
    EXPECT_FALSE(Consts::BonusSpeedUp);
    EXPECT_EQ(Consts::BonusSpeedUpShowTimeInSecond, 10);
    EXPECT_EQ(Consts::BonusStartDelayInSecond, 60);
    EXPECT_EQ(Consts::BonusFrequencyInSecond, 60);
    EXPECT_TRUE(Consts::OfflineEarning);
    EXPECT_EQ(Consts::OfflineEarningMultiplier, 0.5);
    EXPECT_TRUE(Consts::OfflineEarningsCap);
    EXPECT_EQ(Consts::OfflineEarningsMaxTimeInHours, 0.5);
    EXPECT_TRUE(Consts::BonusChest);
    EXPECT_EQ(Consts::ChestFrequencyInSecond, 15.0f);
    EXPECT_EQ(Consts::BonusChestTimeInSecond, 10.0f);
    EXPECT_EQ(Consts::XpMultiplier, 1.0f);
    EXPECT_FALSE(Consts::ForcedRVOnBonus);
    EXPECT_TRUE(Consts::OresBiggerGaps);
    EXPECT_FALSE(Consts::Upgrade_RV);
    EXPECT_EQ(Consts::Upgrade_RV_Required, 2);
}

// Touches each kind of value a reset must restore: a flag, a number, replaced tables and a map
// with one entry erased. Finding Gold back at 29 shows that the reset refills the map instead of
// only overwriting entries that are still there.
TEST_F(TuningDefaults, ResetUndoesATuningDocument) {
    Consts::LvlProgression = true;
    Consts::XpMultiplier = 3.0f;
    Consts::RV_Skips_Required = {{9, 9, 9}};
    Consts::Levels = {1.0f};
    Consts::OreRequiredLevels.erase("Gold");
    Consts::ResetToDefaults();
    EXPECT_FALSE(Consts::LvlProgression);
    EXPECT_EQ(Consts::XpMultiplier, 1.0f);
    EXPECT_EQ(Consts::RV_Skips_Required.size(), 22u);
    EXPECT_EQ(Consts::Levels.size(), 141u);
    EXPECT_EQ(Consts::OreRequiredLevels.at("Gold"), 29);
}

// Every entry, so a changed level anywhere in the table is seen (each decimal is the shortest one that
// reads as the stored float).
TEST_F(TuningDefaults, EveryLevelOfTheTableHoldsItsTonnage) {
    // The position in this list is the level, starting at 0.
    const double levels[] = {
        0.1,      0.3,      0.6,      1,        1.5,      2.5,      4,        6,        10,       15,
        20,       30,       40,       50,       65,       80,       100,      130,      160,      190,
        220,      280,      350,      400,      450,      550,      700,      820,      950,      1150,
        1300,     1450,     1750,     2000,     2500,     3000,     3400,     4200,     5500,     6700,
        8200,     9600,     11000,    12500,    15000,    16500,    20000,    23500,    27000,    30500,
        34000,    43200,    52400,    61600,    70800,    80000,    96000,    112000,   128000,   144000,
        160000,   192000,   224000,   256000,   288000,   320000,   373000,   426000,   479000,   532000,
        585000,   640000,   733000,   826000,   919000,   1012000,  1105000,  1200000,  1500000,  1800000,
        2100000,  2400000,  2700000,  3000000,  3500000,  4000000,  4500000,  5000000,  5500000,  6000000,
        7142857,  8285714,  9428571,  10571428, 11714285, 12857142, 14000000, 16000000, 16971428, 18285716,
        19600000, 20914286, 22228572, 23542858, 24857144, 26171430, 27485716, 28800002, 30114288, 31428574,
        32742860, 34057144, 35371430, 36685716, 38000004, 39314290, 40628576, 41942860, 43257148, 44571430,
        45885720, 47200004, 48514290, 49828576, 51142864, 52457148, 53771430, 55085720, 56400010, 57714292,
        59028576, 60342864, 61657148, 62971436, 64285720, 65600010, 66914292, 68228580, 69542860, 70857150,
        72171440};
    // Stops the test on a size mismatch, since the loop below would otherwise read past the end of
    // a shorter table.
    ASSERT_EQ(Consts::Levels.size(), std::size(levels));
    for (size_t level = 0; level < std::size(levels); ++level) {
        // Narrowing rounds to the nearest float. Floats between 2^25 and 2^26 are 4 apart, so
        // 35371430 becomes 35371432; comparing with the plain double would fail for such entries
        // and for 0.1.
        const float stored = static_cast<float>(levels[level]);
        EXPECT_EQ(Consts::Levels[level], stored) << "level " << level;
        // Inside the table the calculation must hand back the entry unchanged, only widened to
        // double, so the expected value goes through float first.
        EXPECT_EQ(Calculations::LevelExperience(static_cast<int>(level)), static_cast<double>(stored));
    }
}

TEST_F(TuningDefaults, EarlyUnlockVideosRiseInFourBands) {
    ASSERT_EQ(Consts::RV_Skips_Required.size(), 22u);
    for (size_t rank = 0; rank < 22; ++rank) {
        // Ranks 0-1, 2-7, 8-16 and 17-21 share one triple each, 2 + 6 + 9 + 5 = 22 rows in total.
        // Rank 8 is thus the first that needs 3, 5 and 7.
        std::array<int32_t, 3> expected = rank < 2    ? std::array<int32_t, 3>{1, 2, 3}
                                          : rank < 8  ? std::array<int32_t, 3>{2, 3, 4}
                                          : rank < 17 ? std::array<int32_t, 3>{3, 5, 7}
                                                      : std::array<int32_t, 3>{4, 7, 10};
        EXPECT_EQ(Consts::RV_Skips_Required[rank], expected) << "ore rank " << rank;
    }
}

TEST_F(TuningDefaults, LevelTableHolds141FloatsWithTheLargeOnesAsStored) {
    ASSERT_EQ(Consts::Levels.size(), 141u);
    EXPECT_EQ(Consts::Levels[0], 0.1f);
    EXPECT_EQ(Consts::Levels[9], 15.0f);
    EXPECT_EQ(Consts::Levels[55], 80000.0f);
    EXPECT_EQ(Consts::Levels[99], 18285716.0f);
    // 35371430 is the shortest decimal of the float 35371432.
    EXPECT_EQ(Consts::Levels[112], 35371432.0f);
    // Above 2^26 floats are 8 apart, so the 70857150 of the list is stored as 70857152. The last
    // two entries matter twice: their difference, 1314288, is the step for levels past the table.
    EXPECT_EQ(Consts::Levels[139], 70857152.0f);
    EXPECT_EQ(Consts::Levels[140], 72171440.0f);
    // Starts at 1 so that a previous entry exists. Equal neighbours are allowed, a drop is not.
    for (size_t level = 1; level < Consts::Levels.size(); ++level) {
        EXPECT_GE(Consts::Levels[level], Consts::Levels[level - 1]) << "level " << level;
    }
}

TEST_F(LevelCurve, TonsPerLevelInsideAndPastTheTable) {
    struct Case {
        int32_t level;
        double tons;
    };
    // From the table size n onwards the result is last + (level - n) x step. Level 142 gives
    // 72171440 + 1 x 1314288 = 73485728, while level 141 adds nothing.
    const Case cases[] = {
        {0, static_cast<double>(0.1f)},  // 0.100000001..., the float widened
        {1, static_cast<double>(0.3f)},
        {10, 20.0},
        {140, 72171440.0},
        {141, 72171440.0},  // the first level past the table needs as much as the last in it
        {142, 73485728.0},
        {150, 84000032.0},  // 72171440 + 9 x 1314288
        {-1, 0.0},          // below the table: complete at once, never a read outside it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Calculations::LevelExperience(c.level), c.tons) << "level " << c.level;
    }
    EXPECT_EQ(Calculations::OverLevelCrush(), 1314288.0);
}

TEST_F(LevelCurve, FarLevelsKeepGrowingWithoutOverflow) {
    double far = Calculations::LevelExperience(2147483647);
    // The product, about 2.8e15, does not fit in 32 bits, so the multiplication is done in double.
    // It stays below 2^53, where whole numbers are exact, so EXPECT_EQ can be used.
    double expected = 1314288.0 * static_cast<double>(2147483647 - 141) + 72171440.0;
    EXPECT_EQ(far, expected);
}

TEST_F(LevelCurve, FollowsAReplacedTable) {
    // The step comes from the current table: 10 - 3 = 7. Level 5 lies two past the first level
    // outside, so it needs 10 + 2 x 7 = 24.
    Consts::Levels = {1.0f, 3.0f, 10.0f};
    EXPECT_EQ(Calculations::OverLevelCrush(), 7.0);
    EXPECT_EQ(Calculations::LevelExperience(2), 10.0);
    EXPECT_EQ(Calculations::LevelExperience(3), 10.0);
    EXPECT_EQ(Calculations::LevelExperience(5), 24.0);

    // A single entry has no predecessor to subtract, so the step is 0 and later levels stay at 4.
    Consts::Levels = {4.0f};
    EXPECT_EQ(Calculations::OverLevelCrush(), 0.0);
    EXPECT_EQ(Calculations::LevelExperience(9), 4.0);

    // With no entries there is no last one to extend from, and the answer is 0.
    Consts::Levels.clear();
    EXPECT_EQ(Calculations::LevelExperience(3), 0.0);
}

TEST_F(OreTables, BothTablesNameEveryOreWithItsLevel) {
    struct Row {
        const char* ore;
        // Required level while OresBiggerGaps is false.
        int32_t shortGap;
        // Required level while OresBiggerGaps is true.
        int32_t longGap;
    };
    const std::vector<Row> rows = {
        {"Stone", 0, 0},         {"Wood", 4, 5},           {"Coal", 8, 10},       {"Copper", 11, 16},
        {"IceCube", 14, 22},     {"Sandstone", 17, 28},    {"Silver", 21, 34},    {"Candy", 25, 40},
        {"Gold", 29, 47},        {"Chocolate", 33, 54},    {"Bones", 37, 61},     {"LavaStone", 41, 68},
        {"Radioactive", 46, 75}, {"Meteorite", 51, 82},    {"Crystal", 56, 90},   {"Vibromanium", 61, 98},
        {"Salt", 66, 106},       {"Plasma", 72, 114},      {"Obsidian", 78, 122}, {"Opal", 84, 130},
        {"Cursed", 90, 140},     {"Diamond", 97, 150},     {"U.B.U.", 104, 160},  {"Lonsdeleite", 112, 172},
        {"StarCore", 120, 185},  {"Antimatter", 130, 200},
    };
    // Equal sizes, together with the lookups below for 26 distinct names, leave no room for an
    // extra ore in either table.
    EXPECT_EQ(Consts::OreRequiredLevels.size(), rows.size());
    EXPECT_EQ(Consts::OreRequiredLevelsLongGap.size(), rows.size());
    for (const Row& row : rows) {
        EXPECT_EQ(Consts::OreRequiredLevels.at(row.ore), row.shortGap) << row.ore;
        EXPECT_EQ(Consts::OreRequiredLevelsLongGap.at(row.ore), row.longGap) << row.ore;
    }
}

TEST_F(OreTables, TheGapSwitchChoosesTheTable) {
    Consts::OresBiggerGaps = true;
    EXPECT_EQ(Consts::FindRequiredLevel("Gold"), 47);
    Consts::OresBiggerGaps = false;
    EXPECT_EQ(Consts::FindRequiredLevel("Gold"), 29);
    // Comparing addresses shows that the active table is the real one and not a copy.
    EXPECT_EQ(&Consts::ActiveOreRequiredLevels(), &Consts::OreRequiredLevels);
}

// The spelling must match exactly: the tables hold Gold and U.B.U., so a changed case or missing
// dots find nothing. The answer is an empty optional rather than 0, because 0 is a real level,
// that of Stone.
TEST_F(OreTables, UnknownOrMisspelledNamesHaveNoLevel) {
    for (const char* name : {"Pumpkin", "gold", "UBU", ""}) {
        EXPECT_FALSE(Consts::FindRequiredLevel(name).has_value()) << name;
    }
}

}  // namespace
