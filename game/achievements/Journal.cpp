/*
 * Holds the run's achievement progress and keeps it on disk. Changes made by title or id are
 * resolved to an entry of the list, then go through the completion check and a change
 * notification. Save takes a snapshot of ids and values, writes it atomically and backs it up once
 * it reads back whole. Load does the reverse through ReadProgress and Apply, and turns to the
 * backups when the file is missing or unreadable. It needs the definitions in the list first,
 * because saved values are matched to them by id.
 */
#include "game/achievements/Journal.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementEvents.h"
#include "game/achievements/AchievementProgressDataCollection.h"
#include "game/achievements/SaturatingMath.h"
#include "game/achievements/SaveFileWriter.h"
#include "game/core/saving/BackupRing.h"

namespace Stonvik::Achievements {

namespace {

void WarnUnknownTitle(std::string_view title) {
    Engine::Log::Warning(
        "Achievement " + std::string(title) +
        " could not be found. Make sure the achievement title matches the data in Journal Manager");
}

void WarnUnknownId(int id) {
    Engine::Log::Warning("Achievement " + std::to_string(id) +
                         " could not be found. Double check your IDs in the Journal Manager.");
}

// Keeps a save file the journal could not use beside the original, so its progress can still be
// recovered by hand, and the next save starts a clean file.
void KeepDamagedSave(const std::filesystem::path& path) {
    // A failed move is only logged, so Load can still go on to the backups.
    try {
        const auto aside = SaveFileWriter::MoveAside(path);
        Engine::Log::Warning("Damaged achievement save kept as " + aside.string());
    } catch (const std::exception& error) {
        Engine::Log::Error("Could not move the damaged achievement save " + path.string() +
                           " aside: " + error.what());
    }
}

// Built anew for each use, so it follows the folder BackupFolder gives at that moment.
Core::Saving::BackupRing SaveBackups() {
    return Core::Saving::BackupRing(Journal::BackupFolder(), std::string(Journal::saveFileName));
}

}  // namespace

void Journal::Increment(std::string_view title, int amount) {
    Achievement* achievement = GetAchievement(title);
    if (achievement == nullptr) {
        WarnUnknownTitle(title);
        return;
    }
    Increment(*achievement, amount);
}

void Journal::Increment(int id, int amount) {
    Achievement* achievement = GetAchievement(id);
    if (achievement == nullptr) {
        WarnUnknownId(id);
        return;
    }
    Increment(*achievement, amount);
}

void Journal::Increment(Achievement& achievement, int amount) {
    // An achievement at its target stops here, so further increments neither repeat the completion
    // check nor notify listeners.
    if (achievement.value >= achievement.neededValue) {
        return;
    }
    // The sum is not clamped to the target here: 8 plus 5 with a target of 10 is handed on as 13.
    achievement.value = SaturatingMath::Add(achievement.value, amount);
    AchievementController::CheckForCompletion(achievement);
    // Sent after the check, so listeners see an achievement whose completion has already been
    // judged.
    AchievementEvents::AchievementValueChanged(achievement);
}

void Journal::SetValue(std::string_view title, int value, bool triggerGrant, bool safeValue) {
    // GetAchievement has already logged a miss, so an unknown title needs no second warning here.
    if (Achievement* achievement = GetAchievement(title)) {
        SetValue(*achievement, value, triggerGrant, safeValue);
    }
}

void Journal::SetValue(int id, int value, bool triggerGrant, bool safeValue) {
    if (Achievement* achievement = GetAchievement(id)) {
        SetValue(*achievement, value, triggerGrant, safeValue);
    }
}

void Journal::SetValue(Achievement& achievement, int value, bool triggerGrant, bool safeValue) {
    achievement.value = value;
    // Runs before the lines below set the completed flag, so the check sees the flag as it was
    // before this call.
    if (triggerGrant) {
        AchievementController::CheckForCompletion(achievement);
    }
    // With a target of 10, a value of 15 becomes 10 under safeValue and stays 15 without it. A
    // value below the target leaves the completed flag untouched here; only the check above can
    // take completion back.
    if (achievement.value >= achievement.neededValue) {
        achievement.completed = true;
        if (safeValue) {
            achievement.value = achievement.neededValue;
        }
    }
    AchievementEvents::AchievementValueChanged(achievement);
}

void Journal::Decrease(std::string_view title, int amount) {
    Achievement* achievement = GetAchievement(title);
    if (achievement == nullptr) {
        WarnUnknownTitle(title);
        return;
    }
    Decrease(*achievement, amount);
}

void Journal::Decrease(int id, int amount) {
    Achievement* achievement = GetAchievement(id);
    if (achievement == nullptr) {
        WarnUnknownId(id);
        return;
    }
    Decrease(*achievement, amount);
}

void Journal::Decrease(Achievement& achievement, int amount) {
    // Only the starting value is tested: 3 minus 5 gives -2, and the next call then returns here
    // without a notification.
    if (achievement.value <= 0) {
        return;
    }
    achievement.value = SaturatingMath::Subtract(achievement.value, amount);
    AchievementController::CheckForCompletion(achievement);
    AchievementEvents::AchievementValueChanged(achievement);
}

// Scans from the front, so of several entries with one id only the first is reachable. The pointer
// refers into the list and must not be used after Clear.
Achievement* Journal::GetAchievement(int id) {
    for (auto& achievement : achievementMaster) {
        if (achievement.id == id) {
            return &achievement;
        }
    }
    Engine::Log::Warning("Stat " + std::to_string(id) + " doesn't exist!");
    return nullptr;
}

Achievement* Journal::FindAchievement(std::string_view title) {
    for (auto& achievement : achievementMaster) {
        if (achievement.title == title) {
            return &achievement;
        }
    }
    return nullptr;
}

Achievement* Journal::GetAchievement(std::string_view title) {
    Achievement* achievement = FindAchievement(title);
    if (achievement == nullptr) {
        Engine::Log::Warning("Stat \"" + std::string(title) + "\" doesn't exist!");
    }
    return achievement;
}

float Journal::GetAchievementValue(int id) {
    const Achievement* achievement = GetAchievement(id);
    return achievement != nullptr ? static_cast<float>(achievement->value) : 0.0f;
}

float Journal::GetAchievementValue(std::string_view title) {
    const Achievement* achievement = GetAchievement(title);
    return achievement != nullptr ? static_cast<float>(achievement->value) : 0.0f;
}

int Journal::GetAchievementScore() {
    return AchievementController::CurrentAchievementScore;
}

void Journal::Create(const Achievement& achievement) {
    achievementMaster.push_back(achievement);
    // Appending to a deque leaves references to existing entries valid, but a cached miss may now
    // be a hit, so the revision moves here too.
    ++listRevision;
}

void Journal::Save() {
    AchievementProgressDataCollection progress;
    for (const auto& achievement : achievementMaster) {
        progress.achievementProgressList.emplace_back(achievement.id, achievement.value);
    }
    // Raises only the snapshot about to be written; the values in the list stay as they are.
    if (keepBetterSaved) {
        RaiseToSavedValues(progress);
    }
    try {
        SaveFileWriter::WriteAtomically(SaveFilePath(), progress.ToJson());
    } catch (const std::exception& error) {
        Engine::Log::Error("Could not save achievements: " + std::string(error.what()));
        // Leaves before the backup step, because the file on disk is not the snapshot just
        // composed.
        return;
    }
    KeepBackupOfWrittenFile();
}

void Journal::RaiseToSavedValues(AchievementProgressDataCollection& progress) {
    std::string reason;
    const auto saved = ReadProgress(SaveFilePath(), reason);
    // Without a usable file there is nothing to protect, and the snapshot is written as it is.
    if (!saved) {
        return;
    }
    std::map<int, int> savedValues;
    for (const auto& entry : saved->collection.achievementProgressList) {
        savedValues.emplace(entry.id, entry.value);  // the first entry of an id counts, as on load
    }
    for (auto& entry : progress.achievementProgressList) {
        const auto found = savedValues.find(entry.id);
        // The higher value wins per id: 7 in the file against 2 in the run writes 7, while 3
        // against 5 writes 5.
        if (found != savedValues.end() && found->second > entry.value) {
            entry.value = found->second;
        }
    }
}

void Journal::KeepBackupOfWrittenFile() {
    std::string reason;
    // Reads the file back from disk instead of trusting the text in memory, so a copy that does
    // not parse whole never enters the backups.
    const auto written = ReadProgress(SaveFilePath(), reason);
    if (!written || !written->problems.empty()) {
        Engine::Log::Warning("The achievement save did not read back whole; no backup kept of it");
        return;
    }
    if (const auto text = Engine::FileText::Read(SaveFilePath())) {
        SaveBackups().Keep(*text);
    }
}

// There are three outcomes: nothing when the text cannot be read or parsed at all, a result with
// problems when some entries were left out, and a result without problems when the save is whole.
// Callers rely on the difference, as Load uses a partial save but LoadNewestGoodBackup passes over
// a partial backup.
std::optional<Journal::SavedProgress> Journal::ReadProgress(const std::filesystem::path& path,
                                                            std::string& reason) {
    const std::optional<std::string> text =
        Engine::FileText::Read(path, Engine::FileText::DefaultMaxBytes, &reason);
    if (!text) {
        return std::nullopt;
    }
    SavedProgress saved;
    auto parsed = AchievementProgressDataCollection::Parse(*text, saved.problems);
    if (!parsed) {
        reason = "it is no achievement save";
        return std::nullopt;
    }
    saved.collection = std::move(*parsed);
    return saved;
}

void Journal::Apply(const SavedProgress& saved, const std::filesystem::path& source) {
    const auto& entries = saved.collection.achievementProgressList;
    std::set<int> applied;
    // Stops at the shorter of the two lists: with 3 achievements and 5 entries only the first 3
    // entries are looked at. A repeated id still uses up its place.
    for (std::size_t i = 0; i < achievementMaster.size() && i < entries.size(); ++i) {
        // A repeated id would overwrite the first value with a later one; the first one counts.
        if (!applied.insert(entries[i].id).second) {
            Engine::Log::Warning("Achievement save " + source.string() + ": entry " + std::to_string(i) +
                                 " repeats id " + std::to_string(entries[i].id) +
                                 "; the first entry is kept");
            continue;
        }
        // No grant is triggered and nothing is clamped, so a saved 12 with a target of 10 silently
        // comes back as 12 and completed. Listeners are still notified of each value.
        SetValue(entries[i].id, entries[i].value, false, false);
    }
}

std::optional<std::filesystem::path> Journal::LoadNewestGoodBackup() {
    for (const auto& copy : SaveBackups().NewestFirst()) {
        std::string problem;
        const auto saved = ReadProgress(copy, problem);
        if (!saved || !saved->problems.empty()) {
            Engine::Log::Warning("The achievement backup " + copy.string() + " cannot be read either");
            continue;
        }
        Apply(*saved, copy);
        return copy;
    }
    return std::nullopt;
}

void Journal::Load() {
    // Before the definitions are read there is nothing to apply the save to, and a save judged then
    // would be kept aside as damaged for one bad entry, taking its good entries with it.
    if (achievementMaster.empty()) {
        return;
    }
    const std::filesystem::path path = SaveFilePath();
    try {
        if (!SaveExists()) {
            // No file, yet good copies: the file was lost, not the progress.
            if (const auto backup = LoadNewestGoodBackup()) {
                Engine::Log::Warning("There is no achievement save " + path.string() +
                                     "; resumed from the newest good backup " + backup->string());
            }
            return;
        }
        std::string reason;
        const auto saved = ReadProgress(path, reason);
        if (!saved) {
            // Moved away before the backup is applied, so the next Save does not overwrite the
            // damaged file. The cleanup follows the move so that it counts the new file as well.
            KeepDamagedSave(path);
            DropOldDamagedSaves();
            const auto backup = LoadNewestGoodBackup();
            Engine::Log::Error("The achievement save " + path.string() + " could not be read (" + reason +
                               "); " +
                               (backup ? "resumed from the newest good backup " + backup->string()
                                       : std::string("its progress was not loaded")));
            return;
        }
        // The readable entries are used before the file is moved aside; the problems only decide
        // whether it is kept for recovery.
        Apply(*saved, path);
        if (!saved->problems.empty()) {
            for (const auto& problem : saved->problems) {
                Engine::Log::Warning("Achievement save " + path.string() + ": " + problem);
            }
            KeepDamagedSave(path);
            DropOldDamagedSaves();
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

void Journal::DropOldDamagedSaves() {
    // "<file>.corrupt-<YYYYMMDD-HHMMSS>[-n]": by moment, then by number within one second.
    const std::string prefix = std::string(saveFileName) + ".corrupt-";
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads end the loop on a missing or unreadable folder instead of throwing.
    // Names are collected first, so nothing is removed while the folder is being walked.
    for (std::filesystem::directory_iterator entry(SaveFolder(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with(prefix)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end(), [&prefix](const std::string& a, const std::string& b) {
        // The moment is 15 characters long: 8 for the day, a dash and 6 for the time.
        const std::size_t stampEnd = prefix.size() + 15;
        const int byMoment = a.compare(0, stampEnd, b, 0, stampEnd);
        if (byMoment != 0) {
            return byMoment < 0;
        }
        // Within one second the shorter name is older, so "-2" comes before "-10", which plain
        // text order would reverse.
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    // With 10 names and a limit of 8 this removes indexes 0 and 1. Adding the limit to i, rather
    // than subtracting it from the unsigned size, avoids a wrap when there are fewer than 8 names.
    for (std::size_t i = 0; i + MaxKeptDamagedSaves < names.size(); ++i) {
        Engine::Log::Warning("The oldest kept damaged achievement save " + names[i] +
                             " is dropped to make room");
        std::filesystem::remove(SaveFolder() / names[i], error);
    }
}

bool Journal::SaveExists() {
    std::error_code error;
    // A failed query counts as no file, because this overload returns false on error.
    return std::filesystem::exists(SaveFilePath(), error);
}

void Journal::KeepBetterSavedProgress(bool keep) {
    keepBetterSaved = keep;
}

void Journal::DeleteSave() {
    // The backups have to go as well, since Load would take a missing file with good copies left
    // for a lost save and restore it.
    SaveBackups().DeleteAll();
    std::error_code error;
    std::filesystem::remove(SaveFilePath(), error);
    // Removing a file that does not exist sets no error, so deleting twice logs nothing.
    if (error) {
        Engine::Log::Error("Could not delete the achievement save: " + error.message());
    }
}

void Journal::ResetAllStats() {
    for (auto& achievement : achievementMaster) {
        // Written directly rather than through SetValue, so no completion check or change
        // notification runs.
        achievement.value = 0;
        achievement.completed = false;
    }
    Save();
}

void Journal::Clear() {
    keepBetterSaved = false;
    achievementMaster.clear();
    // Tells holders of pointers into the list that these no longer hold. The save file itself is
    // not touched.
    ++listRevision;
    AchievementController::CurrentAchievementScore = 0;
}

std::filesystem::path Journal::SaveFolder() {
    // The leading slash is cut because joining an absolute path would discard the data folder.
    // "SaveData/Achievements/" then loses its trailing slash through parent_path.
    return Engine::Paths::PersistentDataPath() / std::filesystem::path(saveDataPath.substr(1)).parent_path();
}

std::filesystem::path Journal::SaveFilePath() {
    return SaveFolder() / saveFileName;
}

std::filesystem::path Journal::BackupFolder() {
    return SaveFolder() / "Backups";
}

}  // namespace Stonvik::Achievements
