/*
 * Moves a whole game between the data folder and an export line. The record and the rates live in
 * the key-value store, the achievements in a file of their own, so export gathers all three into
 * one payload for SaveText. Import has two steps: ReadImport decodes and checks without writing,
 * and ReplaceStoredGame takes its result and writes it. As several places cannot be replaced in
 * one stroke, the replacement goes backup, achievements, record, rates, and stops at the first
 * failure it detects.
 */
#include "game/transfer/SaveTransfer.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <vector>

#include "engine/platform/FileText.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/achievements/Journal.h"
#include "game/achievements/SaveFileWriter.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/transfer/ImportCheck.h"
#include "game/transfer/SaveText.h"

namespace Stonvik::Transfer {

namespace {

using Achievements::AchievementProgressDataCollection;
using Achievements::Journal;
using Core::Saving::PlayerDataLogic;
using Json = nlohmann::ordered_json;

// The stored achievement progress; an absent file is a game with no progress yet.
std::optional<AchievementProgressDataCollection> StoredAchievements(std::string& problem) {
    if (!Journal::SaveExists()) {
        return AchievementProgressDataCollection{};
    }
    const auto text = Engine::FileText::Read(Journal::SaveFilePath());
    std::vector<std::string> problems;
    // Single problems found by Parse are dropped here; only a missing collection counts as
    // unreadable. ImportCheck is stricter with the same data.
    auto progress = text ? AchievementProgressDataCollection::Parse(*text, problems) : std::nullopt;
    if (!progress) {
        problem = "the achievement file cannot be read";
    }
    return progress;
}

// A rate that was never stored is left out instead of written as 0, so the importing side can tell
// the two apart.
Json RatesOfThisFolder() {
    Json rates = Json::object();
    for (std::string_view key : {PlayerDataLogic::IncomeRateKey, PlayerDataLogic::CrushedRateKey}) {
        if (Engine::KeyValueStore::HasKey(key)) {
            rates[std::string(key)] = Engine::KeyValueStore::GetFloat(key, 0.0f);
        }
    }
    return rates;
}

// Turns the text of ToJson back into a JSON object, because ImportCheck refuses achievements that
// are embedded as a string.
Json AchievementsJson(const AchievementProgressDataCollection& progress) {
    return Json::parse(progress.ToJson());
}

// A file name for the backup that no earlier backup of the same second holds.
std::filesystem::path FreshBackupPath() {
    // The stamp is in UTC, so the names sort by time even when the machine changes its time zone.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::filesystem::path folder = SaveTransfer::BackupFolderPath();
    std::filesystem::path path = folder / ("replaced-" + std::string(stamp) + ".txt");
    // A second backup within the same second gets "-2" before ".txt", a third "-3". Without this
    // it would overwrite the first.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = folder / ("replaced-" + std::string(stamp) + "-" + std::to_string(n) + ".txt");
    }
    return path;
}

// Everything the folder holds of the replaced game, also when its record is damaged (then as text), so
// the backup never loses what the store had.
std::optional<std::string> BackupLineOfStoredGame() {
    const std::string recordText = Engine::KeyValueStore::GetString(PlayerDataLogic::SaveKey, "");
    const bool hasAchievements = Journal::SaveExists();
    // Nothing to lose: no record and no achievement file means no backup is made. Either one alone
    // is enough to make one.
    if (recordText.empty() && !hasAchievements) {
        return std::nullopt;
    }
    Json payload = Json::object();
    const Json record = Json::parse(recordText, nullptr, false);
    // Text that does not parse is carried as a JSON string. ExportStoredGame refuses such a record
    // instead, since its line is meant for importing.
    payload["record"] = record.is_discarded() ? Json(recordText) : record;
    std::string ignored;
    const auto progress = StoredAchievements(ignored);
    if (progress) {
        payload["achievements"] = AchievementsJson(*progress);
    } else {
        // The file exists but did not parse, so its raw text is kept in place of the object.
        payload["achievements"] = Engine::FileText::Read(Journal::SaveFilePath()).value_or("");
    }
    payload["rates"] = RatesOfThisFolder();
    return SaveText::Encode(payload);
}

// Puts the replaced game's achievement file back when its record could not be replaced, so the folder
// never holds the achievements of one game with the record of another.
void RestoreAchievementFile(const std::optional<std::string>& text) {
    // Runs while another failure is already being reported, so an exception is only logged and the
    // caller can still return its own problem. An empty text stands for no file before the import,
    // hence the deletion.
    try {
        if (text) {
            Achievements::SaveFileWriter::WriteAtomically(Journal::SaveFilePath(), *text);
        } else {
            Journal::DeleteSave();
        }
    } catch (const std::exception& error) {
        Engine::Log::Error("Could not put the replaced achievement file back: " + std::string(error.what()));
    }
}

}  // namespace

