/*
 * Sets up one game for the whole process, on the first call of Instance; later inputs meet the
 * same runtime and Player, with whatever state earlier ones left. The paths and default constants
 * are set before the runtime is made.
 */
#include "fuzz/FuzzGame.h"

#include <cstdlib>
#include <string>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Consts.h"

namespace Gravelmoor::Fuzz {

FuzzGame& FuzzGame::Instance() {
    static FuzzGame game;
    return game;
}

FuzzGame::FuzzGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, so dataFolder can be taken only
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    dataFolder = pattern;
    Engine::Paths::SetPersistentDataPath(dataFolder);
    Engine::Paths::SetAssetPath(GRAVELMOOR_FUZZ_ASSETS);
    Engine::Log::SetEchoToStderr(false);
    Stonvik::Core::Consts::ResetToDefaults();
    runtime = std::make_unique<Engine::Runtime>();
    physics = std::make_unique<Engine::PhysicsWorld>(*runtime);
}

Stonvik::Core::Player& FuzzGame::Player() {
    if (player == nullptr) {
        Engine::Scene& scene = runtime->SceneManager().ActiveScene();
        player = scene.CreateObject("Player")->AddComponent<Stonvik::Core::Player>();
        // Runs only when Player has just been created.
        runtime->RunFrames(1);
    }
    return *player;
}

}  // namespace Gravelmoor::Fuzz
