/*
 * Keeps typed values in one SQLite table and carries on with an empty or in-memory store when the
 * file cannot be used. Open checks the file first and writes to it only once it is known to be the
 * game's; an unusable file is moved aside and one fresh attempt follows. Each later operation arms
 * a time limit, runs one statement and hands a failure to RecoverIfDamaged, apart from Rename and
 * KeysStartingWith, which do not recover. The connection has no locking of its own, so callers
 * must take turns, as KeyValueStore does with its mutex.
 */
#include "engine/platform/PrefsDatabase.h"

#include "engine/platform/Log.h"
#include "engine/platform/PersistentStorage.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

namespace Engine {

namespace {

// A prepared statement that is always finalised.
class Statement {
  public:
    Statement(sqlite3* connection, const char* sql) {
        // When this fails, statement stays null, which finalize accepts, and resultCode keeps the
        // reason. Step overwrites the same field, so callers test one code for both stages.
        resultCode = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return resultCode == SQLITE_OK; }
    int ResultCode() const { return resultCode; }
    void BindText(int index, std::string_view text) {
        // The length is passed because a view need not end in a zero byte. SQLITE_TRANSIENT makes
        // SQLite copy the text, so it may go away before Step.
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void BindInt64(int index, int64_t value) { sqlite3_bind_int64(statement, index, value); }
    int Step() {
        resultCode = sqlite3_step(statement);
        return resultCode;
    }
    sqlite3_stmt* Raw() { return statement; }

  private:
    sqlite3_stmt* statement = nullptr;
    int resultCode = SQLITE_OK;
};

bool IsDamage(int resultCode) {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267, and 267 &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Our own code for a file that is a sound database but not our store (SQLite no longer uses this one).
constexpr int ForeignSchema = SQLITE_FORMAT;
// Opening checks the whole file once; afterwards each statement touches one row.
constexpr std::chrono::milliseconds OpenTimeLimit{10000};
// Limits one operation, so a slow disk cannot hold up the game without end.
constexpr std::chrono::milliseconds StatementTimeLimit{2000};

// Compared character for character with the text SQLite keeps in its schema, which drops IF NOT
// EXISTS. It must match the statement in PrepareSchema; a change to the columns or spacing makes
// existing stores count as foreign, and they are moved aside.
constexpr std::string_view OurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

std::string Describe(int resultCode) {
    if (resultCode == ForeignSchema) {
        return "it holds something other than the game's table";
    }
    return sqlite3_errstr(resultCode);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // SQLite returns null for a NULL column, which std::string must not be built from.
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

std::string UtcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    // Year first, so the names of files set aside sort by time.
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    // Appends to the name itself, where operator/ would start a new path component: "prefs.sqlite"
    // and "-wal" give "prefs.sqlite-wal".
    result += suffix;
    return result;
}

}  // namespace

// Reports no failure to the caller: if the file cannot be used, the object works on a store in
// memory instead.
PrefsDatabase::PrefsDatabase(std::filesystem::path file) : file(std::move(file)) {
    Open();
}

PrefsDatabase::~PrefsDatabase() {
    CloseConnection();
}

void PrefsDatabase::Open() {
    std::error_code error;
    // A folder in the file's place never becomes a store; treat it like a damaged file.
    int resultCode = std::filesystem::is_directory(file, error) ? SQLITE_CANTOPEN : TryOpenFile();
    if (IsUnusableFile(resultCode)) {
        Log::Warning("The key-value store " + file.string() + " is damaged or not the game's store (" +
                     Describe(resultCode) + "); it is moved aside and an empty store is used");
        // Closed before the move, so that the new file gets a connection of its own.
        CloseConnection();
        MoveDamagedFileAside();
        // Tried once more only. If the fresh file fails as well, the code below falls back to
        // memory.
        resultCode = TryOpenFile();
    }
    if (resultCode != SQLITE_OK) {
        Log::Warning("The key-value store " + file.string() + " cannot be opened (" + Describe(resultCode) +
                     "); settings are kept for this run only");
        CloseConnection();
        OpenInMemory();
        return;
    }
    persistent = true;
}

int PrefsDatabase::TryOpenFile() {
    // NOMUTEX turns off SQLite's locking of the connection, which is why two threads must not use
    // this object at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int resultCode = sqlite3_open_v2(file.c_str(), &connection, flags, nullptr);
    // A failed open can still leave a connection handle behind; Open closes it.
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    // From here on the codes carry extra detail in the higher bits, so comparisons with a primary
    // code must mask them.
    sqlite3_extended_result_codes(connection, 1);
    // Waits up to 2000 ms for a lock held by another connection before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(connection, 2000);
    // Calls StopWhenOverTime about every 1000 steps of SQLite's virtual machine. SQLite keeps the
    // this pointer, so the object must stay at its address while the connection is open.
    sqlite3_progress_handler(connection, 1000, &PrefsDatabase::StopWhenOverTime, this);
    ArmTimeLimit(OpenTimeLimit);
    // Both checks come before PrepareSchema, which writes: otherwise the game's table would be
    // added to a database that belongs to something else. A new, empty file passes both.
    resultCode = CheckIntegrity();
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    resultCode = CheckSchema();
    if (resultCode != SQLITE_OK) {
        return resultCode;
    }
    return PrepareSchema();
}

bool PrefsDatabase::IsUnusableFile(int resultCode) const {
    const int primary = resultCode & 0xff;
    // An interrupt here means the opening checks ran past OpenTimeLimit, so the file is given up.
    // IsDamage leaves interrupts out, so a slow statement later on only fails and does not cost
    // the player the store.
    if (IsDamage(resultCode) || resultCode == ForeignSchema || primary == SQLITE_INTERRUPT) {
        return true;
    }
    std::error_code error;
    if (primary == SQLITE_CANTOPEN) {
        // Other failures to open, such as missing permission, leave the file where it is.
        return std::filesystem::is_directory(file, error);
    }
    // A plain error while checking a file that exists: a format this SQLite cannot read. A full disk or
    // a read-only folder gives its own codes and leaves the file alone.
    return primary == SQLITE_ERROR && std::filesystem::exists(file, error);
}

void PrefsDatabase::ArmTimeLimit(std::chrono::milliseconds limit) {
    // The steady clock is used because changes to the system time do not move it. Each operation
    // must arm its own limit; a deadline left from an earlier one may already have passed.
    deadline = std::chrono::steady_clock::now() + limit;
}

int PrefsDatabase::StopWhenOverTime(void* database) {
    const auto* self = static_cast<const PrefsDatabase*>(database);
    // A nonzero answer makes SQLite stop the statement with SQLITE_INTERRUPT.
    return std::chrono::steady_clock::now() > self->deadline ? 1 : 0;
}

int PrefsDatabase::CheckSchema() {
    // Accepts a schema that is empty or holds nothing but the game's table and its key index.
    Statement schema(connection, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
    if (!schema.Prepared()) {
        return schema.ResultCode();
    }
    while (schema.Step() == SQLITE_ROW) {
        const std::string type = ColumnText(schema.Raw(), 0);
        const std::string name = ColumnText(schema.Raw(), 1);
        const std::string table = ColumnText(schema.Raw(), 2);
        const bool ourTable = type == "table" && name == "prefs" && ColumnText(schema.Raw(), 3) == OurTable;
        // SQLite creates this index itself for a TEXT PRIMARY KEY and stores no SQL for it, hence
        // the test for NULL.
        const bool ourKeyIndex = type == "index" && name == "sqlite_autoindex_prefs_1" && table == "prefs" &&
                                 sqlite3_column_type(schema.Raw(), 3) == SQLITE_NULL;
        if (!ourTable && !ourKeyIndex) {
            return ForeignSchema;
        }
    }
    // The loop also ends on an error, so only SQLITE_DONE means that every entry was seen.
    return schema.ResultCode() == SQLITE_DONE ? SQLITE_OK : schema.ResultCode();
}

void PrefsDatabase::OpenInMemory() {
    sqlite3_open_v2(":memory:", &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
    PrepareSchema();
    // Besides answering IsPersistent, this keeps RecoverIfDamaged from moving a file that this
    // store never used.
    persistent = false;
}

void PrefsDatabase::CloseConnection() {
    if (connection != nullptr) {
        // RecoverIfDamaged runs while the failed Statement still exists. sqlite3_close would
        // refuse with SQLITE_BUSY; the v2 form lets go now and frees the connection when the last
        // statement is finalised.
        sqlite3_close_v2(connection);
        connection = nullptr;
    }
}

int PrefsDatabase::PrepareSchema() {
    // WAL with FULL sync: each commit is one append and one fsync of the log, so a setter's value is on
    // disk when it returns and a save of a few keys stays cheap. The browser's folder lives in memory
    // and is made durable whole, so it keeps the journal in memory too.
    if (sqlite3_db_filename(connection, "main") != nullptr &&
        *sqlite3_db_filename(connection, "main") != '\0') {
        // Skipped for the store in memory, whose file name is empty.
        const std::string pragma =
            std::string("PRAGMA journal_mode=") + PersistentStorage::StoreJournalMode();
        Statement journal(connection, pragma.c_str());
        if (!journal.Prepared()) {
            return journal.ResultCode();
        }
        const int stepCode = journal.Step();
        if (stepCode != SQLITE_ROW && stepCode != SQLITE_DONE) {
            return stepCode;
        }
    }
    const int syncCode = Execute("PRAGMA synchronous=FULL");
    if (syncCode != SQLITE_OK) {
        return syncCode;
    }
    // Leaves an existing table and its rows as they are.
    return Execute(
        "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
}

int PrefsDatabase::CheckIntegrity() {
    // quick_check gives the single row "ok" for a sound file and otherwise rows that describe
    // problems, so the first row settles it. It leaves out the comparison of index content with
    // the table that integrity_check makes, which keeps opening faster.
    Statement check(connection, "PRAGMA quick_check");
    if (!check.Prepared()) {
        return check.ResultCode();
    }
    const int stepCode = check.Step();
    if (stepCode != SQLITE_ROW) {
        // Ending without any verdict counts as damage; other codes, an interrupt for example, pass
        // through for IsUnusableFile to judge.
        return stepCode == SQLITE_DONE ? SQLITE_CORRUPT : stepCode;
    }
    const unsigned char* verdict = sqlite3_column_text(check.Raw(), 0);
    if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

void PrefsDatabase::MoveDamagedFileAside() {
    const std::string stamp = ".corrupt-" + UtcTimestamp();
    std::filesystem::path target = WithSuffix(file, stamp);
    std::error_code error;
    // Two stores set aside within the same second would share a name, so the later ones get "-1",
    // "-2" and so on.
    for (int attempt = 1; std::filesystem::exists(target, error); attempt++) {
        target = WithSuffix(file, stamp + "-" + std::to_string(attempt));
    }
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::Warning("The damaged key-value store cannot be moved aside: " + error.message());
        // If the file cannot be renamed it is deleted, since the new store needs its name. A
        // folder that is not empty survives this, and Open then falls back to memory.
        std::filesystem::remove(file, error);
    } else {
        Log::Warning("The damaged key-value store was moved to " + target.string());
    }
    // The write-ahead log and index belong to the damaged file; they must not be replayed into the new one.
    for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path companionFile = WithSuffix(file, companion);
        if (std::filesystem::exists(companionFile, error)) {
            // They take the new name of the store as well, because SQLite finds a log by adding
            // the suffix to the database's name; the set-aside store stays readable together with
            // its log.
            std::filesystem::rename(companionFile, WithSuffix(target, companion), error);
        }
    }
}

bool PrefsDatabase::RecoverIfDamaged(int resultCode) {
    // False means nothing was touched, and the caller reports the error itself.
    if (!IsDamage(resultCode)) {
        return false;
    }
    Log::Warning("The key-value store " + file.string() + " was damaged while in use (" +
                 sqlite3_errstr(resultCode) + "); it is moved aside and an empty store is used");
    CloseConnection();
    // A store in memory has no file of its own, so whatever lies at that path is left alone.
    if (persistent) {
        MoveDamagedFileAside();
    }
    Open();
    // Tells the caller that the connection is a new one and the operation may be run again.
    return true;
}

int PrefsDatabase::Execute(const char* sql) {
    Statement statement(connection, sql);
    if (!statement.Prepared()) {
        return statement.ResultCode();
    }
    const int stepCode = statement.Step();
    return stepCode == SQLITE_DONE || stepCode == SQLITE_ROW ? SQLITE_OK : stepCode;
}

std::string PrefsDatabase::LastError() const {
    return connection != nullptr ? sqlite3_errmsg(connection) : "no connection";
}

std::optional<PrefsDatabase::StoredValue> PrefsDatabase::Read(std::string_view key) {
    // The second round runs only after RecoverIfDamaged has replaced the store. The limit is armed
    // again each time, because reopening set its own.
    for (int attempt = 0; attempt < 2; attempt++) {
        ArmTimeLimit(StatementTimeLimit);
        Statement select(connection, "SELECT kind, value FROM prefs WHERE key = ?1");
        // Preparing reads the schema and can itself meet damage; the result code then goes through
        // the same tests as one from Step.
        if (select.Prepared()) {
            select.BindText(1, key);
            select.Step();
        }
        if (select.ResultCode() == SQLITE_ROW) {
            StoredValue value;
            value.rawKind = sqlite3_column_int(select.Raw(), 0);
            value.kind = static_cast<Kind>(value.rawKind);
            if (value.kind == Kind::Text) {
                value.bytes = static_cast<std::size_t>(sqlite3_column_bytes(select.Raw(), 1));
                // The size is reported even when the text is left out, which is how GetStoredText
                // tells a text that is too large from an empty one.
                value.tooLarge = value.bytes > MaxTextBytes;
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.Raw(), 1));
                // SQLite gives a null pointer for a value of zero length; text then stays empty.
                // Assigning by length keeps zero bytes inside a text.
                if (!value.tooLarge && bytes != nullptr) {
                    value.text.assign(bytes, value.bytes);
                }
            } else {
                value.number = sqlite3_column_int64(select.Raw(), 1);
            }
            return value;
        }
        // No such key, which is an ordinary answer and is not logged.
        if (select.ResultCode() == SQLITE_DONE) {
            return std::nullopt;
        }
        if (!RecoverIfDamaged(select.ResultCode())) {
            Log::Error("Reading \"" + std::string(key) +
                       "\" from the key-value store failed: " + LastError());
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void PrefsDatabase::Write(std::string_view key, Kind kind, int64_t number, std::string_view text) {
    for (int attempt = 0; attempt < 2; attempt++) {
        ArmTimeLimit(StatementTimeLimit);
        // Inserts the key or replaces its kind and value together, so a key never holds the kind
        // of one write and the value of another.
        Statement upsert(connection,
                         "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        if (upsert.Prepared()) {
            upsert.BindText(1, key);
            upsert.BindInt64(2, static_cast<int64_t>(kind));
            // Only one of number and text is stored, chosen by kind; the other argument is
            // ignored.
            if (kind == Kind::Text) {
                upsert.BindText(3, text);
            } else {
                upsert.BindInt64(3, number);
            }
            // There is no open transaction, so this step also commits. With the WAL journal and
            // FULL sync, the value is on disk once it returns SQLITE_DONE.
            upsert.Step();
        }
        if (upsert.ResultCode() == SQLITE_DONE) {
            return;
        }
        // After a recovery the loop goes round and writes the value into the new store, so this
        // value is kept even though the older ones were set aside.
        if (!RecoverIfDamaged(upsert.ResultCode())) {
            Log::Error("Writing \"" + std::string(key) + "\" to the key-value store failed: " + LastError());
            return;
        }
    }
}

bool PrefsDatabase::Has(std::string_view key) {
    // Reads the whole value to answer, and a failed read counts as not there.
    return Read(key).has_value();
}

void PrefsDatabase::Delete(std::string_view key) {
    ArmTimeLimit(StatementTimeLimit);
    Statement remove(connection, "DELETE FROM prefs WHERE key = ?1");
    if (remove.Prepared()) {
        remove.BindText(1, key);
        remove.Step();
    }
    // Deleting a key that does not exist also ends in SQLITE_DONE. After a recovery there is
    // nothing to repeat, as the new store is empty.
    if (remove.ResultCode() != SQLITE_DONE && !RecoverIfDamaged(remove.ResultCode())) {
        Log::Error("Deleting \"" + std::string(key) + "\" from the key-value store failed: " + LastError());
    }
}

void PrefsDatabase::DeleteAll() {
    ArmTimeLimit(StatementTimeLimit);
    const int resultCode = Execute("DELETE FROM prefs");
    // Recovery needs no second attempt here either, for the same reason.
    if (resultCode != SQLITE_OK && !RecoverIfDamaged(resultCode)) {
        Log::Error("Clearing the key-value store failed: " + LastError());
    }
}

bool PrefsDatabase::Rename(std::string_view from, std::string_view to) {
    ArmTimeLimit(StatementTimeLimit);
    // OR REPLACE removes a row that already holds the new key, which would otherwise break the
    // primary key. The value stays inside SQLite, so even a text too large for Read can be moved.
    // If no row has the old key, nothing changes and the result is still true.
    Statement rename(connection, "UPDATE OR REPLACE prefs SET key = ?2 WHERE key = ?1");
    if (rename.Prepared()) {
        rename.BindText(1, from);
        rename.BindText(2, to);
        rename.Step();
    }
    if (rename.ResultCode() != SQLITE_DONE) {
        Log::Error("Moving \"" + std::string(from) + "\" in the key-value store failed: " + LastError());
        return false;
    }
    return true;
}

std::vector<std::string> PrefsDatabase::KeysStartingWith(std::string_view prefix) {
    ArmTimeLimit(StatementTimeLimit);
    std::vector<std::string> keys;
    // substr instead of LIKE: a prefix may hold "%" or "_".
    Statement select(connection, "SELECT key FROM prefs WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key");
    if (!select.Prepared()) {
        return keys;
    }
    select.BindText(1, prefix);
    while (select.Step() == SQLITE_ROW) {
        keys.push_back(ColumnText(select.Raw(), 0));
    }
    return keys;
}

}  // namespace Engine
