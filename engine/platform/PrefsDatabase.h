#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace Engine {

// The SQLite file behind KeyValueStore: one table of (key, kind, value) rows. A file it cannot use as
// that store (damaged, another database, a folder in its place, a format this SQLite cannot read) is
// moved aside and a fresh store is made; a folder that cannot hold the file (full, read-only) gives an
// in-memory store and leaves the file alone. Every statement runs under a time limit, so no file can
// hang the game. Not thread-safe: KeyValueStore serialises every call.
class PrefsDatabase {
  public:
    enum class Kind : int { Int = 1, Float = 2, Text = 3 };
    struct StoredValue {
        // As stored: a row written by something else may hold a kind outside Kind.
        int rawKind = 0;
        Kind kind = Kind::Int;
        int64_t number = 0;
        std::string text;
        // Bytes of the stored value; a text over the read limit is not copied and `tooLarge` is set.
        std::size_t bytes = 0;
        bool tooLarge = false;
    };
    // Longest text handed out by Read; the save record is a few kilobytes.
    static constexpr std::size_t MaxTextBytes = 4 * 1024 * 1024;

    explicit PrefsDatabase(std::filesystem::path file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // False when the values live in memory only (the file could not be opened or created).
    bool IsPersistent() const { return persistent; }
    const std::filesystem::path& File() const { return file; }

    std::optional<StoredValue> Read(std::string_view key);
    // Numbers for Int and Float (a float's bit pattern), text for Text.
    void Write(std::string_view key, Kind kind, int64_t number, std::string_view text);
    bool Has(std::string_view key);
    void Delete(std::string_view key);
    void DeleteAll();
    // Gives a row a new key (replacing any row under it) without reading its value; false on failure.
    bool Rename(std::string_view from, std::string_view to);
    // Every key that starts with `prefix`, in byte order.
    std::vector<std::string> KeysStartingWith(std::string_view prefix);

  private:
    void Open();
    // Opens the file and checks it; returns the SQLite result code of the first failing step.
    int TryOpenFile();
    void OpenInMemory();
    void CloseConnection();
    int PrepareSchema();
    int CheckIntegrity();
    // SQLITE_OK when the file holds nothing or only our table; another code when it holds anything else.
    int CheckSchema();
    bool IsUnusableFile(int resultCode) const;
    void ArmTimeLimit(std::chrono::milliseconds limit);
    static int StopWhenOverTime(void* database);
    void MoveDamagedFileAside();
    // After a statement reports damage mid-run: move the file aside and continue with a fresh store.
    bool RecoverIfDamaged(int resultCode);
    int Execute(const char* sql);
    std::string LastError() const;

    std::filesystem::path file;
    sqlite3* connection = nullptr;
    bool persistent = false;
    std::chrono::steady_clock::time_point deadline;
};

}  // namespace Engine
