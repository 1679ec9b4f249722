#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace Engine {

// The SQLite file behind KeyValueStore: one table of (key, kind, value) rows. It moves a damaged file
// aside and starts empty, and falls back to an in-memory store when the folder cannot hold the file.
// Not thread-safe: KeyValueStore serialises every call.
class PrefsDatabase {
  public:
    enum class Kind : int { Int = 1, Float = 2, Text = 3 };
    struct StoredValue {
        Kind kind = Kind::Int;
        int64_t number = 0;
        std::string text;
    };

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

  private:
    void Open();
    // Opens the file and checks it; returns the SQLite result code of the first failing step.
    int TryOpenFile();
    void OpenInMemory();
    void CloseConnection();
    int PrepareSchema();
    int CheckIntegrity();
    void MoveDamagedFileAside();
    // After a statement reports damage mid-run: move the file aside and continue with a fresh store.
    bool RecoverIfDamaged(int resultCode);
    int Execute(const char* sql);
    std::string LastError() const;

    std::filesystem::path file;
    sqlite3* connection = nullptr;
    bool persistent = false;
};

}  // namespace Engine
