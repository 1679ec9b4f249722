/*
 * Checks the three machine models, wheel, generator and production line: their starting stats,
 * what each upgrade adds, and how a saved set of levels is turned back into stats. A save holds
 * only levels, so loading has to arrive at the same floats that buying the upgrades gave; exact
 * comparisons guard this throughout. Two side effects are covered as well. Bought wheel upgrades
 * advance entries in the shared achievement journal, and gravity upgrades change the pull of the
 * physics world if one exists. The fixtures set up that journal or world before a model is used.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "game/achievements/Achievement.h"
#include "game/achievements/Journal.h"
#include "game/core/Generator.h"
#include "game/core/ProductionLine.h"
#include "game/core/UpgradeReplay.h"
#include "game/core/Wheel.h"

namespace {

using Stonvik::Achievements::Achievement;
using Stonvik::Achievements::Journal;
using Stonvik::Core::Generator;
using Stonvik::Core::ProductionLine;
using Stonvik::Core::UpgradeLevels;
using Stonvik::Core::Wheel;

// A step applied n times in single precision, one operation at a time: what a stat must hold after n
// upgrades.
float Stepped(float start, float step, int times, bool multiply = false) {
    float value = start;
    for (int i = 0; i < times; ++i) {
        // Each round stores its result in a float, so rounding builds up step by step. Computing
        // start + times x step in one go could differ in the last bits and fail the exact
        // comparisons.
        value = multiply ? value * step : value + step;
    }
    return value;
}

// Level one means nothing bought yet, so a level is one more than the number of upgrades. The
// other tests count from the stats fixed here.
TEST(MachineModels, NewModelsHoldTheDefaultsAtLevelOne) {
    Wheel wheel;
    EXPECT_EQ(wheel.RotationSpeed, 100.0f);
    EXPECT_EQ(wheel.ToothCount, 3);
    EXPECT_EQ(wheel.ToothSize, 1.0f);
    EXPECT_EQ(wheel.TurboPower, 1.5f);
    EXPECT_EQ(wheel.TurboRechargeTime, 0.1f);
    EXPECT_EQ(wheel.TurboTime, 5.0f);
    Generator generator;
    EXPECT_EQ(generator.Speed, 2.5f);
    EXPECT_EQ(generator.MaxCount, 1);
    EXPECT_EQ(generator.Gravity, 1.0f);
    EXPECT_EQ(generator.PressTime, 10.0f);
    EXPECT_EQ(generator.PressRegen, 0.1f);
    EXPECT_EQ(generator.PressSpeed, 1.0f);
    ProductionLine line;
    EXPECT_EQ(line.Speed, 0.5f);
    EXPECT_EQ(line.ToothCount, 1);
    EXPECT_EQ(line.ToothSize, 1.3f);
    EXPECT_EQ(line.ProductionValue, 1.0f);

    // These key names are what ApplySavedLevels reads back. The wheel stores its speed under
    // speedUpgradeLevel, while the generator and the line use speedLevel, so the keys cannot be
    // swapped between models.
    const UpgradeLevels allOnes = {{"speedUpgradeLevel", 1}, {"countLevel", 1},    {"sizeLevel", 1},
                                   {"powerLevel", 1},        {"rechargeLevel", 1}, {"timeLevel", 1}};
    EXPECT_EQ(wheel.GetLevels(), allOnes);
    const UpgradeLevels generatorOnes = {{"speedLevel", 1},      {"countLevel", 1},
                                         {"gravityLevel", 1},    {"pressTimeLevel", 1},
                                         {"pressRegenLevel", 1}, {"pressSpeedLevel", 1}};
    EXPECT_EQ(generator.GetLevels(), generatorOnes);
    const UpgradeLevels lineOnes = {
        {"speedLevel", 1}, {"countLevel", 1}, {"sizeLevel", 1}, {"valueLevel", 1}};
    EXPECT_EQ(line.GetLevels(), lineOnes);
}

// One upgradeable stat: its upgrade, how to read it, its single-precision step and its level key.
struct StatCase {
    // Model and key joined as a label for failure messages; the lookup itself uses the key
    // captured in level.
    std::string levelKey;
    // Value of the stat at level one, before the first upgrade.
    float start;
    float step;
    // True only for the generator speed, which is multiplied by 0.94 at each upgrade; the other
    // stats have their step added.
    bool multiply;
    // Gets all three models and uses just the one that owns the stat, so that one loop can run
    // cases of different model types.
    std::function<void(Wheel&, Generator&, ProductionLine&)> upgrade;
    std::function<float(const Wheel&, const Generator&, const ProductionLine&)> read;
    // Reads the level that belongs to this stat, found by its key in GetLevels.
    std::function<int(const Wheel&, const Generator&, const ProductionLine&)> level;
};

// Builds the table of float stats. A new float stat needs a row here to be covered; stats that are
// whole numbers have their own test further down.
std::vector<StatCase> FloatStats() {
    // These helpers capture the key as a pointer. That is enough because the keys passed in are
    // string literals, which live as long as the program, while the returned lambda outlives this
    // function.
    auto wheelLevel = [](const char* key) {
        return
            [key](const Wheel& w, const Generator&, const ProductionLine&) { return w.GetLevels().at(key); };
    };
    auto generatorLevel = [](const char* key) {
        return
            [key](const Wheel&, const Generator& g, const ProductionLine&) { return g.GetLevels().at(key); };
    };
    auto lineLevel = [](const char* key) {
        return
            [key](const Wheel&, const Generator&, const ProductionLine& l) { return l.GetLevels().at(key); };
    };
    return {
        {"wheel speedUpgradeLevel", 100.0f, 8.0f, false,
         [](Wheel& w, Generator&, ProductionLine&) { w.UpgradeRotationSpeed(false); },
         [](const Wheel& w, const Generator&, const ProductionLine&) { return w.RotationSpeed; },
         wheelLevel("speedUpgradeLevel")},
        {"wheel sizeLevel", 1.0f, 0.035f, false,
         [](Wheel& w, Generator&, ProductionLine&) { w.UpgradeToothSize(); },
         [](const Wheel& w, const Generator&, const ProductionLine&) { return w.ToothSize; },
         wheelLevel("sizeLevel")},
        {"wheel powerLevel", 1.5f, 0.1f, false,
         [](Wheel& w, Generator&, ProductionLine&) { w.UpgradeTurboPower(); },
         [](const Wheel& w, const Generator&, const ProductionLine&) { return w.TurboPower; },
         wheelLevel("powerLevel")},
        {"wheel rechargeLevel", 0.1f, 0.035f, false,
         [](Wheel& w, Generator&, ProductionLine&) { w.UpgradeRechangeTime(); },
         [](const Wheel& w, const Generator&, const ProductionLine&) { return w.TurboRechargeTime; },
         wheelLevel("rechargeLevel")},
        {"wheel timeLevel", 5.0f, 0.35f, false,
         [](Wheel& w, Generator&, ProductionLine&) { w.UpgradeTurboTime(); },
         [](const Wheel& w, const Generator&, const ProductionLine&) { return w.TurboTime; },
         wheelLevel("timeLevel")},
        {"generator speedLevel", 2.5f, 0.94f, true,
         [](Wheel&, Generator& g, ProductionLine&) { g.UpgradeSpeed(); },
         [](const Wheel&, const Generator& g, const ProductionLine&) { return g.Speed; },
         generatorLevel("speedLevel")},
        {"generator gravityLevel", 1.0f, 0.2f, false,
         [](Wheel&, Generator& g, ProductionLine&) { g.UpgradeGravity(); },
         [](const Wheel&, const Generator& g, const ProductionLine&) { return g.Gravity; },
         generatorLevel("gravityLevel")},
        {"generator pressTimeLevel", 10.0f, 0.25f, false,
         [](Wheel&, Generator& g, ProductionLine&) { g.UpgradePressTime(); },
         [](const Wheel&, const Generator& g, const ProductionLine&) { return g.PressTime; },
         generatorLevel("pressTimeLevel")},
        {"generator pressRegenLevel", 0.1f, 0.05f, false,
         [](Wheel&, Generator& g, ProductionLine&) { g.UpgradePressRegen(); },
         [](const Wheel&, const Generator& g, const ProductionLine&) { return g.PressRegen; },
         generatorLevel("pressRegenLevel")},
        {"generator pressSpeedLevel", 1.0f, 0.1f, false,
         [](Wheel&, Generator& g, ProductionLine&) { g.UpgradePressSpeed(); },
         [](const Wheel&, const Generator& g, const ProductionLine&) { return g.PressSpeed; },
         generatorLevel("pressSpeedLevel")},
        {"line speedLevel", 0.5f, 0.05f, false,
         [](Wheel&, Generator&, ProductionLine& l) { l.UpgradeSpeed(); },
         [](const Wheel&, const Generator&, const ProductionLine& l) { return l.Speed; },
         lineLevel("speedLevel")},
        {"line sizeLevel", 1.3f, 0.05f, false,
         [](Wheel&, Generator&, ProductionLine& l) { l.UpgradeToothSize(); },
         [](const Wheel&, const Generator&, const ProductionLine& l) { return l.ToothSize; },
         lineLevel("sizeLevel")},
        {"line valueLevel", 1.0f, 0.2f, false,
         [](Wheel&, Generator&, ProductionLine& l) { l.UpgradeValueLevel(); },
         [](const Wheel&, const Generator&, const ProductionLine& l) { return l.ProductionValue; },
         lineLevel("valueLevel")},
    };
}

// Buys one stat 40 times on fresh models and compares after each purchase, so a wrong rounding is
// reported at the first upgrade where it appears. For the wheel speed the first values are 108,
// 116 and 124.
TEST(MachineModels, EachUpgradeAppliesItsStepInSinglePrecisionAndRaisesOnlyItsLevel) {
    for (const StatCase& stat : FloatStats()) {
        Wheel wheel;
        Generator generator;
        ProductionLine line;
        for (int bought = 1; bought <= 40; ++bought) {
            stat.upgrade(wheel, generator, line);
            // ASSERT ends the test at the first difference, since the remaining purchases would
            // start from a value that is already wrong.
            ASSERT_EQ(stat.read(wheel, generator, line),
                      Stepped(stat.start, stat.step, bought, stat.multiply))
                << stat.levelKey << " after " << bought;
            // The first purchase leads to level 2, the fortieth to level 41.
            ASSERT_EQ(stat.level(wheel, generator, line), bought + 1) << stat.levelKey;
        }
        // Every other level is still 1.
        int raised = 0;
        // The braced list compiles because the three calls return the same map type.
        for (const auto& levels : {wheel.GetLevels(), generator.GetLevels(), line.GetLevels()}) {
            for (const auto& [key, level] : levels) {
                raised += level != 1 ? 1 : 0;
            }
        }
        // Exactly one raised level across the three models means that the upgrade did not also
        // move a level of another stat.
        EXPECT_EQ(raised, 1) << stat.levelKey;
    }
}

// Five purchases take the wheel from 3 teeth to 8, and the two counts that start at 1 to 6. The
// level is 6 in each case, so for the wheel the count and its level differ.
TEST(MachineModels, WholeNumberStatsCountUpByOne) {
    Wheel wheel;
    Generator generator;
    ProductionLine line;
    for (int i = 0; i < 5; ++i) {
        wheel.UpgradeToothCount(false);
        generator.UpgradeMaxCount();
        line.UpgradeToothCount();
    }
    EXPECT_EQ(wheel.ToothCount, 8);
    EXPECT_EQ(wheel.GetLevels().at("countLevel"), 6);
    EXPECT_EQ(generator.MaxCount, 6);
    EXPECT_EQ(generator.GetLevels().at("countLevel"), 6);
    EXPECT_EQ(line.ToothCount, 6);
    EXPECT_EQ(line.GetLevels().at("countLevel"), 6);
}

TEST(MachineModels, TenGeneratorSpeedUpgradesShortenTheDropIntervalToAbout1Point346) {
    Generator generator;
    for (int i = 0; i < 10; ++i) {
        generator.UpgradeSpeed();
    }
    // Repeated multiplication gives 2.5 x 0.94^10, about 1.3465. The exact check guards the
    // rounding, the tolerant one below ties the result to a number that can be checked by hand.
    EXPECT_EQ(generator.Speed, Stepped(2.5f, 0.94f, 10, true));
    EXPECT_NEAR(generator.Speed, 1.3465f, 0.0001f);
    EXPECT_EQ(generator.GetLevels().at("speedLevel"), 11);
}

// Rebuilding from saved levels must give bit for bit what buying gave, for any mix of levels.
TEST(MachineModels, RebuildFromSavedLevelsMatchesBuyingBitForBit) {
    // Each row gives target levels in the order in which the loops below buy them. The production
    // line has four stats and uses only the first four numbers.
    const std::vector<std::vector<int>> levelSets = {
        {1, 1, 1, 1, 1, 1},
        {5, 2, 9, 3, 4, 7},
        {37, 12, 25, 18, 30, 22},
        {60, 1, 60, 2, 60, 3},
    };
    for (const auto& set : levelSets) {
        Wheel bought;
        // Counting from 1 buys one upgrade fewer than the level: a target of 5 means four
        // purchases, and a target of 1 none.
        for (int i = 1; i < set[0]; ++i)
            bought.UpgradeRotationSpeed(false);
        for (int i = 1; i < set[1]; ++i)
            bought.UpgradeToothCount(false);
        for (int i = 1; i < set[2]; ++i)
            bought.UpgradeToothSize();
        for (int i = 1; i < set[3]; ++i)
            bought.UpgradeTurboPower();
        for (int i = 1; i < set[4]; ++i)
            bought.UpgradeRechangeTime();
        for (int i = 1; i < set[5]; ++i)
            bought.UpgradeTurboTime();
        Wheel rebuilt;
        // Only the level map passes from one wheel to the other, as it would through a save. The
        // stats must follow from it alone.
        rebuilt.ApplySavedLevels(bought.GetLevels());
        EXPECT_EQ(rebuilt.GetLevels(), bought.GetLevels());
        EXPECT_EQ(rebuilt.RotationSpeed, bought.RotationSpeed);
        EXPECT_EQ(rebuilt.ToothCount, bought.ToothCount);
        EXPECT_EQ(rebuilt.ToothSize, bought.ToothSize);
        EXPECT_EQ(rebuilt.TurboPower, bought.TurboPower);
        EXPECT_EQ(rebuilt.TurboRechargeTime, bought.TurboRechargeTime);
        EXPECT_EQ(rebuilt.TurboTime, bought.TurboTime);
        // The price is not part of the level map, so the rebuild has to bring it to the same
        // amount too; otherwise a loaded wheel would ask a different price for its next upgrade.
        EXPECT_EQ(rebuilt.SpeedUpgradeCost(), bought.SpeedUpgradeCost());

        Generator generatorBought;
        for (int i = 1; i < set[0]; ++i)
            generatorBought.UpgradeSpeed();
        for (int i = 1; i < set[1]; ++i)
            generatorBought.UpgradeMaxCount();
        for (int i = 1; i < set[2]; ++i)
            generatorBought.UpgradeGravity();
        for (int i = 1; i < set[3]; ++i)
            generatorBought.UpgradePressTime();
        for (int i = 1; i < set[4]; ++i)
            generatorBought.UpgradePressRegen();
        for (int i = 1; i < set[5]; ++i)
            generatorBought.UpgradePressSpeed();
        Generator generatorRebuilt;
        generatorRebuilt.ApplySavedLevels(generatorBought.GetLevels());
        EXPECT_EQ(generatorRebuilt.GetLevels(), generatorBought.GetLevels());
        EXPECT_EQ(generatorRebuilt.Speed, generatorBought.Speed);
        EXPECT_EQ(generatorRebuilt.MaxCount, generatorBought.MaxCount);
        EXPECT_EQ(generatorRebuilt.Gravity, generatorBought.Gravity);
        EXPECT_EQ(generatorRebuilt.PressTime, generatorBought.PressTime);
        EXPECT_EQ(generatorRebuilt.PressRegen, generatorBought.PressRegen);
        EXPECT_EQ(generatorRebuilt.PressSpeed, generatorBought.PressSpeed);

        ProductionLine lineBought;
        for (int i = 1; i < set[0]; ++i)
            lineBought.UpgradeSpeed();
        for (int i = 1; i < set[1]; ++i)
            lineBought.UpgradeToothCount();
        for (int i = 1; i < set[2]; ++i)
            lineBought.UpgradeToothSize();
        for (int i = 1; i < set[3]; ++i)
            lineBought.UpgradeValueLevel();
        ProductionLine lineRebuilt;
        lineRebuilt.ApplySavedLevels(lineBought.GetLevels());
        EXPECT_EQ(lineRebuilt.GetLevels(), lineBought.GetLevels());
        EXPECT_EQ(lineRebuilt.Speed, lineBought.Speed);
        EXPECT_EQ(lineRebuilt.ToothCount, lineBought.ToothCount);
        EXPECT_EQ(lineRebuilt.ToothSize, lineBought.ToothSize);
        EXPECT_EQ(lineRebuilt.ProductionValue, lineBought.ProductionValue);
    }
}

// Level 5 stands for four upgrades, 100 + 4 x 8 = 132. The map holds a single key, so this also
// loads a save in which the other levels are absent.
TEST(MachineModels, SavedWheelSpeedFiveLoadsAt132) {
    Wheel wheel;
    wheel.ApplySavedLevels({{"speedUpgradeLevel", 5}});
    EXPECT_EQ(wheel.RotationSpeed, 132.0f);
    EXPECT_EQ(wheel.GetLevels().at("speedUpgradeLevel"), 5);
}

TEST(MachineModels, SavedLevelsOfOneOrLessOrMissingRebuildAtLevelOne) {
    // Level 1 is the floor: zero and negative levels neither undo steps nor lower the stored
    // level, and the speed stays at its starting 0.5.
    for (int stored : {1, 0, -7}) {
        ProductionLine line;
        line.ApplySavedLevels({{"speedLevel", stored}, {"valueLevel", stored}});
        EXPECT_EQ(line.GetLevels(), ProductionLine().GetLevels()) << stored;
        EXPECT_EQ(line.Speed, 0.5f) << stored;
    }
    Wheel wheel;
    wheel.ApplySavedLevels({});
    EXPECT_EQ(wheel.GetLevels(), Wheel().GetLevels());
}

// A level near the top of the int range must not be followed step by step. The load stops at
// MaxReplayedLevel and writes a log line naming the key, so the cut can be noticed.
TEST(MachineModels, DamagedSaveWithAnEnormousLevelIsRebuiltOnlyToTheReachableCap) {
    // Has to exist before the load, so that the message is caught.
    Engine::Log::Capture capture;
    Wheel wheel;
    wheel.ApplySavedLevels({{"sizeLevel", 2147483647}});
    EXPECT_EQ(wheel.GetLevels().at("sizeLevel"), Stonvik::Core::UpgradeReplay::MaxReplayedLevel);
    EXPECT_TRUE(capture.Contains("sizeLevel"));
}

// The journal holds the two wheel achievements; the fixture starts each test from a fresh journal.
class WheelAchievements : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is shared by the whole process, so entries left by another test are removed
        // before the two are created.
        Journal::Clear();
        // Progress is looked up by this name, so the text must match the one the wheel reports
        // under, letter for letter.
        Journal::Create(Achievement(1, "Ultra Fast cutters", "", 0, "", 100, false, 10, false, ""));
        Journal::Create(Achievement(2, "Like the Jaws", "", 0, "", 100, false, 10, false, ""));
    }
    void TearDown() override { Journal::Clear(); }
};

// The flag passed to the upgrade decides whether it counts: true advances the achievement by one,
// false changes only the wheel. Loading must behave like false, or each start of the game would
// earn the same progress again.
TEST_F(WheelAchievements, BoughtSpeedAndTeethCountTowardsTheirAchievementsRebuildsDoNot) {
    Wheel wheel;
    wheel.UpgradeRotationSpeed(true);
    wheel.UpgradeRotationSpeed(true);
    wheel.UpgradeToothCount(true);
    EXPECT_EQ(Journal::GetAchievementValue("Ultra Fast cutters"), 2.0f);
    EXPECT_EQ(Journal::GetAchievementValue("Like the Jaws"), 1.0f);

    wheel.UpgradeRotationSpeed(false);
    wheel.UpgradeToothCount(false);
    Wheel rebuilt;
    // Level 9 stands for eight upgrades of each stat, yet the journal must still read 2 and 1.
    rebuilt.ApplySavedLevels({{"speedUpgradeLevel", 9}, {"countLevel", 9}});
    EXPECT_EQ(Journal::GetAchievementValue("Ultra Fast cutters"), 2.0f);
    EXPECT_EQ(Journal::GetAchievementValue("Like the Jaws"), 1.0f);
    // Counted and uncounted purchases raise the stats alike: 100 + 3 x 8 = 124, and 3 + 2 = 5
    // teeth.
    EXPECT_EQ(wheel.RotationSpeed, 124.0f);
    EXPECT_EQ(wheel.ToothCount, 5);
}

// A real runtime with its physics world, as the main scene has them.
class PhysicsGravity : public ::testing::Test {
  protected:
    // Must stay above the world, which is constructed from it. Members are destroyed in reverse
    // order, so the world goes first.
    Engine::Runtime runtime;
    Engine::PhysicsWorld world{runtime};
};

// The generator is not handed the world here; the upgrade reaches it on its own. The log line is
// written with the pull from before the change, which is why it shows the starting -9.81.
TEST_F(PhysicsGravity, GravityUpgradeLogsTheOldPullAndSetsTheNewOne) {
    Engine::Log::Capture capture;
    Generator generator;
    generator.UpgradeGravity();
    EXPECT_TRUE(capture.Contains("Current Gravity : (0.00, -9.81)"));
    // The new pull is the multiplier times -9.8, not times the starting -9.81: 1.2 x -9.8 =
    // -11.76. Keeping it in a float gives the rounding that the exact comparison needs.
    float expected = generator.Gravity * -9.8f;
    EXPECT_EQ(world.Gravity().x, 0.0f);
    EXPECT_EQ(world.Gravity().y, expected);
}

TEST_F(PhysicsGravity, ANewGeneratorLeavesTheWorldAloneAndALoadAtGravityThreeSetsItTwice) {
    Generator untouched;
    // Level 1 means no upgrade to repeat, so the world keeps its own -9.81 and is not set to 1.0 x
    // -9.8.
    untouched.ApplySavedLevels({{"gravityLevel", 1}});
    EXPECT_EQ(world.Gravity().y, -9.81f);

    Engine::Log::Capture capture;
    Generator loaded;
    loaded.ApplySavedLevels({{"gravityLevel", 3}});
    // Level 3 is reached by two upgrades, each logging the pull it replaces: first -9.81, then
    // -11.76. The final pull is about -13.72.
    EXPECT_EQ(capture.Count("Current Gravity : "), 2);
    EXPECT_TRUE(capture.Contains("Current Gravity : (0.00, -11.76)"));  // the pull after the first step
    // Adds in the same order as the upgrades, so that the float rounding is the same; 1.4f need
    // not be equal bit for bit, hence the tolerance in the next check.
    EXPECT_EQ(loaded.Gravity, (1.0f + 0.2f) + 0.2f);
    EXPECT_NEAR(loaded.Gravity, 1.4f, 1e-6f);
    float expected = loaded.Gravity * -9.8f;
    EXPECT_EQ(world.Gravity().y, expected);
}

// Uses no fixture, so there is no world to set. The model and its level must not depend on one:
// the stat still rises, and the log says that the world is absent.
TEST(WorldGravityLink, WithoutAPhysicsWorldTheUpgradeStillRaisesTheModelAndSaysSo) {
    // Stops here if some other test left a world behind, because the checks below would then prove
    // nothing.
    ASSERT_FALSE(Engine::PhysicsWorld::Exists());
    Engine::Log::Capture capture;
    Generator generator;
    generator.UpgradeGravity();
    EXPECT_EQ(generator.Gravity, 1.0f + 0.2f);
    EXPECT_TRUE(capture.Contains("Current Gravity : "));
    EXPECT_TRUE(capture.Contains("No physics world"));
}

}  // namespace
