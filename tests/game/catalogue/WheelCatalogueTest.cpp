/*
 * Reads wheel lists from the shipped document and from small inline ones, and checks which wheels
 * come out and what is logged about the rest. A wheel names its ore by text, so each read is
 * handed an ore catalogue that was loaded or parsed before it. The shipped tests depend on the
 * global asset path, while the inline ones call Parse directly and need no files. A log capture
 * sees only what is written while it is alive, so it is opened ahead of the read it watches.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/catalogue/WheelCatalogue.h"

namespace Stonvik::Core {
namespace {

using Enums::WheelCondition;

class ShippedWheelsTest : public ::testing::Test {
  protected:
    // The asset path is shared by the whole process. TearDown puts it back, which also undoes the
    // second change that MissingDocumentLeavesTheDefaultLook makes for itself.
    void SetUp() override { Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS); }
    void TearDown() override { Engine::Paths::ResetAssetPath(); }
};

TEST_F(ShippedWheelsTest, LoadWithEveryOreResolvedAndEveryConditionPresent) {
    // Opened before both loads, so a skipped ore fails the test just as a skipped wheel does.
    Engine::Log::Capture capture;
    const OreCatalogue ores = OreCatalogue::LoadShipped();
    const WheelCatalogue wheels = WheelCatalogue::LoadShipped(ores);
    EXPECT_FALSE(capture.Contains("skipped"));

    ASSERT_FALSE(wheels.AvailableWheels().empty());
    EXPECT_EQ(wheels.DefaultWheel(), wheels.AvailableWheels().front());
    EXPECT_EQ(wheels.DefaultWheel()->requiredOre, ores.Ores().front())
        << "a first game's wheel is available at once";

    // A set folds repeats together: several wheels may share one condition, but a missing or an
    // additional condition makes the comparison below fail.
    std::set<WheelCondition> conditions;
    for (const auto& wheel : wheels.AvailableWheels()) {
        if (wheel->specialCondition) {
            conditions.insert(wheel->conditionType);
        } else {
            // An assertion rather than an expectation, because the next line dereferences the ore.
            ASSERT_NE(wheel->requiredOre, nullptr) << wheel->name;
            EXPECT_GE(ores.Rank(wheel->requiredOre->name), 0) << wheel->name << " needs a regular ore";
        }
    }
    EXPECT_EQ(conditions,
              (std::set<WheelCondition>{WheelCondition::BrastowLink, WheelCondition::MarrowindLink,
                                        WheelCondition::FacebookLink}));
    EXPECT_GE(wheels.PremiumWheels().size(), 2u);
    EXPECT_EQ(wheels.EventWheels().size(), 2u) << "the event awards two wheels";
}

TEST_F(ShippedWheelsTest, MissingDocumentLeavesTheDefaultLook) {
    const OreCatalogue ores = OreCatalogue::LoadShipped();
    // The ores are loaded while the path is still good. Switching the path first would take the
    // ore document away too, and the test is about the wheel document alone.
    Engine::Paths::SetAssetPath(std::filesystem::temp_directory_path() / "gravelmoor-no-such-assets");
    Engine::Log::Capture capture;
    const WheelCatalogue wheels = WheelCatalogue::LoadShipped(ores);
    ASSERT_EQ(wheels.AvailableWheels().size(), 1u);
    const WheelObject& plain = *wheels.AvailableWheels()[0];
    EXPECT_TRUE(plain.wheelShield.empty() && plain.arm.empty() && plain.fireAdd.empty() &&
                plain.tooth.empty());
    EXPECT_EQ(plain.requiredOre, ores.Ores().front());
    EXPECT_TRUE(capture.Contains("No usable wheel in JSON/Wheels"));
}

// Two regular ores and one event ore. Pumpkin appears only under EventOres, so resolving it shows
// that wheels can ask for event ores too. No ore here is called Tin, which the UnknownOre case
// relies on.
OreCatalogue TwoOres() {
    return OreCatalogue::Parse(R"({"AllAvailableOres": [
        {"name": "Stone", "oreValue": 1, "requiredTons": 0, "weight": 1},
        {"name": "Wood", "oreValue": 2, "requiredTons": 2, "weight": 1}],
        "EventOres": [{"name": "Pumpkin", "oreValue": 50, "requiredTons": 0, "weight": 2}]})",
                               "test ores");
}

TEST(WheelDocumentTest, ReadsOrdinaryConditionPremiumAndEventWheels) {
    const OreCatalogue ores = TwoOres();
    const WheelCatalogue wheels = WheelCatalogue::Parse(R"({
        "AllAvailableWheels": [
            {"name": "Timber", "icon": "Wheels/TimberIcon", "wheelShield": "S", "arm": "A", "fireAdd": "F",
             "tooth": "T", "requiredOre": "Wood"},
            {"name": "Social", "specialCondition": true, "conditionType": "FacebookLink"}],
        "AllPremiumWheels": [{"name": "Royal"}],
        "AllEventWheels": [{"name": "Bat", "requiredOre": "Pumpkin"}]})",
                                                        "test wheels", ores);
    ASSERT_EQ(wheels.AvailableWheels().size(), 2u);
    const WheelObject& timber = *wheels.AvailableWheels()[0];
    EXPECT_EQ(timber.requiredOre, ores.Find("Wood"));
    EXPECT_EQ(timber.icon, "Wheels/TimberIcon");
    // Each part has its own letter, so S, A, F and T join to "SAFT" only when every field was read
    // into its own place; swapping arm and tooth would give "STFA".
    EXPECT_EQ(timber.wheelShield + timber.arm + timber.fireAdd + timber.tooth, "SAFT");
    EXPECT_FALSE(timber.specialCondition);
    const WheelObject& social = *wheels.AvailableWheels()[1];
    EXPECT_TRUE(social.specialCondition);
    EXPECT_EQ(social.conditionType, WheelCondition::FacebookLink);
    // A wheel with a condition may leave out its ore, and the pointer then stays null. Code that
    // reads requiredOre has to allow for that.
    EXPECT_EQ(social.requiredOre, nullptr);
    ASSERT_EQ(wheels.PremiumWheels().size(), 1u);
    EXPECT_EQ(wheels.PremiumWheels()[0]->requiredOre, nullptr) << "premium wheels need no ore";
    ASSERT_EQ(wheels.EventWheels().size(), 1u);
    EXPECT_EQ(wheels.EventWheels()[0]->requiredOre, ores.Find("Pumpkin"));
}

// The name becomes the test's suffix, list is the JSON key that receives the bad entry, entry is
// raw JSON, and expectedReason is a fragment of the log line.
struct MalformedWheelCase {
    const char* name;
    const char* list;
    const char* entry;
    const char* expectedReason;
};

class MalformedWheelTest : public ::testing::TestWithParam<MalformedWheelCase> {};

TEST_P(MalformedWheelTest, IsSkippedWithALogLine) {
    const auto& c = GetParam();
    // For NoName this gives a good Classic in AllAvailableWheels, then AllPremiumWheels holding
    // {"icon": "x"} followed by Last. The bad entry is therefore always number 0 of its list, and
    // Last proves that reading goes on after it. Classic also supplies the name that
    // NameUsedInAnotherList repeats.
    const std::string document =
        std::string(R"({"AllAvailableWheels": [{"name": "Classic", "requiredOre": "Stone"}],")") + c.list +
        R"(": [)" + c.entry + R"(, {"name": "Last", "requiredOre": "Stone"}]})";
    Engine::Log::Capture capture;

    const WheelCatalogue wheels = WheelCatalogue::Parse(document, "test wheels", TwoOres());

    // Exactly one: neither Classic, Last nor an ore may be skipped along with the bad entry.
    EXPECT_EQ(capture.Count("skipped"), 1);
    EXPECT_TRUE(capture.Contains(std::string("Wheel 0 of \"") + c.list + "\" in test wheels skipped"));
    EXPECT_TRUE(capture.Contains(c.expectedReason));
    EXPECT_EQ(wheels.AvailableWheels().front()->name, "Classic");
    // Any list other than the premium one is taken to be the event list, so a case for a third
    // list needs a branch here.
    const auto& list =
        std::string(c.list) == "AllPremiumWheels" ? wheels.PremiumWheels() : wheels.EventWheels();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->name, "Last");
}

// GoogleTest builds test names from the lambda's result, so each case name must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWheelTest,
    ::testing::Values(
        MalformedWheelCase{"NoName", "AllPremiumWheels", R"({"icon": "x"})", "\"name\" is missing"},
        MalformedWheelCase{"UnknownOre", "AllEventWheels", R"({"name": "Odd", "requiredOre": "Tin"})",
                           "its required ore \"Tin\" is not an ore of the game"},
        MalformedWheelCase{"ConditionNone", "AllPremiumWheels",
                           R"({"name": "Odd", "specialCondition": true, "conditionType": "None"})",
                           "its condition \"None\" is not a wheel condition"},
        MalformedWheelCase{"ConditionMissing", "AllPremiumWheels",
                           R"({"name": "Odd", "specialCondition": true})", "\"conditionType\" is missing"},
        MalformedWheelCase{"FlagNotBool", "AllEventWheels", R"({"name": "Odd", "specialCondition": 1})",
                           "\"specialCondition\" is not true or false"},
        MalformedWheelCase{"NameUsedInAnotherList", "AllEventWheels", R"({"name": "Classic"})",
                           "the name \"Classic\" is already used"}),
    [](const auto& info) { return std::string(info.param.name); });

// Loose has neither an ore nor a condition. The same gap is accepted for a premium wheel, such as
// Royal above, but not in the ordinary list.
TEST(WheelDocumentTest, RegularOrdinaryWheelMustNameItsOre) {
    Engine::Log::Capture capture;
    const WheelCatalogue wheels = WheelCatalogue::Parse(
        R"({"AllAvailableWheels": [{"name": "Loose"}, {"name": "Classic", "requiredOre": "Stone"}]})",
        "test wheels", TwoOres());
    ASSERT_EQ(wheels.AvailableWheels().size(), 1u);
    EXPECT_EQ(wheels.AvailableWheels()[0]->name, "Classic");
    EXPECT_TRUE(capture.Contains("it needs a \"requiredOre\""));
}

TEST(WheelConditionTest, NamesAreTheStoreKeysBothWays) {
    const std::vector<std::pair<WheelCondition, std::string>> cases{
        {WheelCondition::None, "None"},
        {WheelCondition::BrastowLink, "BrastowLink"},
        {WheelCondition::MarrowindLink, "MarrowindLink"},
        {WheelCondition::FacebookLink, "FacebookLink"}};
    for (const auto& [condition, name] : cases) {
        EXPECT_EQ(Enums::WheelConditionName(condition), name);
        EXPECT_EQ(Enums::WheelConditionFromName(name), condition);
    }
    // The loop above would still pass if the enum were renumbered, so the numbers are pinned
    // separately.
    EXPECT_EQ(static_cast<int>(WheelCondition::BrastowLink), 9001);
    EXPECT_EQ(static_cast<int>(WheelCondition::FacebookLink), 9003);
    // The lookup is case-sensitive, and an unknown name gives an empty optional rather than None.
    EXPECT_FALSE(Enums::WheelConditionFromName("facebooklink").has_value());
}

}  // namespace
}  // namespace Stonvik::Core
