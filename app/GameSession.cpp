/*
 * Brings a game from its start options to a running main scene. The constructor picks the data
 * folder, seeds the random generator, registers both scenes and asks for the loading scene. After
 * that the frames do the work: either the caller ticks the runtime itself, or FinishLoading ticks
 * it until the active scene is the main one.
 */
#include "app/GameSession.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/core/Random.h"
#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/config/ConfigServerAddress.h"
#include "game/config/LoadingScreenController.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"

namespace Stonvik {

// The comma expression runs UseDataFolder while the first member is initialised, before the
// runtime exists; the function is static, so it needs no finished object. Seeding comes before the
// scene is loaded so that its random draws follow the seed.
GameSession::GameSession(const Options& options)
    : dataFolderChosen((UseDataFolder(options.dataDir), true)), physics(runtime) {
    Engine::Random::Seed(options.seed);
    StartLoadingScene(options);
}

void GameSession::StartLoadingScene(const Options& options) {
    LoadingScene::Options loading;
    loading.tuningFile = options.tuningFile;
    // A tuning file makes the server irrelevant, so its address is resolved only without one.
    if (!options.tuningFile) {
        const Config::ConfigServerAddress::Choice server =
            Config::ConfigServerAddress::Resolve(options.configUrl);
        loading.serverAddress = server.address;
        loading.serverAddressOrigin = server.origin;
    }
    LoadingScene::Register(runtime.SceneManager(), loading);
    MainScene::Register(runtime.SceneManager());
    runtime.SceneManager().LoadScene(LoadingScene::Name);
}

bool GameSession::MainSceneLoaded() {
    return runtime.SceneManager().ActiveScene().Name() == MainScene::Name;
}

void GameSession::FinishLoading() {
    // The loader's own bounds end any wait long before this; it only guards against a loader that
    // never switches scenes.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!MainSceneLoaded()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            throw std::runtime_error("The loading scene never reached the main scene");
        }
        runtime.Tick();
        // Looked up again after each tick, because the tick may have switched scenes and a kept
        // pointer could then dangle.
        auto* loader =
            runtime.SceneManager().ActiveScene().FindObjectOfType<Config::LoadingScreenController>();
        if (loader != nullptr && loader->Waiting()) {
            // The fake clock would otherwise race through thousands of frames while the server answers.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}

void GameSession::UseDataFolder(const std::optional<std::string>& dataDir) {
    if (!dataDir) {
        return;
    }
    std::filesystem::create_directories(*dataDir);
    Engine::Paths::SetPersistentDataPath(*dataDir);
}

}  // namespace Stonvik
