#pragma once

#include <cstdint>
#include <string_view>

#include "game/core/saving/PlayerSaveData.h"

namespace Stonvik::Core {
class Player;
}

namespace Stonvik::Core::Saving {

// Writes the player's progress as one JSON record into the key-value store and reads it back. The
// machine models are stored as upgrade levels and rebuilt on load by repeating their upgrade steps.
// Main thread only; a save has reached the disk when SavePlayer returns.
class PlayerDataLogic {
  public:
    // Key of the record in the key-value store.
    static constexpr std::string_view SaveKey = "GravelmoorSave";
    // Where a stored text that could not be read is kept, so a damaged record is never lost to the
    // next save.
    static constexpr std::string_view CorruptBackupKey = "GravelmoorSave.corrupt";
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

    static PlayerSaveData MapPlayerToGameData(const Player* player);
    static float MapGameSaveDataToPlayerState(Player* player, const PlayerSaveData& record);
    // Seconds from the record's moment to now (negative when the clock went back).
    static double LoadDate(const PlayerSaveData& record);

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
    static void KeepUnreadableRecord(std::string_view text, std::string_view reason);
};

}  // namespace Stonvik::Core::Saving
