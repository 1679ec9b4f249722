#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/transfer/ImportedGame.h"

namespace Stonvik::Transfer {

// Carries the stored game of this data folder (the save record, the achievement file and the run rates)
// out as one export line and replaces it with a game read from one. Works on what is stored, so the
// running game saves first and reloads after an import. Main thread only.
class SaveTransfer {
  public:
    // The replaced game is kept, as an export line that can be imported back, in this folder.
    static constexpr std::string_view BackupFolder = "SaveData/Replaced";

    struct Exported {
        std::optional<std::string> text;
        std::string problem;
    };
    struct Checked {
        std::optional<ImportedGame> game;
        std::string refusal;
    };
    struct Replaced {
        bool done = false;
        // The export line of the game that was replaced (none when the folder held no game).
        std::optional<std::filesystem::path> backup;
        std::string problem;
    };

    // The stored game as one line; a problem when there is no stored game or its record is unreadable.
    static Exported ExportStoredGame();
    // Decodes and checks a pasted line completely; nothing is written.
    static Checked ReadImport(std::string_view text);
    // Keeps the stored game as a backup line, then writes the imported one in its place. When the backup
    // cannot be written nothing is replaced.
    static Replaced ReplaceStoredGame(const ImportedGame& game);

    static std::filesystem::path BackupFolderPath();
};

}  // namespace Stonvik::Transfer
