/*
 * Loads ore catalogues and checks which ores come out, in what order and rank, and what the load
 * wrote to the log. One group reads the shipped document through LoadShipped, the other feeds
 * handwritten JSON to Parse, so the rules for bad entries are checked without asset files. The
 * shipped group works on process-wide state, the asset path and Consts, which its fixture sets up
 * and resets around each test. Where the log matters, a Capture is created before the load,
 * because the lines to be found are written during it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/catalogue/OreCatalogue.h"
#include "game/core/Consts.h"

namespace Stonvik::Core {
namespace {

// The progression as the designers' unlock tables spell it.
const std::vector<std::string> kProgression{
    "Stone",   "Wood",        "Coal",        "Copper",   "IceCube",   "Sandstone",   "Silver",
    "Candy",   "Gold",        "Chocolate",   "Bones",    "LavaStone", "Radioactive", "Meteorite",
    "Crystal", "Vibromanium", "Salt",        "Plasma",   "Obsidian",  "Opal",        "Cursed",
    "Diamond", "U.B.U.",      "Lonsdeleite", "StarCore", "Antimatter"};

// Tests built on this may change the asset path or Consts freely, as two of them do with
// OresBiggerGaps and one with the path.
class ShippedOresTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS); }
    // GoogleTest runs this even after a failed ASSERT, so a changed path or level table does not
    // leak into the next test of the same process.
    void TearDown() override {
        Engine::Paths::ResetAssetPath();
        Consts::ResetToDefaults();
    }
};

TEST_F(ShippedOresTest, HoldTheWholeProgressionInOrderAndThePumpkin) {
    Engine::Log::Capture capture;
    const OreCatalogue catalogue = OreCatalogue::LoadShipped();

    std::vector<std::string> names;
    for (const auto& ore : catalogue.Ores()) {
        names.push_back(ore->name);
    }
    EXPECT_EQ(names, kProgression);
    // A rank is the zero-based place in the progression: Stone is 0, Wood 1, Gold 8 and Antimatter
    // 25.
    for (std::size_t rank = 0; rank < kProgression.size(); ++rank) {
        EXPECT_EQ(catalogue.Rank(kProgression[rank]), static_cast<int>(rank)) << kProgression[rank];
    }
    // This has to be an ASSERT, since the next lines index the first event ore and would read past
    // the end of an empty list.
    ASSERT_EQ(catalogue.EventOres().size(), 1u);
    EXPECT_EQ(catalogue.EventOres()[0]->name, "Pumpkin");
    EXPECT_EQ(catalogue.Rank("Pumpkin"), -1) << "the event ore is not part of the progression";
    // Find also covers the event ores and hands back the very same object, while Rank answers -1
    // for them; a name that can be found therefore need not have a rank.
    EXPECT_EQ(catalogue.Find("Pumpkin"), catalogue.EventOres()[0]);
    EXPECT_FALSE(capture.Contains("skipped")) << "every shipped entry is usable";
}

TEST_F(ShippedOresTest, EachOreIsWorthMoreAndNeedsMoreThanTheOneBefore) {
    const OreCatalogue catalogue = OreCatalogue::LoadShipped();
    const auto& ores = catalogue.Ores();
    // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
    // loaded.
    ASSERT_FALSE(ores.empty());
    EXPECT_EQ(ores.front()->requiredTons, 0) << "the starting ore is unlocked from the start";
    for (std::size_t rank = 1; rank < ores.size(); ++rank) {
        // Value and tonnage must rise strictly from one ore to the next, but weight may repeat,
        // hence the weaker comparison two lines down.
        EXPECT_GT(ores[rank]->oreValue, ores[rank - 1]->oreValue) << ores[rank]->name;
        EXPECT_GT(ores[rank]->requiredTons, ores[rank - 1]->requiredTons) << ores[rank]->name;
        EXPECT_GE(ores[rank]->weight, ores[rank - 1]->weight) << ores[rank]->name;
    }
    for (const auto& ore : ores) {
        EXPECT_FALSE(ore->sprite.empty() || ore->requirementSprite.empty() || ore->chestSprite.empty() ||
                     ore->bigOre.empty() || ore->audioClip.empty())
            << ore->name << " lacks a picture, template or sound name";
    }
}

TEST_F(ShippedOresTest, EveryOreHasARequiredLevelInBothTables) {
    const OreCatalogue catalogue = OreCatalogue::LoadShipped();
    for (const bool longGaps : {true, false}) {
        Consts::OresBiggerGaps = longGaps;
        // Starting at -1 lets the first ore have level 0; from then on a level equal to the one
        // before it fails.
        int previous = -1;
        for (const auto& ore : catalogue.Ores()) {
            int level = -1;
            // An ore without a row in the table in use makes RequiredLevel throw, which ends the
            // test here and names the ore.
            ASSERT_NO_THROW(level = ore->RequiredLevel()) << ore->name;
            EXPECT_GT(level, previous) << ore->name;
            previous = level;
        }
    }
}

TEST_F(ShippedOresTest, RequiredLevelFollowsTheTableInUseAndRefusesUnknownOres) {
    const OreCatalogue catalogue = OreCatalogue::LoadShipped();
    const auto gold = catalogue.Find("Gold");
    ASSERT_NE(gold, nullptr);
    // The same Gold object answers 47 and then 29, so the level is looked up at the call and not
    // fixed when the catalogue is loaded.
    Consts::OresBiggerGaps = true;
    EXPECT_EQ(gold->RequiredLevel(), 47);
    Consts::OresBiggerGaps = false;
    EXPECT_EQ(gold->RequiredLevel(), 29);
    // Being in the catalogue is not enough: the Pumpkin is found, yet it has no row in the level
    // table.
    EXPECT_THROW(catalogue.Find("Pumpkin")->RequiredLevel(), std::out_of_range);
}

TEST_F(ShippedOresTest, MissingDocumentLeavesAPlayableStone) {
    // This replaces the path from SetUp with a folder that is not expected to exist, so there is
    // no ore document to read.
    Engine::Paths::SetAssetPath(std::filesystem::temp_directory_path() / "gravelmoor-no-such-assets");
    Engine::Log::Capture capture;
    const OreCatalogue catalogue = OreCatalogue::LoadShipped();
    ASSERT_EQ(catalogue.Ores().size(), 1u);
    EXPECT_EQ(catalogue.Ores()[0]->name, "Stone");
    EXPECT_GT(catalogue.Ores()[0]->weight, 0.0f);
    EXPECT_TRUE(capture.Contains("No usable ore in JSON/Ores"));
}

// One bad entry: name becomes the test's suffix, entry is raw JSON placed into the list as it
// stands, and expectedReason is a part of the log line.
struct MalformedOreCase {
    const char* name;
    const char* entry;
    const char* expectedReason;
};

class MalformedOreTest : public ::testing::TestWithParam<MalformedOreCase> {};

TEST_P(MalformedOreTest, IsSkippedWithALogLineAndTheOthersKeepTheirOrder) {
    // The bad entry lands between two good ones, at zero-based index 1. The commas belong to its
    // neighbours, so an entry must bring none of its own.
    const std::string document = std::string(R"({"AllAvailableOres": [)") +
                                 R"({"name": "Stone", "oreValue": 1, "requiredTons": 0, "weight": 1},)" +
                                 GetParam().entry +
                                 R"(,{"name": "Coal", "oreValue": 4, "requiredTons": 15, "weight": 1.5}]})";
    Engine::Log::Capture capture;

    const OreCatalogue catalogue = OreCatalogue::Parse(document, "test ores");

    ASSERT_EQ(catalogue.Ores().size(), 2u);
    EXPECT_EQ(catalogue.Ores()[0]->name, "Stone");
    EXPECT_EQ(catalogue.Ores()[1]->name, "Coal");
    // Ranks count the ores that were kept: Coal is element 2 of the list but gets rank 1 once the
    // bad entry is dropped.
    EXPECT_EQ(catalogue.Rank("Coal"), 1);
    // The log, unlike the rank, gives the place in the document, and exactly one line may be
    // written for the entry.
    EXPECT_EQ(capture.Count("Ore 1 of \"AllAvailableOres\" in test ores skipped"), 1);
    EXPECT_TRUE(capture.Contains(GetParam().expectedReason)) << "the line names the fault";
}

// Apart from the bare 42, an entry here breaks a single rule, so the reason logged cannot come
// from another field. RepeatedName relies on the Stone the test puts in front of it: the first use
// of a name wins. The lambda's results must be unique and made of letters and digits for
// GoogleTest to accept them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedOreTest,
    ::testing::Values(
        MalformedOreCase{"NotAnObject", "42", "not an object"},
        MalformedOreCase{"NoName", R"({"oreValue": 2, "requiredTons": 2, "weight": 1})",
                         "\"name\" is missing"},
        MalformedOreCase{"EmptyName", R"({"name": "", "oreValue": 2, "requiredTons": 2, "weight": 1})",
                         "\"name\" is not a non-empty text"},
        MalformedOreCase{"NameNotText", R"({"name": 7, "oreValue": 2, "requiredTons": 2, "weight": 1})",
                         "\"name\" is not a non-empty text"},
        MalformedOreCase{"NoValue", R"({"name": "Wood", "requiredTons": 2, "weight": 1})",
                         "\"oreValue\" is missing"},
        MalformedOreCase{"FractionalValue",
                         R"({"name": "Wood", "oreValue": 2.5, "requiredTons": 2, "weight": 1})",
                         "\"oreValue\" is not a whole number"},
        MalformedOreCase{"NegativeTons",
                         R"({"name": "Wood", "oreValue": 2, "requiredTons": -1, "weight": 1})",
                         "\"requiredTons\" is below 0"},
        MalformedOreCase{"ZeroWeight", R"({"name": "Wood", "oreValue": 2, "requiredTons": 2, "weight": 0})",
                         "\"weight\" is not a positive number"},
        MalformedOreCase{"WeightAsText",
                         R"({"name": "Wood", "oreValue": 2, "requiredTons": 2, "weight": "1"})",
                         "\"weight\" is not a number"},
        MalformedOreCase{"SpriteNotText",
                         R"({"name": "Wood", "oreValue": 2, "requiredTons": 2, "weight": 1, "sprite": []})",
                         "\"sprite\" is not a text"},
        MalformedOreCase{"RepeatedName",
                         R"({"name": "Stone", "oreValue": 2, "requiredTons": 2, "weight": 1})",
                         "the name \"Stone\" is already used"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OreDocumentTest, ReadsEveryFieldOfAnEntry) {
    const OreCatalogue catalogue = OreCatalogue::Parse(
        R"({"AllAvailableOres": [{"name": "Gold", "oreValue": 9000000000, "requiredTons": 20000, "weight": 8.25,
            "sprite": "Ores/Gold", "requirementSprite": "Ores/GoldRequirement", "chestSprite": "Chests/GoldChest",
            "bigOre": "GoldBigOre", "audioClip": "MetalCrush"}]})",
        "test ores");
    ASSERT_EQ(catalogue.Ores().size(), 1u);
    // The reference points into an object held by the catalogue, which therefore has to outlive
    // it.
    const Ore& gold = *catalogue.Ores()[0];
    EXPECT_EQ(gold.oreValue, 9000000000) << "values beyond 32 bits survive";
    EXPECT_EQ(gold.requiredTons, 20000);
    // Exact comparison works because 8.25 has an exact binary form; a value such as 8.3 would need
    // more care.
    EXPECT_EQ(gold.weight, 8.25f);
    EXPECT_EQ(gold.sprite, "Ores/Gold");
    EXPECT_EQ(gold.requirementSprite, "Ores/GoldRequirement");
    EXPECT_EQ(gold.chestSprite, "Chests/GoldChest");
    EXPECT_EQ(gold.bigOre, "GoldBigOre");
    EXPECT_EQ(gold.audioClip, "MetalCrush");
}

TEST(OreDocumentTest, BrokenDocumentGivesNoOresAndIsLogged) {
    // The texts are a list cut off midway, a top level that is not an object, no text at all, and
    // an object where the list belongs. Parse leaves the catalogue empty for them, whereas
    // LoadShipped falls back to Stone.
    for (const char* text : {"{\"AllAvailableOres\": [", "[]", "", "{\"AllAvailableOres\": {}}"}) {
        // A new capture for each text keeps a line logged for an earlier one from satisfying the
        // check.
        Engine::Log::Capture capture;
        const OreCatalogue catalogue = OreCatalogue::Parse(text, "test ores");
        EXPECT_TRUE(catalogue.Ores().empty()) << text;
        EXPECT_TRUE(capture.Contains("test ores")) << text;
    }
}

}  // namespace
}  // namespace Stonvik::Core
