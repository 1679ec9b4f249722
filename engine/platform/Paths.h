#pragma once

#include <cstdint>
#include <filesystem>

namespace Engine {

// Where the game keeps its files. The persistent data folder holds saves, prefs and the log; the asset
// folder holds the shipped content and is only ever read.
class Paths {
  public:
    // The data folder: the one set by SetPersistentDataPath (the --data-dir option), else
    // $XDG_DATA_HOME/gravelmoor, else ~/.local/share/gravelmoor. Created on first use.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);
    // Goes back to the default data folder.
    static void ResetPersistentDataPath();
    // Grows by one each time the data folder is set, so holders of open files know to reopen them.
    static uint64_t PersistentDataGeneration();

    // The read-only content folder: the one set by SetAssetPath, else "assets" next to the executable.
    static std::filesystem::path AssetPath();
    static void SetAssetPath(const std::filesystem::path& path);
    static void ResetAssetPath();

  private:
    static std::filesystem::path DefaultPersistentDataPath();
    static std::filesystem::path DefaultAssetPath();
};

}  // namespace Engine
