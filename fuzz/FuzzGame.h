#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/Player.h"

namespace Gravelmoor::Fuzz {

// A game for the targets that need one: its own temporary data folder, the built assets, default tuning,
// quiet logs, and (when asked) a started scene with Player, as the game's start-up makes it.
class FuzzGame {
  public:
    static FuzzGame& Instance();
    Stonvik::Core::Player& Player();
    Engine::Runtime& Runtime() { return *runtime; }
    const std::filesystem::path& DataFolder() const { return dataFolder; }

  private:
    FuzzGame();
    std::filesystem::path dataFolder;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<Engine::PhysicsWorld> physics;
    Stonvik::Core::Player* player = nullptr;
};

}  // namespace Gravelmoor::Fuzz
