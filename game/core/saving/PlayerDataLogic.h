#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/saving/PlayerSaveData.h"

namespace Stonvik::Core {
class Player;
}

namespace Stonvik::Core::Saving {

class BackupRing;

// Writes the player's progress as one JSON record into the key-value store and reads it back. The
// machine models are stored as upgrade levels and rebuilt on load by repeating their upgrade steps.
// Main thread only; a save has reached the disk when SavePlayer returns.
class PlayerDataLogic {
  public:
    // Key of the record in the key-value store.
    static constexpr std::string_view SaveKey = "GravelmoorSave";
    // Damaged records are kept under this prefix and a UTC moment ("GravelmoorSave.corrupt-20261223-
    // 221500-1"), so the next save never replaces one; the oldest go once there are more than
    // MaxDamagedRecords or they hold more than MaxDamagedBytes.
    static constexpr std::string_view DamagedRecordPrefix = "GravelmoorSave.corrupt-";
    static constexpr int MaxDamagedRecords = 8;
    static constexpr std::size_t MaxDamagedBytes = 16 * 1024 * 1024;
    // The last good records, as files in this folder of the data folder.
    static constexpr std::string_view BackupFolder = "SaveData/Backups";
    // Log lines show at most this much of a record, and its length when cut.
    static constexpr std::size_t MaxLoggedRecord = 4096;
    // Money and kilograms per second of the current run (32-bit floats), written by saves of runs
    // longer than 15 s and read by the bonus estimate and the idle income.
    static constexpr std::string_view IncomeRateKey = "income_s";
    static constexpr std::string_view CrushedRateKey = "crushed_s";

    // Saves Player::Instance, the achievement journal and the run rates. Without a player only the
    // journal is saved and the stored record stays as it is.
    static void SavePlayer();
    // Applies the stored record to Player::Instance; returns the seconds since it was written (0 when
    // there is no usable record, and for a moment before the year 1800).
    static float LoadPlayer();

    // False after a load that found a record it could not read (or a store that keeps nothing across
    // runs) and no good backup either: the game in play is then a new one, not the player's.
    static bool LastLoadRestoredAGame() { return !lastLoadLostTheGame; }
    // Saves begun in this process: tells the frames that saved (which may allocate) from the others.
    static std::int64_t SavesWritten() { return savesWritten; }
    // The good copies of the record, newest first once the record has been saved.
    static BackupRing Backups();

    static PlayerSaveData MapPlayerToGameData(const Player* player);
    static float MapGameSaveDataToPlayerState(Player* player, const PlayerSaveData& record);
    // Seconds from the record's moment to now (negative when the clock went back), or the fixed time
    // away when one is set.
    static double LoadDate(const PlayerSaveData& record);
    // Headless runs that must play the same game whenever they start: a loaded record counts this many
    // seconds away instead of the calendar's. nullopt goes back to the calendar.
    static void SetTimeAway(std::optional<double> seconds) { fixedTimeAway = seconds; }

  private:
    static void SaveBasicValues(const Player* player, PlayerSaveData& record);
    static void PrepareLineSaveData(const Player* player, PlayerSaveData& record);
    static void PrepareGeneratorSaveData(const Player* player, PlayerSaveData& record);
    static void PrepareWheelSaveData(const Player* player, PlayerSaveData& record);
    static void SaveRunRates(const Player* player);

    static void LoadBasicValues(const PlayerSaveData& record, Player* player);
    static void LoadSelectedOre(const PlayerSaveData& record, Player* player);
    static void LoadVisualWheel(const PlayerSaveData& record, Player* player);
    static void LoadMoney(const PlayerSaveData& record, Player* player);
    static void LoadGenerator(const PlayerSaveData& record, Player* player);
    static void LoadProductionLine(const PlayerSaveData& record, Player* player);
    static void LoadWheel(const PlayerSaveData& record, Player* player);
    static void LoadHaloweenData(const PlayerSaveData& record, Player* player);
    static float LoadRecord();
    static void KeepRecordCopy();
    // Moves the unreadable record to a damaged-record key of its own; returns that key ("" on failure).
    static std::string KeepDamagedRecord();
    static void DropOldDamagedRecords();
    static std::optional<float> LoadNewestGoodBackup(std::string_view reason, const std::string& keptAs);
    static void LogRecord(std::string_view prefix, std::string_view text);

    static inline bool lastLoadLostTheGame = false;
    static inline std::int64_t savesWritten = 0;
    static inline std::optional<double> fixedTimeAway;
};

}  // namespace Stonvik::Core::Saving
