#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/config/LoadingScreenController.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MainScene.h"
#include "tests/game/support/GameFixture.h"

namespace Stonvik::Testing {

// The real start of a game: the loading scene by name, then the real main scene it switches to.
class LoaderFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        Config::LoadingScreenController::ForgetAppliedSource();
    }
    void TearDown() override {
        Config::LoadingScreenController::ForgetAppliedSource();
        GameFixture::TearDown();
        std::error_code ignored;
        if (!assetCopy.empty()) {
            std::filesystem::remove_all(assetCopy, ignored);
        }
    }

    // Short bounds, so a server that never answers costs a test one second.
    static LoadingScene::Options WithServer(const std::string& address) {
        LoadingScene::Options options;
        options.serverAddress = address;
        options.serverAddressOrigin = "the test";
        options.http.connectTimeoutSeconds = 1;
        options.http.totalTimeoutSeconds = 1;
        options.http.maxBodyBytes = 64 * 1024;
        return options;
    }

    void RegisterScenes(const LoadingScene::Options& options) {
        LoadingScene::Register(Runtime().SceneManager(), options);
        MainScene::Register(Runtime().SceneManager());
    }

    Engine::Scene& ActiveScene() { return Runtime().SceneManager().ActiveScene(); }
    bool InMainScene() { return ActiveScene().Name() == MainScene::Name; }
    Config::LoadingScreenController* Loader() {
        return ActiveScene().FindObjectOfType<Config::LoadingScreenController>();
    }

    // Loads the loading scene and plays frames until the main scene runs; gives the wall seconds it took.
    double LoadGame(const LoadingScene::Options& options) {
        RegisterScenes(options);
        Runtime().SceneManager().LoadScene(LoadingScene::Name);
        return FinishLoading();
    }
    double FinishLoading() {
        const auto started = std::chrono::steady_clock::now();
        const auto deadline = started + std::chrono::seconds(15);
        while (!InMainScene() && std::chrono::steady_clock::now() < deadline) {
            Runtime().Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One frame more, so the main scene has started.
        Runtime().Tick();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }

    // The game's writable copy of the asset file, holding `text`.
    void WriteAssetCopy(const std::string& text) {
        std::ofstream(Config::LoadingScreenController::WritableAssetFile()) << text;
    }
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // An asset folder with all the shipped content except the tuning document.
    void UseAssetsWithoutTuningDocument() {
        assetCopy = DataFolder().parent_path() / (DataFolder().filename().string() + "-assets");
        std::filesystem::create_directories(assetCopy);
        for (const auto& entry : std::filesystem::directory_iterator(GRAVELMOOR_TEST_ASSETS)) {
            if (entry.path().filename() != Config::LoadingScreenController::DocumentName) {
                std::filesystem::create_symlink(entry.path(), assetCopy / entry.path().filename());
            }
        }
        Engine::Paths::SetAssetPath(assetCopy);
    }

  private:
    std::filesystem::path assetCopy;
};

}  // namespace Stonvik::Testing
