#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Stonvik {

// One running game as the executable starts it: the data folder chosen, one runtime with its physics
// world, the random generator seeded, and the loading scene loaded, which applies the tuning document
// and then loads the main scene. The window, the screenshot and the headless run all play the game
// through it.
class GameSession {
  public:
    struct Options {
        std::optional<std::string> dataDir;
        std::uint64_t seed = 1;
        // The configuration server's address from the command line (beats the other settings).
        std::optional<std::string> configUrl;
        // A tuning document to apply instead of fetching one.
        std::optional<std::filesystem::path> tuningFile;
    };

    explicit GameSession(const Options& options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& Runtime() { return runtime; }
    Engine::PhysicsWorld& Physics() { return physics; }

    // Plays frames until the main scene runs (the window does this in its own loop, drawing the loading
    // screen meanwhile). Throws when it never comes, which the loader's time-outs rule out.
    void FinishLoading();
    bool MainSceneLoaded();

  private:
    static void UseDataFolder(const std::optional<std::string>& dataDir);
    void StartLoadingScene(const Options& options);

    // Declared first so the folder is chosen before the runtime opens anything in it.
    bool dataFolderChosen;
    Engine::Runtime runtime;
    Engine::PhysicsWorld physics;
};

}  // namespace Stonvik
