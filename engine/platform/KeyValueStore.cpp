/*
 * Gives the whole game one shared settings store and turns typed values into the kind, number and
 * text that PrefsDatabase keeps. Each call goes through WithDatabase, which takes the mutex, makes
 * sure the database belongs to the current data folder and then runs one action on it. Close takes
 * the same mutex directly, because it must not open a store just to close it.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/platform/Paths.h"
#include "engine/platform/PrefsDatabase.h"

#include <bit>
#include <memory>
#include <mutex>

namespace Engine {

namespace {

// generation is the Paths generation that the open database belongs to; it means nothing while
// database is null.
struct StoreState {
    std::mutex mutex;
    std::unique_ptr<PrefsDatabase> database;
    uint64_t generation = 0;
};

StoreState& State() {
    static StoreState state;
    return state;
}

// The open store for the current data folder; reopened when the folder has changed. Caller holds the mutex.
PrefsDatabase& Database(StoreState& state) {
    // Read before the path: if the folder changes between the two calls, the number kept here is
    // already old and the next call reopens the store.
    const uint64_t generation = Paths::PersistentDataGeneration();
    if (!state.database || state.generation != generation) {
        // The old file is closed before the new one opens, so the two connections never overlap.
        state.database.reset();
        state.generation = generation;
        state.database = std::make_unique<PrefsDatabase>(Paths::PersistentDataPath() / "prefs.sqlite");
    }
    return *state.database;
}

template <class Action>
auto WithDatabase(Action action) {
    StoreState& state = State();
    // Held for the whole action. The mutex is not recursive, so an action must not call back into
    // KeyValueStore.
    std::lock_guard lock(state.mutex);
    return action(Database(state));
}

}  // namespace

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
    WithDatabase([&](PrefsDatabase& db) { db.Write(key, PrefsDatabase::Kind::Int, value, {}); });
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) {
    return WithDatabase([&](PrefsDatabase& db) {
        const auto stored = db.Read(key);
        // A missing key, a failed read and a value of another kind all end in the default.
        return stored && stored->kind == PrefsDatabase::Kind::Int ? static_cast<int32_t>(stored->number)
                                                                  : defaultValue;
    });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    // The bit pattern, so the float read back is the very one written (SQLite's REAL is a double and
    // its text forms round).
    const int64_t bits = std::bit_cast<uint32_t>(value);
    WithDatabase([&](PrefsDatabase& db) { db.Write(key, PrefsDatabase::Kind::Float, bits, {}); });
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    return WithDatabase([&](PrefsDatabase& db) {
        const auto stored = db.Read(key);
        return stored && stored->kind == PrefsDatabase::Kind::Float
                   ? std::bit_cast<float>(static_cast<uint32_t>(stored->number))
                   : defaultValue;
    });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    WithDatabase([&](PrefsDatabase& db) { db.Write(key, PrefsDatabase::Kind::Text, 0, value); });
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    return WithDatabase([&](PrefsDatabase& db) {
        auto stored = db.Read(key);
        return stored && stored->kind == PrefsDatabase::Kind::Text ? std::move(stored->text)
                                                                   : std::string(defaultValue);
    });
}

KeyValueStore::StoredText KeyValueStore::GetStoredText(std::string_view key) {
    return WithDatabase([&](PrefsDatabase& db) {
        StoredText result;
        auto stored = db.Read(key);
        if (!stored) {
            return result;
        }
        // Set before the status is chosen, so a text that is too large still reports its size
        // although its content is not loaded.
        result.bytes = stored->bytes;
        if (stored->kind != PrefsDatabase::Kind::Text) {
            result.status = StoredText::Status::OtherKind;
        } else if (stored->tooLarge) {
            result.status = StoredText::Status::TooLarge;
        } else {
            result.status = StoredText::Status::Text;
            result.text = std::move(stored->text);
        }
        return result;
    });
}

bool KeyValueStore::RenameKey(std::string_view from, std::string_view to) {
    return WithDatabase([&](PrefsDatabase& db) { return db.Rename(from, to); });
}

std::vector<std::string> KeyValueStore::KeysStartingWith(std::string_view prefix) {
    return WithDatabase([&](PrefsDatabase& db) { return db.KeysStartingWith(prefix); });
}

bool KeyValueStore::IsPersistent() {
    return WithDatabase([&](PrefsDatabase& db) { return db.IsPersistent(); });
}

bool KeyValueStore::HasKey(std::string_view key) {
    return WithDatabase([&](PrefsDatabase& db) { return db.Has(key); });
}

void KeyValueStore::DeleteKey(std::string_view key) {
    WithDatabase([&](PrefsDatabase& db) { db.Delete(key); });
}

void KeyValueStore::DeleteAll() {
    WithDatabase([&](PrefsDatabase& db) { db.DeleteAll(); });
}

void KeyValueStore::Close() {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    // Destroying the database closes its connection. With the pointer null, the next WithDatabase
    // opens the store again even if the folder is unchanged.
    state.database.reset();
}

}  // namespace Engine
