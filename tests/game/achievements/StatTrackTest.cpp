/*
 * Starts a StatTrack component in a running scene and checks that it fills the journal from the
 * definition files and then applies the saved progress. The asset path decides which definitions
 * are found, so tests change it before the start to reach the demo list or no list at all. The
 * remaining tests hand JSON text straight to AchievementCollection::Parse and check defaults,
 * skipped entries and refused documents, without a scene.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/achievements/AchievementCollection.h"
#include "game/achievements/StatTrack.h"
#include "tests/game/achievements/JournalFixture.h"

namespace Stonvik::Achievements::Testing {
namespace {

// Titles the game's code reports progress to; every one must be defined.
const std::vector<std::string> kRequiredTitles{
    "Crushing Apprentice", "Crushing Novice",     "Advanced Crusher",
    "Crushing Master",     "Short-term Crushing", "Long running Crushing Task",
    "Daily Work Shift",    "Crushing Marathon",   "Furious Power",
    "Hydraulic Behemoth",  "The Collector",       "All-Master",
    "Ultra Fast cutters",  "Like the Jaws",       "Discovery",
    "Always in the move"};

// Points the asset path at the test assets for each test. The path outlives a single test, so
// TearDown resets it, which also undoes a path set inside a test body.
class StatTrackTest : public JournalFixture {
  protected:
    void SetUp() override {
        JournalFixture::SetUp();
        Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the asset path first, the base fixture last.
        Engine::Paths::ResetAssetPath();
        JournalFixture::TearDown();
    }

    // Puts a StatTrack in the running scene and lets the scene start it.
    void StartStatTrack() {
        // Each call adds a new object with its own StatTrack, so calling this twice in a test
        // gives a genuine second start.
        Engine::ActiveScene().CreateObject("Journal")->AddComponent<StatTrack>();
        runtime.Tick();
    }

    // As a member it is built before SetUp runs and destroyed after TearDown.
    Engine::Runtime runtime;
};

TEST_F(StatTrackTest, StartBuildsTheShippedListWithEveryTitleTheGameReports) {
    Engine::Log::Capture capture;
    StartStatTrack();

    // Sets drop duplicates: fewer ids than achievements means that an id was repeated. For titles
    // the count can only be 0 or 1, so it shows that a title is there, not that it is unique.
    std::set<int> ids;
    std::set<std::string> titles;
    for (const auto& achievement : Journal::achievementMaster) {
        ids.insert(achievement.id);
        titles.insert(achievement.title);
        // A target of 0 would already be met by an achievement without progress.
        EXPECT_GT(achievement.neededValue, 0) << achievement.title;
        EXPECT_GT(achievement.points, 0) << achievement.title;
        EXPECT_FALSE(achievement.completed) << achievement.title;
        EXPECT_FALSE(achievement.description.empty()) << achievement.title;
    }
    for (const auto& title : kRequiredTitles) {
        EXPECT_EQ(titles.count(title), 1u) << "missing: " << title;
    }
    EXPECT_EQ(ids.size(), Journal::achievementMaster.size()) << "ids are unique";
    // Definitions that are refused are logged with this word, so a mistake in the shipped file
    // shows up here.
    EXPECT_FALSE(capture.Contains("skipped"));
}

TEST_F(StatTrackTest, StartAppliesTheSavedProgress) {
    // Written before the start, because the start is what loads it. The check below also relies on
    // the first shipped definition having id 1.
    WriteFile(Journal::SaveFilePath(), R"({"achievementProgressList": [{"id": 1, "value": 512}]})");
    StartStatTrack();
    // Stops the test here if no definitions were found, as indexing an empty list is undefined.
    ASSERT_FALSE(Journal::achievementMaster.empty());
    EXPECT_EQ(Journal::achievementMaster[0].value, 512);
}

TEST_F(StatTrackTest, ASecondStartNeitherDuplicatesTheListNorRollsProgressBack) {
    StartStatTrack();
    const std::size_t count = Journal::achievementMaster.size();
    Journal::Save();
    // Comes after the save on purpose: the file says 0 for Discovery and memory says 1, so a
    // second start that loaded again would bring back 0.
    Journal::Increment("Discovery", 1);

    StartStatTrack();

    EXPECT_EQ(Journal::achievementMaster.size(), count);
    EXPECT_EQ(Journal::GetAchievementValue("Discovery"), 1.0f);
}

TEST_F(StatTrackTest, FallsBackToTheDemoDefinitions) {
    const auto assets = dataFolder / "assets";
    // This asset folder holds nothing but the demo file, so the usual definitions cannot be found
    // in it.
    WriteFile(assets / "JSON" / "Demo-Achievements.json",
              R"({"AchievementList": [{"id": 4, "title": "Demo Crusher", "neededValue": 3}]})");
    Engine::Paths::SetAssetPath(assets);
    StartStatTrack();
    ASSERT_EQ(Journal::achievementMaster.size(), 1u);
    EXPECT_EQ(Journal::achievementMaster[0].title, "Demo Crusher");
}

TEST_F(StatTrackTest, NoDefinitionsAtAllLeavesAnEmptyJournalThatStillAnswers) {
    Engine::Paths::SetAssetPath(dataFolder / "no-assets");
    Engine::Log::Capture capture;
    StartStatTrack();
    EXPECT_TRUE(Journal::achievementMaster.empty());
    EXPECT_TRUE(capture.Contains("No achievement definitions found"));
    // Even after a start without definitions, a progress report must end in a logged warning and
    // not in a crash.
    Journal::Increment("Discovery", 1);
    EXPECT_TRUE(capture.Contains("Stat \"Discovery\" doesn't exist!"));
}

TEST(AchievementDefinitionsTest, MissingFieldsTakeTheFreshEntryValues) {
    // Only id and title are given; the target 25 and the 10 points must come from the defaults,
    // not from zeroed fields.
    const auto parsed =
        AchievementCollection::Parse(R"({"AchievementList": [{"id": 3, "title": "Plain"}]})", "test");
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->AchievementList.size(), 1u);
    const Achievement& plain = parsed->AchievementList[0];
    EXPECT_EQ(plain.value, 0);
    EXPECT_EQ(plain.neededValue, 25);
    EXPECT_EQ(plain.points, 10);
    EXPECT_FALSE(plain.secret);
    EXPECT_FALSE(plain.completed);
}

struct MalformedDefinitionCase {
    const char* name;
    // Raw JSON pasted into the list as it stands, so a text value has to bring its own quotes.
    const char* entry;
    const char* expectedReason;
};

class MalformedDefinitionTest : public ::testing::TestWithParam<MalformedDefinitionCase> {};

TEST_P(MalformedDefinitionTest, IsSkippedWithALogLine) {
    // The bad entry sits between two good ones, which shows that parsing carries on after it. It
    // is second in the list, hence "definition 1" in the log when counting from 0.
    const std::string text = std::string(R"({"AchievementList": [{"id": 1, "title": "First"}, )") +
                             GetParam().entry + R"(, {"id": 2, "title": "Second"}]})";
    Engine::Log::Capture capture;
    const auto parsed = AchievementCollection::Parse(text, "test definitions");
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->AchievementList.size(), 2u);
    EXPECT_EQ(parsed->AchievementList[0].title, "First");
    EXPECT_EQ(parsed->AchievementList[1].title, "Second");
    EXPECT_TRUE(capture.Contains("Achievement definition 1 of test definitions skipped: "));
    EXPECT_TRUE(capture.Contains(GetParam().expectedReason));
}

// Each row breaks one rule only. 3000000000 is above 2147483647, the largest 32-bit int, and the
// repeated id and title both clash with the entry "First" that precedes them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedDefinitionTest,
    ::testing::Values(
        MalformedDefinitionCase{"NotAnObject", R"("text")", "it is not an object"},
        MalformedDefinitionCase{"NoId", R"({"title": "Lost"})", "it has no \"id\""},
        MalformedDefinitionCase{"NoTitle", R"({"id": 5})", "it has no \"title\""},
        MalformedDefinitionCase{"FractionalId", R"({"id": 5.5, "title": "Odd"})",
                                "\"id\" is not a whole number"},
        MalformedDefinitionCase{"HugeTarget", R"({"id": 5, "title": "Odd", "neededValue": 3000000000})",
                                "\"neededValue\" is out of range"},
        MalformedDefinitionCase{"SecretAsText", R"({"id": 5, "title": "Odd", "secret": "yes"})",
                                "\"secret\" is not true or false"},
        MalformedDefinitionCase{"RepeatedId", R"({"id": 1, "title": "Other"})", "its id 1 is already used"},
        MalformedDefinitionCase{"RepeatedTitle", R"({"id": 9, "title": "First"})",
                                "its title \"First\" is already used"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AchievementDefinitionsTest, TextThatIsNoDefinitionsDocumentGivesNothing) {
    // The first two texts are not valid JSON and the last two have the wrong shape. All must give
    // an empty optional, which a caller can tell from a valid list without entries.
    for (const char* text : {"", "{", "[]", R"({"AchievementList": {}})"}) {
        // Created anew for each text, so a line logged for an earlier one cannot satisfy the
        // check.
        Engine::Log::Capture capture;
        EXPECT_FALSE(AchievementCollection::Parse(text, "test definitions").has_value()) << text;
        EXPECT_TRUE(capture.Contains("test definitions")) << text;
    }
}

}  // namespace
}  // namespace Stonvik::Achievements::Testing
