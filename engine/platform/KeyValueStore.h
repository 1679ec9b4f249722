#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The device's small key-value store (settings, the save record, run rates), kept in "prefs.sqlite" in
// the persistent data folder. Ints are 32-bit, floats 32-bit (the exact bits come back), strings UTF-8.
// Reading a key stored with another type gives the default. A value is on disk when its setter
// returns. A damaged store is moved aside as "prefs.sqlite.corrupt-<timestamp>" and the game goes on
// with an empty one; a folder that cannot be written keeps values for this run only. Logged either way.
class KeyValueStore {
  public:
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // A text value as the save logic needs it: whether the key holds a text, something else, or a text
    // too large to read (which is left in the store untouched).
    struct StoredText {
        enum class Status { Absent, Text, OtherKind, TooLarge };
        Status status = Status::Absent;
        std::string text;
        std::size_t bytes = 0;
    };
    static StoredText GetStoredText(std::string_view key);
    // Gives a value a new key without reading it (replacing what the new key held); false on failure.
    static bool RenameKey(std::string_view from, std::string_view to);
    // Every key that starts with `prefix`, in byte order.
    static std::vector<std::string> KeysStartingWith(std::string_view prefix);
    // False when the store lives in memory only, so nothing set this run will be there next run.
    static bool IsPersistent();
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Closes the store file; the next call opens it again (the data folder may have changed meanwhile).
    static void Close();
};

}  // namespace Engine
