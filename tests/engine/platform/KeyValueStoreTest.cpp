/*
 * Checks that typed values put under text keys survive in a SQLite file, and what happens when
 * that file cannot be used. Each test gets its own data folder through the fixture, while the
 * store itself is reached through static functions and follows the current data path. Close() is
 * the main tool: the next call opens the file again, so a read after it shows what really reached
 * the disk. The damage tests put a bad file in place while the store is closed, then expect it to
 * be moved aside and replaced by an empty store. Log captures tell that recovery from the fallback
 * that keeps values in memory for one run.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/platform/Log.h"
#include "engine/platform/PrefsDatabase.h"
#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <limits>
#include <thread>

using Engine::KeyValueStore;

namespace {

class KeyValueStoreTest : public ::testing::Test {
  public:
    std::filesystem::path StoreFile() const { return data.Path() / "prefs.sqlite"; }

    // Lists the files set aside after damage. SQLite's companion files ending in -wal and -shm are
    // left out, so one damaged store counts as one file.
    std::vector<std::filesystem::path> FilesMovedAside() const {
        std::vector<std::filesystem::path> moved;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                moved.push_back(entry.path());
            }
        }
        return moved;
    }

    // A store with enough rows to span many pages, closed so its file stands alone on disk.
    void FillStoreAndClose() {
        // 200 rows of 1000 bytes come to some 200,000 bytes of text, so cutting the file in half
        // is sure to lose part of it.
        for (int i = 0; i < 200; i++) {
            KeyValueStore::SetString("key" + std::to_string(i),
                                     std::string(1000, static_cast<char>('a' + i % 26)));
        }
        KeyValueStore::Close();
    }

    // Building it makes its folder the current data path, so the store starts empty in each test.
    TempDataFolder data;
};

// Compares floats by representation: 0.0f and -0.0f are equal under == but differ here in the sign
// bit.
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

}  // namespace

TEST_F(KeyValueStoreTest, IntsRoundTripOverTheirWholeRange) {
    for (int32_t value :
         {0, 1, -1, 60, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        // One key serves all values, so each round also checks that the new value replaces the
        // last. The default 42 is not among them, so a lost value cannot pass unnoticed.
        KeyValueStore::SetInt("FacebookLink", value);
        EXPECT_EQ(KeyValueStore::GetInt("FacebookLink", 42), value);
    }
}

TEST_F(KeyValueStoreTest, FloatsComeBackWithTheirExactBits) {
    const float values[] = {0.0f,
                            -0.0f,
                            1.035f,
                            0.1f,
                            123456.789f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : values) {
        KeyValueStore::SetFloat("income_s", value);
        EXPECT_EQ(Bits(KeyValueStore::GetFloat("income_s", 7.0f)), Bits(value)) << value;
    }
    // The setter after this Close has to open the file by itself, and the second Close makes the
    // final read come from disk. 0.1f has no exact binary form, so a detour through short decimal
    // text would show.
    KeyValueStore::Close();
    KeyValueStore::SetFloat("crushed_s", 0.1f);
    KeyValueStore::Close();
    EXPECT_EQ(Bits(KeyValueStore::GetFloat("crushed_s")), Bits(0.1f)) << "after reopening";
}

TEST_F(KeyValueStoreTest, StringsRoundTripByteForByte) {
    // The texts cover the empty string, digits too long for a number type, multi-byte characters,
    // quotes with SQL in them, and a size far beyond one page. The text with a zero byte needs its
    // length, 8, spelled out, or the constructor would stop after "with".
    const std::string values[] = {
        "",
        "{\"playerMoney\":\"123456789012345678901234567890\"}",
        "Ørebrø ⛏ 鉱石",
        "'; DROP TABLE prefs; --",
        std::string("with\0nul", 8),
        std::string(200000, 'x'),
    };
    for (const std::string& value : values) {
        KeyValueStore::SetString("GravelmoorSave", value);
        EXPECT_EQ(KeyValueStore::GetString("GravelmoorSave", "default"), value);
    }
    // The DROP TABLE text was stored as a value. The key "prefs" was not set, so its default comes
    // back.
    EXPECT_EQ(KeyValueStore::GetInt("prefs", -5), -5) << "the table name is only text";
}

TEST_F(KeyValueStoreTest, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
    EXPECT_FALSE(KeyValueStore::HasKey("jsonData"));
    EXPECT_EQ(KeyValueStore::GetString("jsonData", "none"), "none");

    // Values are not converted between types: the text "4" read as an int gives the default -1,
    // not 4.
    KeyValueStore::SetInt("asInt", 3);
    KeyValueStore::SetFloat("asFloat", 2.5f);
    KeyValueStore::SetString("asText", "4");
    EXPECT_EQ(KeyValueStore::GetFloat("asInt", -1.0f), -1.0f);
    EXPECT_EQ(KeyValueStore::GetString("asInt", "d"), "d");
    EXPECT_EQ(KeyValueStore::GetInt("asFloat", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("asFloat", "d"), "d");
    EXPECT_EQ(KeyValueStore::GetInt("asText", -1), -1);
    EXPECT_EQ(KeyValueStore::GetFloat("asText", -1.0f), -1.0f);

    // Writing another type replaces the value and its type.
    KeyValueStore::SetString("asInt", "now text");
    EXPECT_EQ(KeyValueStore::GetInt("asInt", -1), -1);
    EXPECT_EQ(KeyValueStore::GetString("asInt"), "now text");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllRemoveValues) {
    KeyValueStore::SetInt("BrastowLink", 1);
    KeyValueStore::SetInt("MarrowindLink", 1);
    KeyValueStore::SetString("GravelmoorSave", "{}");
    KeyValueStore::DeleteKey("BrastowLink");
    // Deleting a key that does not exist has no effect on the others.
    KeyValueStore::DeleteKey("never-set");
    EXPECT_FALSE(KeyValueStore::HasKey("BrastowLink"));
    EXPECT_TRUE(KeyValueStore::HasKey("MarrowindLink"));
    KeyValueStore::DeleteAll();
    EXPECT_FALSE(KeyValueStore::HasKey("MarrowindLink"));
    EXPECT_FALSE(KeyValueStore::HasKey("GravelmoorSave"));
    KeyValueStore::Close();
    EXPECT_FALSE(KeyValueStore::HasKey("MarrowindLink")) << "deletion is on disk";
}

TEST_F(KeyValueStoreTest, AValueIsInTheFileWhenTheSetterReturns) {
    KeyValueStore::SetString("GravelmoorSave", "{\"level\":3}");
    // A second, independent connection sees the committed row while the store is still open.
    sqlite3* reader = nullptr;
    // Opened read-only, so this connection can see just what the store has committed and cannot
    // change it.
    ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'GravelmoorSave'", -1, &select,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "{\"level\":3}");
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements. The text pointer compared above is valid only until then.
    sqlite3_finalize(select);
    sqlite3_close(reader);
}

TEST_F(KeyValueStoreTest, EachDataFolderHasItsOwnStore) {
    KeyValueStore::SetInt("level", 5);
    // Switches the data path to a second folder without an explicit Close, so the store has to
    // notice the change by itself.
    TempDataFolder other;
    EXPECT_FALSE(KeyValueStore::HasKey("level"));
    KeyValueStore::SetInt("level", 9);
    // Back in the first folder the value is 5 and not 9, so the two stores did not mix.
    Engine::Paths::SetPersistentDataPath(data.Path());
    EXPECT_EQ(KeyValueStore::GetInt("level"), 5);
}

TEST_F(KeyValueStoreTest, DamagedFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(KeyValueStoreTest&)> damage;
    };
    const Case cases[] = {
        {"garbage",
         [](KeyValueStoreTest& t) {
             TempDataFolder::WriteFile(t.StoreFile(), std::string(5000, 'G') + " this is not a database");
         }},
        {"truncated",
         [](KeyValueStoreTest& t) {
             t.FillStoreAndClose();
             // Half the file keeps an intact header while pages it refers to are gone, so the
             // damage lies beyond the first bytes.
             const auto size = std::filesystem::file_size(t.StoreFile());
             std::filesystem::resize_file(t.StoreFile(), size / 2);
         }},
        {"damaged header",
         [](KeyValueStoreTest& t) {
             t.FillStoreAndClose();
             std::string bytes = TempDataFolder::ReadFile(t.StoreFile());
             // A SQLite file starts with the 16 bytes "SQLite format 3" and a zero. Only the digit
             // changes here; the length 16 is given so that the zero byte is copied too.
             bytes.replace(0, 16, "SQLite format 9\0", 16);
             TempDataFolder::WriteFile(t.StoreFile(), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left behind, so the count of exactly one file below
        // belongs to this case.
        for (const auto& moved : FilesMovedAside()) {
            std::filesystem::remove(moved);
        }
        // The store must let go of the file before it is damaged. Otherwise the open connection
        // could go on using it, or write to it afterwards.
        KeyValueStore::Close();
        c.damage(*this);
        // Read before the next store call, because that call moves the file.
        const std::string damagedBytes = TempDataFolder::ReadFile(StoreFile());
        {
            Engine::Log::Capture capture;
            // The truncated and the header case did hold key1 before the damage, so "fresh" shows
            // that nothing is carried over from the old file.
            EXPECT_EQ(KeyValueStore::GetString("key1", "fresh"), "fresh");
            EXPECT_TRUE(capture.Contains("damaged"));
            EXPECT_TRUE(capture.Contains("moved to"));
        }
        const auto moved = FilesMovedAside();
        // An ASSERT, because moved[0] is read next and must exist.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(TempDataFolder::ReadFile(moved[0]), damagedBytes) << "the damaged file is kept untouched";
        KeyValueStore::SetInt("after", 1);
        KeyValueStore::Close();
        EXPECT_EQ(KeyValueStore::GetInt("after"), 1) << "the fresh store persists";
    }
}

// Files that are sound SQLite databases, or not files at all, but cannot serve as the store: each is
// moved aside like a damaged file, so the game saves again instead of starting anew on every run.
TEST_F(KeyValueStoreTest, AnythingButTheGamesTableIsMovedAsideAndAFreshStoreIsMade) {
    struct Case {
        const char* what;
        std::vector<std::string> sql;  // run on a fresh database file; empty: a folder in its place
        bool headerFormat5 = false;
    };
    // Each case would fail the store in its own way: without a unique key one key could have two
    // rows, the CHECK turns away kinds from 2 up, and the STRICT integer column refuses text. The
    // recursive view yields 1, 2, 3 and so on without end, so reading it through would not return.
    const Case cases[] = {
        {"a folder named like the store", {}},
        {"no kind column", {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)"}},
        {"a view named prefs", {"CREATE TABLE t (key, kind, value)", "CREATE VIEW prefs AS SELECT * FROM t"}},
        {"an aborting trigger",
         {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
          "CREATE TRIGGER no BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"}},
        {"no unique key", {"CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value)"}},
        {"a CHECK constraint",
         {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind < 2), "
          "value)"}},
        {"a STRICT table",
         {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value "
          "INTEGER) STRICT"}},
        {"another table beside ours",
         {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
          "CREATE TABLE other (x)"}},
        {"a recursive view named prefs",
         {"CREATE VIEW prefs(key, kind, value) AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
          "FROM "
          "r) SELECT 'k', 3, n FROM r"}},
        {"an unsupported schema format",
         {"CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyValueStore::Close();
        for (const auto& moved : FilesMovedAside()) {
            // remove_all and not remove, since the first case leaves a folder behind instead of a
            // file.
            std::filesystem::remove_all(moved);
        }
        std::filesystem::remove_all(StoreFile());
        if (c.sql.empty()) {
            std::filesystem::create_directory(StoreFile());
        } else {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
            for (const std::string& statement : c.sql) {
                ASSERT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                    << statement;
            }
            sqlite3_close(db);
        }
        if (c.headerFormat5) {
            std::string bytes = TempDataFolder::ReadFile(StoreFile());
            bytes[44 + 3] = 5;  // the schema format number, big-endian at offset 44; SQLite reads 1 to 4
            TempDataFolder::WriteFile(StoreFile(), bytes);
        }
        // Lives to the end of the round, so the last check also covers messages logged while
        // saving and reopening.
        Engine::Log::Capture capture;
        EXPECT_EQ(KeyValueStore::GetString("k", "fresh"), "fresh");
        // Exactly one message: the problem is reported once, not again for each later call.
        EXPECT_EQ(capture.Count("is damaged or not the game's store"), 1);
        EXPECT_EQ(FilesMovedAside().size(), 1u);
        KeyValueStore::SetString("GravelmoorSave", "{}");
        KeyValueStore::Close();
        EXPECT_EQ(KeyValueStore::GetString("GravelmoorSave"), "{}") << "the fresh store keeps what is saved";
        // This message belongs to the fallback in memory. Its absence shows that a real file was
        // made again.
        EXPECT_FALSE(capture.Contains("for this run only"));
    }
}

TEST_F(KeyValueStoreTest, StoredTextsReportTheirKindAndOverlongOnesAreNotRead) {
    KeyValueStore::SetString("text", "hello");
    KeyValueStore::SetInt("number", 7);
    // One byte over the limit: writing such a text is allowed, and only reading it back is
    // refused.
    KeyValueStore::SetString("huge", std::string(Engine::PrefsDatabase::MaxTextBytes + 1, 'h'));
    using Status = KeyValueStore::StoredText::Status;
    EXPECT_EQ(KeyValueStore::GetStoredText("text").status, Status::Text);
    EXPECT_EQ(KeyValueStore::GetStoredText("text").text, "hello");
    EXPECT_EQ(KeyValueStore::GetStoredText("number").status, Status::OtherKind);
    EXPECT_EQ(KeyValueStore::GetStoredText("missing").status, Status::Absent);
    const auto huge = KeyValueStore::GetStoredText("huge");
    EXPECT_EQ(huge.status, Status::TooLarge);
    EXPECT_TRUE(huge.text.empty());
    // The size is reported although the text is withheld, so a caller can tell how large the value
    // is without loading it.
    EXPECT_EQ(huge.bytes, Engine::PrefsDatabase::MaxTextBytes + 1);

    // Renaming moves the value whole without reading it, and replaces what the new key held.
    KeyValueStore::SetString("aside.b", "old");
    EXPECT_TRUE(KeyValueStore::RenameKey("huge", "aside.b"));
    EXPECT_EQ(KeyValueStore::GetStoredText("huge").status, Status::Absent);
    EXPECT_EQ(KeyValueStore::GetStoredText("aside.b").bytes, Engine::PrefsDatabase::MaxTextBytes + 1);
    // A rename keeps the kind too, so the int is still readable as an int under its new key.
    EXPECT_TRUE(KeyValueStore::RenameKey("number", "aside.a"));
    EXPECT_EQ(KeyValueStore::GetInt("aside.a"), 7);
    KeyValueStore::SetInt("aside_x", 1);  // "_" is no wildcard
    // The list is in name order, although aside.b was written before aside.a.
    EXPECT_EQ(KeyValueStore::KeysStartingWith("aside."), (std::vector<std::string>{"aside.a", "aside.b"}));
}

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheFileKeepsValuesForThisRun) {
    // A plain file stands where a parent folder would be needed, so the data folder cannot be
    // created and no database can be opened in it.
    TempDataFolder::WriteFile(data.Path() / "plain-file", "x");
    Engine::Paths::SetPersistentDataPath(data.Path() / "plain-file" / "data");
    Engine::Log::Capture capture;
    KeyValueStore::SetInt("level", 4);
    EXPECT_EQ(KeyValueStore::GetInt("level"), 4);
    EXPECT_TRUE(capture.Contains("for this run only"));
}

TEST_F(KeyValueStoreTest, WritesFromSeveralThreadsAllLand) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        threads.emplace_back([t] {
            for (int i = 0; i < 25; i++) {
                // Keys such as t2_24 differ per thread, so the threads compete for the store but
                // not for the same row. The four of them write 100 keys.
                KeyValueStore::SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // After the joins nobody is writing any more, and closing makes the reads below come from the
    // file.
    KeyValueStore::Close();
    for (int t = 0; t < 4; t++) {
        EXPECT_EQ(KeyValueStore::GetInt("t" + std::to_string(t) + "_24", -1), 24);
    }
}
