#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/HttpOptions.h"

namespace Engine {
class Scene;
class SceneManager;
}  // namespace Engine

namespace Stonvik {

// The scene the game starts in, "LoadingScene": a title, a progress bar and a retry button on a plain
// canvas, and the LoadingScreenController that applies the tuning document and then loads the main scene.
class LoadingScene {
  public:
    static constexpr std::string_view Name = "LoadingScene";

    struct Options {
        // The configuration server's root address; empty: no request is made.
        std::string serverAddress;
        // Which setting named it, or why none did (for the log).
        std::string serverAddressOrigin = "no configuration server is set";
        // A document to apply instead of fetching one.
        std::optional<std::filesystem::path> tuningFile;
        Engine::HttpOptions http;
    };

    // Registers the scene builder under its name; every load of the scene uses these options.
    static void Register(Engine::SceneManager& manager, const Options& options);
    static void Build(Engine::Scene& scene, const Options& options);
};

}  // namespace Stonvik
