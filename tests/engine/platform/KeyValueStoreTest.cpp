#include "engine/platform/KeyValueStore.h"

#include "engine/platform/Log.h"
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
        for (int i = 0; i < 200; i++) {
            KeyValueStore::SetString("key" + std::to_string(i),
                                     std::string(1000, static_cast<char>('a' + i % 26)));
        }
        KeyValueStore::Close();
    }

    TempDataFolder data;
};

uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

}  // namespace

TEST_F(KeyValueStoreTest, IntsRoundTripOverTheirWholeRange) {
    for (int32_t value :
         {0, 1, -1, 60, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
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
    KeyValueStore::Close();
    KeyValueStore::SetFloat("crushed_s", 0.1f);
    KeyValueStore::Close();
    EXPECT_EQ(Bits(KeyValueStore::GetFloat("crushed_s")), Bits(0.1f)) << "after reopening";
}

TEST_F(KeyValueStoreTest, StringsRoundTripByteForByte) {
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
    EXPECT_EQ(KeyValueStore::GetInt("prefs", -5), -5) << "the table name is only text";
}

TEST_F(KeyValueStoreTest, MissingKeysAndKeysOfAnotherTypeReadAsTheDefault) {
    EXPECT_FALSE(KeyValueStore::HasKey("jsonData"));
    EXPECT_EQ(KeyValueStore::GetString("jsonData", "none"), "none");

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
    ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT value FROM prefs WHERE key = 'GravelmoorSave'", -1, &select,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "{\"level\":3}");
    sqlite3_finalize(select);
    sqlite3_close(reader);
}

TEST_F(KeyValueStoreTest, EachDataFolderHasItsOwnStore) {
    KeyValueStore::SetInt("level", 5);
    TempDataFolder other;
    EXPECT_FALSE(KeyValueStore::HasKey("level"));
    KeyValueStore::SetInt("level", 9);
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
             const auto size = std::filesystem::file_size(t.StoreFile());
             std::filesystem::resize_file(t.StoreFile(), size / 2);
         }},
        {"damaged header",
         [](KeyValueStoreTest& t) {
             t.FillStoreAndClose();
             std::string bytes = TempDataFolder::ReadFile(t.StoreFile());
             bytes.replace(0, 16, "SQLite format 9\0", 16);
             TempDataFolder::WriteFile(t.StoreFile(), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& moved : FilesMovedAside()) {
            std::filesystem::remove(moved);
        }
        KeyValueStore::Close();
        c.damage(*this);
        const std::string damagedBytes = TempDataFolder::ReadFile(StoreFile());
        {
            Engine::Log::Capture capture;
            EXPECT_EQ(KeyValueStore::GetString("key1", "fresh"), "fresh");
            EXPECT_TRUE(capture.Contains("damaged"));
            EXPECT_TRUE(capture.Contains("moved to"));
        }
        const auto moved = FilesMovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(TempDataFolder::ReadFile(moved[0]), damagedBytes) << "the damaged file is kept untouched";
        KeyValueStore::SetInt("after", 1);
        KeyValueStore::Close();
        EXPECT_EQ(KeyValueStore::GetInt("after"), 1) << "the fresh store persists";
    }
}

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheFileKeepsValuesForThisRun) {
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
                KeyValueStore::SetInt("t" + std::to_string(t) + "_" + std::to_string(i), i);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    KeyValueStore::Close();
    for (int t = 0; t < 4; t++) {
        EXPECT_EQ(KeyValueStore::GetInt("t" + std::to_string(t) + "_24", -1), 24);
    }
}
