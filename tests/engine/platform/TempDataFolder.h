/*
 * Gives a test a private directory and points Engine::Paths at it. Construct it before the code
 * under test logs or stores anything. The earlier data path is not restored at the end, so a test
 * that nests two of these has to select the outer folder again itself.
 */
#pragma once

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Paths.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// A fresh data folder for one test, made the game's persistent data folder while it lives.
class TempDataFolder {
  public:
    TempDataFolder() {
        // mkdtemp writes the unique name over the X characters, so it needs a string of its own to
        // modify.
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        Engine::Paths::SetPersistentDataPath(folder);
    }
    ~TempDataFolder() {
        // The store is closed before the folder it may have files in is deleted.
        Engine::KeyValueStore::Close();
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // A copy would delete the same folder a second time.
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so a missing file shows up as a
    // failed comparison.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

  private:
    std::filesystem::path folder;
};
