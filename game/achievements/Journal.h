#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementProgressDataCollection.h"

namespace Stonvik::Achievements {

// The achievement journal: one list of achievements for the whole run, progress reported by title (or
// id), and its own save file "achievement-save.json" under "SaveData/Achievements" of the data folder.
// Main thread only.
class Journal {
  public:
    // Every achievement, in definition order. A deque, so references handed to listeners stay valid
    // while definitions are appended.
    static inline std::deque<Achievement> achievementMaster;
    // Folder of the save file inside the persistent data folder.
    static constexpr std::string_view saveDataPath = "/SaveData/Achievements/";
    static constexpr std::string_view saveFileName = "achievement-save.json";

    // Adds `amount` to an achievement still short of its target and grants it when the target is
    // reached; an achievement at its target is left alone. Unknown titles or ids are logged.
    static void Increment(std::string_view title, int amount);
    static void Increment(int id, int amount);
    static void Increment(Achievement& achievement, int amount);

    // Sets the progress. triggerGrant runs the completion check (grant, or back to in progress below
    // the target); without it an achievement at its target is marked completed silently. safeValue
    // clamps a value above the target down to it. Unknown titles or ids are logged, nothing changes.
    static void SetValue(std::string_view title, int value, bool triggerGrant, bool safeValue);
    static void SetValue(int id, int value, bool triggerGrant, bool safeValue);
    static void SetValue(Achievement& achievement, int value, bool triggerGrant, bool safeValue);

    // Takes `amount` off a positive value (it may go below 0) and re-checks completion.
    static void Decrease(std::string_view title, int amount);
    static void Decrease(int id, int amount);
    static void Decrease(Achievement& achievement, int amount);

    // First achievement with this id or exact title, or null (with the warning "Stat ... doesn't exist!").
    static Achievement* GetAchievement(int id);
    static Achievement* GetAchievement(std::string_view title);
    // The same without the warning, for callers that handle a missing title themselves.
    static Achievement* FindAchievement(std::string_view title);
    // The progress as a float; 0 for an unknown achievement.
    static float GetAchievementValue(int id);
    static float GetAchievementValue(std::string_view title);
    static int GetAchievementScore();

    // Appends a definition to the list.
    static void Create(const Achievement& achievement);
    // Changes whenever the list is added to or cleared: what a caller found in it stays valid as long
    // as this number does.
    static std::uint64_t ListRevision() { return listRevision; }

    // Writes every achievement's (id, value) to the save file; failures are logged, the list unchanged.
    static void Save();
    // Applies the save file to the list, matching entries by id (at most as many entries as the list
    // has achievements), without granting anything. A missing file changes nothing; an unreadable or
    // damaged one is logged and moved aside so its progress is kept for recovery. With no achievements
    // defined yet the file is left untouched for the load that follows the definitions.
    static void Load();
    static bool SaveExists();
    // Deletes the save file and its backups.
    static void DeleteSave();
    // While set (a run whose saved game could not be loaded), Save never writes a value below the one
    // already in the file: a blank game's progress must not replace the player's.
    static void KeepBetterSavedProgress(bool keep);
    // Every achievement back to 0 and not completed, then saved.
    static void ResetAllStats();

    // Empties the list and the score: a fresh journal (the start of a new run, and tests).
    static void Clear();

    // The folder and the file of the save in the current persistent data folder.
    static std::filesystem::path SaveFolder();
    static std::filesystem::path SaveFilePath();
    // Where the last good copies of the save file are kept.
    static std::filesystem::path BackupFolder();
    // Damaged save files kept beside the save; the oldest go beyond this many.
    static constexpr int MaxKeptDamagedSaves = 8;

  private:
    static inline std::uint64_t listRevision = 0;

    struct SavedProgress {
        AchievementProgressDataCollection collection;
        // Entries left out as unreadable; the file is then kept aside after its good entries are applied.
        std::vector<std::string> problems;
    };
    // The save file's progress, or nothing (with the reason) when it cannot be read or parsed.
    static std::optional<SavedProgress> ReadProgress(const std::filesystem::path& path, std::string& reason);
    static void Apply(const SavedProgress& saved, const std::filesystem::path& source);
    // Applies the newest backup that reads whole; returns its path, or nothing when none does.
    static std::optional<std::filesystem::path> LoadNewestGoodBackup();
    static void KeepBackupOfWrittenFile();
    static void RaiseToSavedValues(AchievementProgressDataCollection& progress);
    static void DropOldDamagedSaves();

    static inline bool keepBetterSaved = false;
};

}  // namespace Stonvik::Achievements
