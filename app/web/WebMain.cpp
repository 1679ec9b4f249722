// The game in a browser page, and headless under node for the same runs the desktop build plays.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/render/WindowedGame.h"

namespace {

// The page's data package puts the content here; the saves live in IndexedDB mounted at the data folder.
constexpr const char* AssetFolder = "/assets";
constexpr const char* DataFolder = "/data";

// clang-format off
EM_JS(int, RunsInNode, (), { return typeof window === "undefined" ? 1 : 0; });

// The canvas's size in CSS pixels; the page sizes it to the browser window in portrait.
EM_JS(int, CanvasCssWidth, (), { return Module["canvas"] ? Module["canvas"].clientWidth | 0 : 540; });
EM_JS(int, CanvasCssHeight, (), { return Module["canvas"] ? Module["canvas"].clientHeight | 0 : 960; });

// Tells the page the first frame is on the canvas (the loading bar goes, the timing is read).
EM_JS(void, ReportFirstFrame, (), {
    if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
// clang-format on

// Everything the page's frames touch lives on the heap for the page's life.
struct BrowserGame {
    // The tuning document comes from the page's own origin, next to index.html.
    Stonvik::GameSession session{{std::string(DataFolder), 1, std::string("."), std::nullopt}};
    Engine::WindowedGame window{session.Runtime(), Options()};
    bool firstFrameShown = false;

    static Engine::WindowOptions Options() {
        Engine::WindowOptions options;
        options.width = CanvasCssWidth();
        options.height = CanvasCssHeight();
        options.vsync = true;
        return options;
    }

    bool Frame() {
        const bool goesOn = window.Frame();
        if (!firstFrameShown && window.FramesRun() > 0) {
            firstFrameShown = true;
            ReportFirstFrame();
        }
        return goesOn;
    }
};

BrowserGame* game = nullptr;

// A hidden tab is the game in the background: it saves (and the save reaches IndexedDB) and earns idle
// income when it comes back, as a phone app does.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (game != nullptr) {
        game->session.Runtime().SendApplicationPause(event->hidden != 0);
    }
    return EM_FALSE;
}

// Closing or reloading the page: the last save, then its copy to IndexedDB (best effort: the page may go
// before the copy ends; the hide that comes first has usually saved already).
const char* OnBeforeUnload(int, const void*, void*) {
    if (game != nullptr) {
        game->session.Runtime().SendApplicationPause(true);
    }
    return nullptr;
}

void StartInPage() {
    try {
        game = new BrowserGame();
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        return;
    }
    if (!game->window.IsOpen()) {
        Engine::Log::Error("The game could not draw on the page's canvas");
        return;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
    emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
    Engine::RunFrameLoop([] { return game->Frame(); });
}

int RunHeadless(int argc, char** argv) {
    CLI::App app{"Gravelmoor headless in node"};
    Stonvik::HeadlessRun::Options run;
    std::string dataDir = "/tmp/gravelmoor";
    app.add_flag("--headless", "Accepted for the same command line as the desktop build");
    app.add_option("--seconds", run.seconds, "Simulated seconds to run")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", run.seed, "Seed of the random generator");
    app.add_option("--data-dir", dataDir, "Folder of the save data (in memory)");
    app.add_flag("--autoplay", run.autoplay, "Buy upgrades and build ores like a player would");
    CLI11_PARSE(app, argc, argv);
    run.dataDir = dataDir;
    try {
        std::printf("%s\n", Stonvik::HeadlessRun::Run(run).c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Gravelmoor stopped: %s\n", error.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Engine::Paths::SetAssetPath(AssetFolder);
    if (RunsInNode() != 0) {
        return RunHeadless(argc, argv);
    }
    Engine::PersistentStorage::Prepare(DataFolder, StartInPage);
    return 0;
}
