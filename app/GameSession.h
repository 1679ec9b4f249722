#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Stonvik {

// One running game as the executable starts it: the data folder chosen, one runtime with its physics
// world, the random generator seeded, the achievement definitions read and the main scene loaded.
// The window, the screenshot and the headless run all play the game through it.
class GameSession {
  public:
    struct Options {
        std::optional<std::string> dataDir;
        std::uint64_t seed = 1;
    };

    explicit GameSession(const Options& options);
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::Runtime& Runtime() { return runtime; }

  private:
    static void UseDataFolder(const std::optional<std::string>& dataDir);

    // Declared first so the folder is chosen before the runtime opens anything in it.
    bool dataFolderChosen;
    Engine::Runtime runtime;
    Engine::PhysicsWorld physics;
};

}  // namespace Stonvik