std::filesystem::path SaveTransfer::BackupFolderPath() {
    return Engine::Paths::PersistentDataPath() / std::filesystem::path(BackupFolder);
}

SaveTransfer::Exported SaveTransfer::ExportStoredGame() {
    const std::string recordText = Engine::KeyValueStore::GetString(PlayerDataLogic::SaveKey, "");
    if (recordText.empty()) {
        return {std::nullopt, "There is no saved game to export yet."};
    }
    const Json record = Json::parse(recordText, nullptr, false);
    // Valid JSON is not enough: a bare number or list parses but is no record.
    if (record.is_discarded() || !record.is_object()) {
        return {std::nullopt, "The saved game cannot be read, so it cannot be exported."};
    }
    std::string problem;
    const auto progress = StoredAchievements(problem);
    if (!progress) {
        return {std::nullopt, "The saved game cannot be exported: " + problem + "."};
    }
    Json payload = Json::object();
    payload["record"] = record;
    payload["achievements"] = AchievementsJson(*progress);
    payload["rates"] = RatesOfThisFolder();
    return {SaveText::Encode(payload), ""};
}

// The refusal of whichever stage failed is passed on unchanged. The game is set only when both the
// line and its content passed.
SaveTransfer::Checked SaveTransfer::ReadImport(std::string_view text) {
    const SaveText::Decoded decoded = SaveText::Decode(text);
    if (!decoded.payload) {
        return {std::nullopt, decoded.refusal};
    }
    ImportCheck::Result checked = ImportCheck::Check(*decoded.payload);
    return {std::move(checked.game), checked.refusal};
}

// Expects a game that came through ReadImport; the content is not checked again here. On failure
// done stays false and problem is set, while backup may already name a written file.
SaveTransfer::Replaced SaveTransfer::ReplaceStoredGame(const ImportedGame& game) {
    Replaced result;
    try {
        // Everything that builds the backup sits inside the try, because parsing, dumping and the
        // file system calls can throw as well as the write. At this point nothing of the stored
        // game has been changed.
        if (const auto backupLine = BackupLineOfStoredGame()) {
            const std::filesystem::path path = FreshBackupPath();
            // The added newline does no harm on import, as Decode trims white space at the ends.
            Achievements::SaveFileWriter::WriteAtomically(path, *backupLine + "\n");
            result.backup = path;
        }
    } catch (const std::exception& error) {
        result.problem =
            "The game was not replaced: its backup could not be written (" + std::string(error.what()) + ").";
        Engine::Log::Error(result.problem);
        return result;
    }
    // Has to be read before the next write replaces the file. The raw text is kept, so a restore
    // does not depend on it being parseable.
    const std::optional<std::string> replacedAchievements =
        Journal::SaveExists() ? Engine::FileText::Read(Journal::SaveFilePath()) : std::nullopt;
    try {
        // The achievements go before the record because their old text is in hand and can be put
        // back if the record then fails.
        Achievements::SaveFileWriter::WriteAtomically(Journal::SaveFilePath(), game.achievements.ToJson());
    } catch (const std::exception& error) {
        result.problem = "The game was not replaced: the achievement file could not be written (" +
                         std::string(error.what()) + ").";
        Engine::Log::Error(result.problem);
        return result;
    }
    const std::string recordText = game.record.dump();
    Engine::KeyValueStore::SetString(PlayerDataLogic::SaveKey, recordText);
    // Reading the value back is the only way this function learns whether the record was stored;
    // SetString gives it no result to test.
    if (Engine::KeyValueStore::GetString(PlayerDataLogic::SaveKey, "") != recordText) {
        RestoreAchievementFile(replacedAchievements);
        result.problem = "The imported game could not be stored; the replaced game is kept in " +
                         (result.backup ? result.backup->string() : std::string("no backup")) + ".";
        Engine::Log::Error(result.problem);
        return result;
    }
    // The rates come last, so a failed import leaves the stored ones as they were.
    if (game.incomeRate) {
        Engine::KeyValueStore::SetFloat(PlayerDataLogic::IncomeRateKey, *game.incomeRate);
    }
    if (game.crushedRate) {
        Engine::KeyValueStore::SetFloat(PlayerDataLogic::CrushedRateKey, *game.crushedRate);
    }
    Engine::Log::Info(
        "Imported a saved game" +
        (result.backup ? "; the replaced game is kept in " + result.backup->string() : std::string()));
    result.done = true;
    return result;
}

}  // namespace Stonvik::Transfer
