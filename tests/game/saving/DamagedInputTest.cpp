/*
 * Damages the game's saved files in many ways and checks that the next start still works, says
 * what was wrong and loses nothing. The game's record lives in a SQLite key-value store, the
 * achievements in a JSON file, and both have backup copies in separate files. Tests usually play
 * and quit to create good saves, overwrite one of them between two runs, then start the game under
 * a log capture and look at the loaded values, the log lines and the originals that were set
 * aside. The damage has to be done before StartGame, which is where the saves are read.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/achievements/Journal.h"
#include "game/core/Player.h"
#include "game/core/saving/BackupRing.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {
namespace {

using Achievements::Journal;
using Core::Player;
using Core::Saving::PlayerDataLogic;
using Engine::BigInteger;
using Engine::KeyValueStore;

// Reads in binary mode so that kept originals compare byte for byte. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces the whole file, creating its folder when needed. The stream is a temporary, so the text
// is flushed and the file closed before the function returns.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Files in `folder` whose names start with `prefix`, SQLite's companion files left out.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing; it simply yields
    // no files. The order of the result is whatever the file system gives, so callers that compare
    // contents sort them.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry->path());
        }
    }
    return found;
}

class DamagedInputTest : public GameFixture {
  protected:
    // A game with progress in the record, the achievement file and the backups, then a clean exit.
    Player& PlayAndQuit(int64_t money, int crushingMaster) {
        Player& player = StartGame();
        player.playerMoney = BigInteger(money);
        player.crushedAmount = 2753000.0;
        Journal::SetValue("Crushing Master", crushingMaster, false, false);
        // The quit writes the saves while the player still exists. Ending and beginning a run
        // afterwards leaves a fresh runtime with no game started, the moment at which a test can
        // damage the files.
        Runtime().SendApplicationQuit();
        EndRun();
        BeginRun();
        return player;
    }

    static int CrushingMaster() { return Journal::GetAchievement("Crushing Master")->value; }
    std::filesystem::path Store() const { return Engine::Paths::PersistentDataPath() / "prefs.sqlite"; }
};

// One kind of damage, applied to a fresh game's files; `variant` makes a second damaged input differ.
struct DamageCase {
    const char* label;
    std::function<void(const std::filesystem::path& store, int variant)> damage;
    // The one log line that names the input.
    std::string line;
    // The kept originals, read back as text.
    std::function<std::vector<std::string>()> kept;
    // The text that must be found among the kept ones. An empty string or "0" means the content is
    // not compared and only the number of kept items counts.
    std::function<std::string(int variant)> original;
};

// A record that the store does not hand back as text is represented by its size in bytes. The five
// megabyte record therefore appears as "5242880", which is enough to recognise it without loading
// it.
std::vector<std::string> KeptRecords() {
    std::vector<std::string> texts;
    for (const auto& key : KeyValueStore::KeysStartingWith(PlayerDataLogic::DamagedRecordPrefix)) {
        const auto stored = KeyValueStore::GetStoredText(key);
        texts.push_back(stored.status == KeyValueStore::StoredText::Status::Text
                            ? stored.text
                            : std::to_string(stored.bytes));
    }
    return texts;
}

std::vector<std::string> KeptFiles(const std::string& prefix, bool inJournalFolder) {
    const auto folder = inJournalFolder ? Journal::SaveFolder() : Engine::Paths::PersistentDataPath();
    std::vector<std::string> texts;
    for (const auto& file : FilesStartingWith(folder, prefix)) {
        texts.push_back(ReadFile(file));
    }
    // Directory order is unspecified, so sorting makes the result the same on every file system.
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The closing brace is left out on purpose: the text starts like a real record but breaks off, as
// after an interrupted write. The number makes each variant a different text, so two kept
// originals can be told apart.
std::string BadJson(int variant) {
    return "{\"playerMoney\": \"5000\", \"level\": " + std::to_string(variant);
}

// 5 * 1024 * 1024 is 5242880 characters, the size that the expected log line names. Variant 1 is
// all 'b', variant 2 all 'c'.
std::string HugeText(int variant) {
    return std::string(5 * 1024 * 1024, static_cast<char>('a' + variant));
}

std::string GarbageStore(int variant) {
    return std::string(5000, 'G') + " no database " + std::to_string(variant);
}

// Each entry pairs a way of damaging a file with the log text it must cause and the place where
// the original is kept. Damage to the record is kept inside the store under its own keys; damage
// to a whole file is kept as a renamed file beside it.
std::vector<DamageCase> DamageCases() {
    return {
        {"record that is not JSON",
         [](const auto&, int variant) { KeyValueStore::SetString("GravelmoorSave", BadJson(variant)); },
         "The saved game could not be read (", [] { return KeptRecords(); }, BadJson},
        {"record that is no object",
         [](const auto&, int variant) {
             KeyValueStore::SetString("GravelmoorSave", "[" + std::to_string(variant) + "]");
         },
         "The saved game could not be read (it holds no record)", [] { return KeptRecords(); },
         [](int variant) { return "[" + std::to_string(variant) + "]"; }},
        {"record stored as a number",
         [](const auto&, int variant) { KeyValueStore::SetInt("GravelmoorSave", 40 + variant); },
         "The saved game could not be read (it is stored as a number, not a text)",
         [] { return KeptRecords(); }, [](int) { return std::string("0"); }},
        {"record of five megabytes",
         [](const auto&, int variant) { KeyValueStore::SetString("GravelmoorSave", HugeText(variant)); },
         "The saved game could not be read (it is 5242880 bytes long", [] { return KeptRecords(); },
         [](int) { return std::string("5242880"); }},
        {"achievement file that is not JSON",
         [](const auto&, int variant) { WriteFile(Journal::SaveFilePath(), BadJson(variant)); },
         "could not be read (it is no achievement save); ",
         [] { return KeptFiles("achievement-save.json.corrupt-", true); }, BadJson},
        {"achievement file of nine megabytes",
         [](const auto&, int variant) {
             // Nine megabytes are 9437184 bytes, above the 8388608 byte limit quoted in the
             // expected line. The file is still kept whole, so the comparison is with the full
             // text.
             WriteFile(Journal::SaveFilePath(),
                       std::string(9 * 1024 * 1024, static_cast<char>('a' + variant)));
         },
         "could not be read (it is larger than 8388608 bytes)",
         [] { return KeptFiles("achievement-save.json.corrupt-", true); },
         [](int variant) { return std::string(9 * 1024 * 1024, static_cast<char>('a' + variant)); }},
        {"store file of garbage",
         [](const std::filesystem::path& store, int variant) {
             // Closed first so that no open connection keeps working on the file that is being
             // replaced.
             KeyValueStore::Close();
             WriteFile(store, GarbageStore(variant));
         },
         "is damaged or not the game's store", [] { return KeptFiles("prefs.sqlite.corrupt-", false); },
         GarbageStore},
        {"store that is another database",
         [](const std::filesystem::path& store, int variant) {
             KeyValueStore::Close();
             // Without the removal sqlite3_open would open the existing store, and the statements
             // would run inside it instead of building a different database.
             std::filesystem::remove(store);
             sqlite3* db = nullptr;
             sqlite3_open(store.c_str(), &db);
             // A valid database whose "prefs" is a view over an empty table, with the columns key,
             // kind and value. It can be queried like a store but not written like one, since
             // SQLite refuses plain inserts into a view. The file's bytes are not compared
             // afterwards, only the number of kept files.
             const std::string sql = "CREATE TABLE t (x); CREATE VIEW prefs AS SELECT " +
                                     std::to_string(variant) + " AS key, 3 AS kind, x AS value FROM t";
             sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "is damaged or not the game's store", [] { return KeptFiles("prefs.sqlite.corrupt-", false); },
         [](int) { return std::string(); }},
    };
}

TEST_F(DamagedInputTest, EachDamagedInputStartsTheGameWithOneLineNamingItAndKeepsEveryOriginal) {
    int caseNumber = 0;
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.label);
        EndRun();
        // Every case gets a folder of its own, so the kept originals are counted from zero. The
        // path changes between EndRun and BeginRun, so that the new run begins in the new folder.
        Engine::Paths::SetPersistentDataPath(DataFolder() / ("case" + std::to_string(++caseNumber)));
        BeginRun();
        // Damaging twice shows that the second original is stored beside the first and does not
        // replace it: one item is expected after the first round, two after the second.
        for (int variant = 1; variant <= 2; ++variant) {
            SCOPED_TRACE("damaged input #" + std::to_string(variant));
            c.damage(Store(), variant);
            // Capturing begins after the damage is done, so the count covers only what the start
            // and the first second of play log.
            Engine::Log::Capture log;
            Player& player = StartGame();
            Runtime().RunFor(1.0f);
            EXPECT_EQ(Player::Instance, &player) << "the game runs";
            EXPECT_EQ(log.Count(c.line), 1);
            const std::vector<std::string> kept = c.kept();
            ASSERT_EQ(kept.size(), static_cast<std::size_t>(variant)) << "every damaged original is kept";
            const std::string original = c.original(variant);
            if (!original.empty() && original != "0") {
                EXPECT_NE(std::find(kept.begin(), kept.end(), original), kept.end());
            }
            // The game saves again over the damage, and the next start is a clean one.
            Runtime().SendApplicationQuit();
            EndRun();
            BeginRun();
            // A second start without new damage proves that the quit really wrote usable saves;
            // without it, a game that complains at every start would pass.
            Engine::Log::Capture clean;
            StartGame();
            EXPECT_FALSE(clean.Contains("could not be read")) << "the save after the damage loads";
            EXPECT_FALSE(clean.Contains("is damaged"));
            EndRun();
            BeginRun();
        }
    }
}

TEST_F(DamagedInputTest, KeptDamagedRecordsAreBoundedInCount) {
    // LoadPlayer is called directly, since setting a damaged record aside needs no running game.
    // The variants run from 0 to the maximum plus 2, three more than may be kept, so variant 0
    // must be gone and the last one present.
    for (int damaged = 0; damaged < PlayerDataLogic::MaxDamagedRecords + 3; ++damaged) {
        KeyValueStore::SetString("GravelmoorSave", BadJson(damaged));
        PlayerDataLogic::LoadPlayer();
    }
    const auto kept = KeyValueStore::KeysStartingWith(PlayerDataLogic::DamagedRecordPrefix);
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(PlayerDataLogic::MaxDamagedRecords));
    // The newest ones stay.
    const auto texts = KeptRecords();
    EXPECT_NE(std::find(texts.begin(), texts.end(), BadJson(PlayerDataLogic::MaxDamagedRecords + 2)),
              texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), BadJson(0)), texts.end());
}

TEST_F(DamagedInputTest, ADamagedRecordResumesFromTheNewestGoodBackup) {
    // Three sessions leave three backups, with 300 in the newest. Finding 300 afterwards shows
    // that the newest was taken and not just any good one.
    for (int64_t money : {100, 200, 300}) {
        PlayAndQuit(money, 10);
    }
    KeyValueStore::SetString("GravelmoorSave", BadJson(1));
    Engine::Log::Capture log;
    Player& player = StartGame();
    EXPECT_EQ(player.playerMoney, BigInteger(300));
    EXPECT_EQ(player.crushedAmount, 2753000.0);
    EXPECT_EQ(log.Count("The saved game could not be read ("), 1);
    EXPECT_EQ(log.Count("resuming from the newest good backup"), 1);
    // Resuming from a backup does not discard the damaged text; it is still kept.
    EXPECT_EQ(KeptRecords(), std::vector<std::string>{BadJson(1)});
}

TEST_F(DamagedInputTest, ABackupThatCannotBeReadIsPassedOverForTheNextNewest) {
    for (int64_t money : {100, 200, 300}) {
        PlayAndQuit(money, 10);
    }
    const auto copies = PlayerDataLogic::Backups().NewestFirst();
    ASSERT_EQ(copies.size(), 3u);
    // The newest backup, the one with 300, is broken as well as the record itself, so loading has
    // to go two steps down and arrives at 200.
    WriteFile(copies[0], "{ torn");
    KeyValueStore::SetInt("GravelmoorSave", 1);
    Player& player = StartGame();
    EXPECT_EQ(player.playerMoney, BigInteger(200));
}

TEST_F(DamagedInputTest, ALostStoreResumesFromTheBackups) {
    PlayAndQuit(4321, 10);
    // The whole store is lost here, not just the record in it. The log therefore speaks of a
    // missing record instead of an unreadable one, and the money comes from the backups, which are
    // files outside the store.
    KeyValueStore::Close();
    WriteFile(Store(), GarbageStore(1));
    Engine::Log::Capture log;
    Player& player = StartGame();
    EXPECT_EQ(player.playerMoney, BigInteger(4321));
    EXPECT_TRUE(log.Contains("there is no saved game in the store"));
}

TEST_F(DamagedInputTest, SavesKeepTheLastFiveGoodRecordsNewestFirst) {
    Player& player = StartGame();
    for (int save = 1; save <= 7; ++save) {
        player.playerMoney = BigInteger(save);
        PlayerDataLogic::SavePlayer();
    }
    const auto copies = PlayerDataLogic::Backups().NewestFirst();
    ASSERT_EQ(copies.size(), 5u);
    // After seven saves the records 7, 6, 5, 4 and 3 remain: index 0 must hold 7 and index 4 must
    // hold 3. Saves 1 and 2 have been dropped.
    for (std::size_t i = 0; i < copies.size(); ++i) {
        const auto record = Core::Saving::PlayerSaveData::FromJsonText(ReadFile(copies[i]));
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->playerMoney, std::to_string(7 - i));
    }
    // The same saves leave copies of the achievement file too, held to the same limit of five.
    EXPECT_EQ(FilesStartingWith(Journal::BackupFolder(), "achievement-save.json.").size(), 5u);
}

TEST_F(DamagedInputTest, ADamagedAchievementFileResumesFromItsNewestGoodBackup) {
    PlayAndQuit(100, 1111);
    PlayAndQuit(100, 2222);
    // The text breaks off inside the list. Two sessions with different values came before, so 2222
    // can only come from the newer backup and 1111 would mean the older one.
    WriteFile(Journal::SaveFilePath(), "{\"achievementProgressList\": [");
    Engine::Log::Capture log;
    StartGame();
    EXPECT_EQ(CrushingMaster(), 2222);
    EXPECT_EQ(log.Count("could not be read (it is no achievement save); resumed from the newest good backup"),
              1);
    EXPECT_EQ(KeptFiles("achievement-save.json.corrupt-", true).size(), 1u);
}

// A damaged record with no backup starts a new game; its small tonnage must not replace the player's
// achievement progress on disk (the tonnage achievements once fell from 2753 to 276 this way).
TEST_F(DamagedInputTest, AGameThatDidNotLoadNeverLowersTheSavedAchievements) {
    PlayAndQuit(100, 2753);
    // Both sets of backups are removed, or the game would resume from one of them and never become
    // the blank game this test is about.
    PlayerDataLogic::Backups().DeleteAll();
    std::filesystem::remove_all(Journal::BackupFolder());
    KeyValueStore::SetString("GravelmoorSave", BadJson(1));

    Player& fresh = StartGame();
    ASSERT_EQ(fresh.playerMoney, BigInteger(0));
    EXPECT_EQ(CrushingMaster(), 2753) << "the file's progress is loaded";
    // A copy, so that the changed weight does not alter the ore in the player's own list.
    Core::Ore ore = *fresh.AllAvailableOres.front();
    ore.weight = 276.0f;
    fresh.Collect(ore);
    // Confirms that the value really fell in memory. If it had not, the check after the restart
    // would pass without proving that the quit protected the file.
    ASSERT_LT(CrushingMaster(), 2753) << "the blank game's tonnage lowers it in play";
    Runtime().SendApplicationQuit();
    EndRun();
    BeginRun();

    StartGame();
    EXPECT_EQ(CrushingMaster(), 2753);
}

TEST_F(DamagedInputTest, ALongRecordIsLoggedCutWithItsLength) {
    // The record is valid and loads normally; only its length is unusual. It has 31 characters
    // before the padding, 200000 of padding and 2 after it, so the log must report 200033.
    const std::string record = "{\"playerMoney\":\"77\",\"padding\":\"" + std::string(200'000, 'p') + "\"}";
    KeyValueStore::SetString("GravelmoorSave", record);
    Engine::Log::Capture log;
    Player& player = StartGame();
    EXPECT_EQ(player.playerMoney, BigInteger(77));
    std::string loadLine;
    for (const std::string& line : log.Lines()) {
        if (line.starts_with("[Info] --LOAD--")) {
            loadLine = line;
        }
    }
    // The extra 80 characters leave room for the line's prefix and the note about the cut.
    EXPECT_LE(loadLine.size(), PlayerDataLogic::MaxLoggedRecord + 80);
    EXPECT_TRUE(loadLine.ends_with("... (cut, " + std::to_string(record.size()) + " characters in all)"));
}

}  // namespace
}  // namespace Stonvik::Testing
