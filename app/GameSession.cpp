#include "app/GameSession.h"

#include <filesystem>

#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "game/scenes/MainScene.h"

namespace Stonvik {

GameSession::GameSession(const Options& options)
    : dataFolderChosen((UseDataFolder(options.dataDir), true)), physics(runtime) {
    Engine::Random::Seed(options.seed);
    MainScene::Register(runtime.SceneManager());
    runtime.SceneManager().LoadScene(MainScene::Name);
}

void GameSession::UseDataFolder(const std::optional<std::string>& dataDir) {
    if (!dataDir) {
        return;
    }
    std::filesystem::create_directories(*dataDir);
    Engine::Paths::SetPersistentDataPath(*dataDir);
}

}  // namespace Stonvik
