/*
 * Works out the data and asset folders from an override or a default, and numbers the changes of
 * the data folder. The overrides, the number and the last folder created share one mutex. Log
 * calls into this code and this code logs, so the mutex must not be held while a line is written.
 */
#include "engine/platform/Paths.h"

#include "engine/platform/Log.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace Engine {

namespace {

struct PathState {
    std::mutex mutex;
    std::optional<std::filesystem::path> persistentOverride;
    std::optional<std::filesystem::path> assetOverride;
    // Compared for equality by KeyValueStore and Log to tell whether their open file still belongs
    // to the current folder.
    uint64_t generation = 0;
    // The folder already made on disk, so the common path costs no system call.
    std::filesystem::path createdFolder;
};

PathState& State() {
    static PathState state;
    return state;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    // On Linux this link names the running program, so the assets are found whatever the working
    // directory is.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return executable.parent_path();
}

}  // namespace

std::filesystem::path Paths::PersistentDataPath() {
    std::filesystem::path folder;
    bool mustCreate = false;
    {
        PathState& state = State();
        std::lock_guard lock(state.mutex);
        // The default is worked out again on each call and under the mutex, so
        // DefaultPersistentDataPath must neither lock nor log.
        folder = state.persistentOverride ? *state.persistentOverride : DefaultPersistentDataPath();
        // Only the last folder created is remembered; after a switch from one folder to another
        // and back, the first is simply created again, which does no harm.
        mustCreate = folder != state.createdFolder;
    }
    if (!mustCreate) {
        return folder;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        // Logged with the mutex released, because Log asks for PersistentDataGeneration, which
        // takes it. The folder is returned all the same and createdFolder stays as it was, so the
        // next call tries again.
        Log::Warning("The data folder " + folder.string() + " cannot be created: " + error.message());
        return folder;
    }
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    state.createdFolder = folder;
    return folder;
}

void Paths::SetPersistentDataPath(const std::filesystem::path& path) {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    state.persistentOverride = path;
    // Raised even when the path is the same as before. The folder itself is not created until
    // PersistentDataPath is called.
    state.generation++;
}

void Paths::ResetPersistentDataPath() {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    state.persistentOverride.reset();
    // Going back to the default is a change of folder too, so open files must be reopened.
    state.generation++;
}

uint64_t Paths::PersistentDataGeneration() {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    return state.generation;
}

std::filesystem::path Paths::AssetPath() {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    return state.assetOverride ? *state.assetOverride : DefaultAssetPath();
}

void Paths::SetAssetPath(const std::filesystem::path& path) {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    state.assetOverride = path;
}

void Paths::ResetAssetPath() {
    PathState& state = State();
    std::lock_guard lock(state.mutex);
    state.assetOverride.reset();
}

std::filesystem::path Paths::DefaultPersistentDataPath() {
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        return std::filesystem::path(xdgDataHome) / "gravelmoor";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gravelmoor";
    }
    std::error_code error;
    // Last resort with neither variable usable: a folder under the working directory.
    return std::filesystem::current_path(error) / "gravelmoor-data";
}

std::filesystem::path Paths::DefaultAssetPath() {
    return ExecutableFolder() / "assets";
}

}  // namespace Engine
