#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Random.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

// What every benchmark of the real game needs before it builds a scene: the assets the build copied next
// to the programs, a throw-away data folder (removed when the benchmark ends), a quiet log and a fixed
// seed, so two runs measure the same game.
class BenchScratch {
  public:
    BenchScratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dataFolder = pattern;
        Engine::Paths::SetPersistentDataPath(dataFolder);
        Engine::Paths::SetAssetPath(BuiltAssets());
        Engine::Log::SetEchoToStderr(false);
        Engine::Random::Seed(1);
    }
    ~BenchScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder, ignored);
    }
    BenchScratch(const BenchScratch&) = delete;
    BenchScratch& operator=(const BenchScratch&) = delete;

    const std::filesystem::path& Folder() const { return dataFolder; }

    // Bench programs live in <build>/bench, the assets in <build>/assets.
    static std::filesystem::path BuiltAssets() {
        std::error_code error;
        std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
        return executable.parent_path().parent_path() / "assets";
    }

  private:
    std::filesystem::path dataFolder;
};
