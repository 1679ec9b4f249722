/*
 * Exercises the journal's save file: Save writes ids and values as JSON, and Load puts the values
 * back into achievements that are already in the journal. Most tests write a file or save one,
 * load it, then look at three places: the entries in memory, the captured log and the files on
 * disk. Definitions have to be added before a load can apply anything. Damaged files must be set
 * aside with their bytes intact, and a failed save must leave the earlier file as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/game/achievements/JournalFixture.h"

namespace Stonvik::Achievements::Testing {
namespace {

using nlohmann::json;

// Calling AddThree again after Journal::Clear gives the same definitions back at 0, which is how a
// restart is imitated.
class JournalSaveTest : public JournalFixture {
  protected:
    // Three achievements: one on its way, one granted in play, one untouched.
    void AddThree() {
        Add(1, "Crushing Apprentice", 0, 100, 10);
        Add(2, "Furious Power", 0, 1, 20);
        Add(3, "Discovery", 0, 3, 30);
    }
};

TEST_F(JournalSaveTest, SaveWritesIdsAndValuesInListOrderWithIndentation) {
    // Id 5 is added before id 2, so list order can be told from sorting by id.
    Add(5, "Crushing Novice", 17, 100);
    Add(2, "Furious Power", 1, 1);
    Journal::Save();

    // The path is spelled out here instead of asking SaveFilePath, so a changed folder or file
    // name, which would orphan players' saves, fails the test.
    const std::string text = ReadFile(dataFolder / "SaveData" / "Achievements" / "achievement-save.json");
    const json expected = {
        {"achievementProgressList", {{{"id", 5}, {"value", 17}}, {{"id", 2}, {"value", 1}}}}};
    EXPECT_EQ(json::parse(text), expected);
    EXPECT_NE(text.find("\n    "), std::string::npos) << "written with line breaks and indentation";
    // Parsing forgets the order the keys had in the file, so this is checked on the raw text.
    EXPECT_LT(text.find("\"id\""), text.find("\"value\"")) << "id comes before value";
    EXPECT_TRUE(Journal::SaveExists());
}

TEST_F(JournalSaveTest, LoadAfterSaveRestoresValuesAndCompletionWithoutChangingTheScore) {
    AddThree();
    // 42 of 100 stays open, while 1 of 1 below is granted and earns the 20 points.
    Journal::SetValue("Crushing Apprentice", 42, true, true);
    Journal::SetValue("Furious Power", 1, true, true);
    ASSERT_EQ(Journal::GetAchievementScore(), 20);
    Journal::Save();

    // A fresh run: definitions' values, no score yet.
    Journal::Clear();
    AddThree();
    // Drops the notices from before the save, the real grant among them, so the count at the end
    // sees only what Load announced.
    notifications.clear();
    Journal::Load();

    EXPECT_EQ(Journal::achievementMaster[0].value, 42);
    EXPECT_FALSE(Journal::achievementMaster[0].completed);
    EXPECT_EQ(Journal::achievementMaster[1].value, 1);
    // The file holds no completed flag; Load has to work it out from the value 1 against the
    // target 1.
    EXPECT_TRUE(Journal::achievementMaster[1].completed);
    EXPECT_EQ(Journal::achievementMaster[2].value, 0);
    EXPECT_EQ(Journal::GetAchievementScore(), 0) << "loading grants nothing";
    EXPECT_EQ(std::count(notifications.begin(), notifications.end(), "grant:Furious Power"), 0);
}

TEST_F(JournalSaveTest, LoadMatchesByIdAndReadsNoMoreEntriesThanTheListHolds) {
    // Three saved entries meet a list of two. The unknown id 1 still uses up one of the two reads,
    // so id 2 is applied and id 3 is never reached.
    WriteFile(
        Journal::SaveFilePath(),
        R"({"achievementProgressList": [{"id": 1, "value": 7}, {"id": 2, "value": 8}, {"id": 3, "value": 9}]})");
    Achievement& second = Add(2, "Crushing Novice", 0, 100);
    Achievement& third = Add(3, "Advanced Crusher", 4, 100);
    Engine::Log::Capture capture;

    Journal::Load();

    EXPECT_EQ(second.value, 8) << "matched by id, not by position";
    EXPECT_EQ(third.value, 4) << "the third saved entry is beyond the list's length and not read";
    EXPECT_TRUE(capture.Contains("Stat 1 doesn't exist!"));
    EXPECT_TRUE(KeptDamagedSaves().empty()) << "an unknown id is not damage";
}

// The player loads the journal when it wakes, before the scene's journal has read the definitions.
TEST_F(JournalSaveTest, ALoadBeforeTheDefinitionsLeavesAPartlyDamagedSaveForTheRealLoad) {
    // One good entry and one whose id is text and whose value is absent.
    const std::string text = R"({"achievementProgressList": [{"id": 1, "value": 7}, {"id": "x"}]})";
    WriteFile(Journal::SaveFilePath(), text);

    // The journal is still empty here; setting the file aside now would lose the good entry before
    // its achievement exists.
    Journal::Load();

    EXPECT_TRUE(KeptDamagedSaves().empty());
    EXPECT_EQ(ReadFile(Journal::SaveFilePath()), text);

    Achievement& discovery = Add(1, "Discovery", 0, 10);
    Journal::Load();
    EXPECT_EQ(discovery.value, 7) << "the good entry still reaches its achievement";
    // The list holds one achievement and the bad entry is second in the file, so damage must be
    // noticed even past the entries that can be applied.
    EXPECT_EQ(KeptDamagedSaves().size(), 1u) << "the bad entry is kept aside by the real load";
}

// A repeated id used to leave the first value's completion with the last value, and a restart then
// read the achievement back as not completed.
TEST_F(JournalSaveTest, ARepeatedIdKeepsItsFirstEntryAndLogsTheRest) {
    WriteFile(
        Journal::SaveFilePath(),
        R"({"achievementProgressList": [{"id": 1, "value": 60}, {"id": 1, "value": 5}, {"id": 2, "value": 3}]})");
    Achievement& shift = Add(1, "Daily Work Shift", 0, 60);
    Achievement& other = Add(2, "Discovery", 0, 10);
    // Brings the list to three so that the third saved entry is read at all; Load reads no more
    // entries than the list holds.
    Add(3, "Furious Power", 0, 1);
    Engine::Log::Capture capture;
    Journal::Load();
    // 60 of 60 completes the achievement, and the later 5 for the same id must not replace it.
    EXPECT_EQ(shift.value, 60);
    EXPECT_TRUE(shift.completed);
    EXPECT_EQ(other.value, 3) << "entries after the repeated one still apply";
    // Entries are numbered from 0, so entry 1 is the second one in the file.
    EXPECT_EQ(capture.Count("entry 1 repeats id 1; the first entry is kept"), 1);

    Journal::Save();
    Journal::Clear();
    Achievement& again = Add(1, "Daily Work Shift", 0, 60);
    Add(2, "Discovery", 0, 10);
    Add(3, "Furious Power", 0, 1);
    Journal::Load();
    EXPECT_EQ(again.value, 60);
    EXPECT_TRUE(again.completed) << "still completed after a restart";
}

TEST_F(JournalSaveTest, MissingSaveChangesNothing) {
    Achievement& kept = Add(1, "Discovery", 2, 3);
    Journal::Load();
    EXPECT_EQ(kept.value, 2);
    // A load without a file must not create one either.
    EXPECT_FALSE(Journal::SaveExists());
}

TEST_F(JournalSaveTest, DeleteSaveRemovesTheFile) {
    Add(1, "Discovery", 2, 3);
    Journal::Save();
    ASSERT_TRUE(Journal::SaveExists());
    Journal::DeleteSave();
    EXPECT_FALSE(Journal::SaveExists());
    Journal::DeleteSave();  // nothing to delete is fine
}

TEST_F(JournalSaveTest, ResetAllStatsClearsAndSaves) {
    Add(1, "Discovery", 3, 3);
    Journal::ResetAllStats();
    EXPECT_EQ(Journal::achievementMaster[0].value, 0);
    EXPECT_FALSE(Journal::achievementMaster[0].completed);
    // Read back from disk, since a reset in memory alone would return the old progress at the next
    // load.
    EXPECT_EQ(json::parse(ReadFile(Journal::SaveFilePath()))["achievementProgressList"][0]["value"], 0);
}

struct DamagedCase {
    const char* name;
    std::string text;
};

// Each row is a text that spoils the save as a whole, so no entry of it may be applied.
class JournalDamagedSaveTest : public JournalSaveTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(JournalDamagedSaveTest, IsLoggedKeptAsideAndTheDefinitionsStand) {
    // A starting value of 2 shows the difference between definitions left alone and definitions
    // reset to 0.
    Achievement& kept = Add(1, "Discovery", 2, 3);
    WriteFile(Journal::SaveFilePath(), GetParam().text);
    Engine::Log::Capture capture;

    Journal::Load();

    EXPECT_EQ(kept.value, 2);
    EXPECT_TRUE(capture.Contains("achievement save")) << "the damage is logged";
    EXPECT_FALSE(Journal::SaveExists());
    const auto keptFiles = KeptDamagedSaves();
    ASSERT_EQ(keptFiles.size(), 1u);
    EXPECT_EQ(ReadFile(keptFiles[0]), GetParam().text) << "the damaged file is kept, byte for byte";

    // The game goes on: the next save is a clean file that loads.
    Journal::Save();
    // Zeroed in memory, so the 2 expected after the load can only come from the new file.
    kept.value = 0;
    Journal::Load();
    EXPECT_EQ(kept.value, 2);
}

// The first three texts are not valid JSON; the others parse but have the wrong shape. In the
// garbage row the escape ends at "g" because that is no hex digit; a letter from a to f there
// would become part of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalDamagedSaveTest,
    ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Garbage", "\x01\x02garbage"},
                      DamagedCase{"Truncated", R"({"achievementProgressList": [{"id": 1, "va)"},
                      DamagedCase{"TopLevelArray", R"([{"id": 1, "value": 3}])"},
                      DamagedCase{"ListNotAnArray", R"({"achievementProgressList": 5})"},
                      DamagedCase{"WrongKey", R"({"progress": []})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalSaveTest, PartlyDamagedSaveAppliesTheGoodEntriesAndKeepsTheFile) {
    Achievement& first = Add(1, "Crushing Apprentice", 0, 100);
    Achievement& second = Add(2, "Crushing Novice", 0, 100);
    // Entry 0 is good, entry 1 has text where a number belongs, and the value in entry 2 does not
    // fit a 32-bit int. The log names the position, not the id, so id 2 is reported as "entry 1".
    const std::string text =
        R"({"achievementProgressList": [{"id": 1, "value": 12}, {"id": 2, "value": "lots"}, {"id": 3, "value": 99999999999}]})";
    WriteFile(Journal::SaveFilePath(), text);
    Engine::Log::Capture capture;

    Journal::Load();

    EXPECT_EQ(first.value, 12);
    EXPECT_EQ(second.value, 0);
    EXPECT_TRUE(capture.Contains("entry 1"));
    EXPECT_TRUE(capture.Contains("entry 2"));
    const auto keptFiles = KeptDamagedSaves();
    ASSERT_EQ(keptFiles.size(), 1u);
    EXPECT_EQ(ReadFile(keptFiles[0]), text);
}

TEST_F(JournalSaveTest, FailedWriteIsLoggedAndLeavesTheOldFile) {
    Achievement& progress = Add(1, "Discovery", 1, 3);
    Journal::Save();
    const std::string before = ReadFile(Journal::SaveFilePath());
    // A folder where the temporary file must go makes every write fail.
    std::filesystem::create_directories(Journal::SaveFilePath().string() + ".tmp");
    // Now differs from the saved 1, so a write that got through after all would change the file's
    // text.
    progress.value = 2;
    Engine::Log::Capture capture;

    Journal::Save();

    EXPECT_TRUE(capture.Contains("Could not save achievements"));
    EXPECT_EQ(ReadFile(Journal::SaveFilePath()), before);
    EXPECT_EQ(progress.value, 2) << "the journal in memory is unchanged";
}

TEST_F(JournalSaveTest, SaveWithNoPlaceForTheFolderIsLogged) {
    Add(1, "Discovery", 1, 3);
    // A plain file has taken the folder's name, so no directories can be made beneath it. The save
    // has to log this and return; an exception leaving it would fail the test.
    WriteFile(dataFolder / "SaveData", "a file where the folder should be");
    Engine::Log::Capture capture;
    Journal::Save();
    EXPECT_TRUE(capture.Contains("Could not save achievements"));
    EXPECT_FALSE(Journal::SaveExists());
}

}  // namespace
}  // namespace Stonvik::Achievements::Testing
