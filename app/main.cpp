/*
 * Parses the command line and picks one way to run: a save transfer, the balance lab, a
 * screenshot, a headless run or the window, tried in that order. Options land in one CommandLine,
 * whose run part is handed on as the settings of the game. Each mode returns the exit code of the
 * process. Exceptions thrown while a mode runs are caught in main, logged and turned into exit
 * code 1.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/BalanceLab.h"
#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "app/TransferCommands.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/WindowedLoop.h"
#include "engine/scene/SceneManager.h"
#include "game/rewards/RewardedVideoOverlay.h"
#include "game/scenes/CoveringPanelsLayout.h"
#include "sdk/ads/RewardedVideo.h"
#include "sdk/debug/DebugOverlay.h"
#include "sdk/debug/DebugPanel.h"

namespace {

#ifdef GRAVELMOOR_DEVELOPMENT_BUILD
// A build with the macro defined counts as a development build on every run; otherwise --debug
// switches it on for a single run.
constexpr bool kDevelopmentBuild = true;
#else
constexpr bool kDevelopmentBuild = false;
#endif

// The initial values are the defaults for options that are not given. The data folder, server
// address and tuning file are first parsed as plain strings, and main copies them into the
// optional fields of run only when they are not empty.
struct CommandLine {
    bool debug = false;
    bool headless = false;
    Stonvik::HeadlessRun::Options run;
    std::string dataDir;
    std::string screenshot;
    // A covering panel to open before the screenshot is taken ("ores", "wheels", ...); empty for none.
    std::string panel;
    int width = 1080;
    int height = 1920;
    double maxFps = 60;
    std::string configUrl;
    std::string tuningFile;
};

Stonvik::GameSession::Options SessionOptions(const Stonvik::HeadlessRun::Options& run) {
    // The values are matched by position with the fields of GameSession::Options. The folder and
    // the address have the same type, so swapping them would still compile.
    return {run.dataDir, run.seed, run.configUrl, run.tuningFile};
}

int RunHeadless(Stonvik::HeadlessRun::Options options) {
    std::string summary = Stonvik::HeadlessRun::Run(options);
    std::printf("%s\n", summary.c_str());
    return 0;
}

// Plays the asked simulated seconds without a display, then writes the last frame as a PNG.
int RunScreenshot(const CommandLine& command) {
    // Builds its own session instead of going through HeadlessRun, so of the run options only the
    // session settings and the seconds count here; autoplay, progress lines and the timeline have
    // no effect.
    Stonvik::GameSession session(SessionOptions(command.run));
    session.FinishLoading();
    session.Runtime().RunFor(command.run.seconds);
    if (!command.panel.empty()) {
        Stonvik::CoveringPanelsLayout::OpenPanel(command.panel);
        // The panel's screens build and fill their slots on their first frames.
        session.Runtime().RunFrames(2);
    }
    const bool written =
        Engine::SaveScreenshot(session.Runtime(), command.screenshot, command.width, command.height);
    // Sent after the picture is taken, and also when writing it failed, so the game gets its quit
    // notice either way.
    session.Runtime().SendApplicationQuit();
    if (!written) {
        std::fprintf(stderr, "Could not write the screenshot %s (see the log above).\n",
                     command.screenshot.c_str());
        return 1;
    }
    return 0;
}

// In a window the rewarded-video stand-in plays a short countdown over the game, as a phone's ad would.
void ShowVideosAsCountdowns(Stonvik::GameSession& session) {
    auto& video = Sdk::RewardedVideo::Instance();
    video.SetPresentation(Sdk::RewardedVideo::Presentation::Countdown);
    video.SetVideoSeconds(15);
    auto& overlay = Stonvik::RewardedVideoOverlay::AddTo(session.Runtime().SceneManager().ActiveScene());
    // Added while the loading screen shows; the videos play over the main scene that follows it.
    session.Runtime().SceneManager().DontDestroyOnLoad(&overlay.GameObject());
}

int RunWindow(const CommandLine& command) {
    {
        // The inner block destroys this session before the headless fallback creates another one,
        // so two runtimes never exist side by side.
        Stonvik::GameSession session(SessionOptions(command.run));
        ShowVideosAsCountdowns(session);
        Engine::WindowOptions window;
        window.maxFramesPerSecond = command.maxFps;
        // Developers get the debug panel over the game (F1).
        std::optional<Sdk::DebugOverlay> debugOverlay;
        if (Engine::Application::IsDevelopmentBuild()) {
            // The window options hold only a pointer to the overlay. The optional that owns it
            // sits outside this branch so that it outlives the RunWindowed call.
            window.overlay = &debugOverlay.emplace(Sdk::DebugPanel::Shared());
        }
        // Zero means the window ran and was closed normally; any other result leads to the
        // headless fallback below.
        if (Engine::RunWindowed(session.Runtime(), window) == 0) {
            return 0;
        }
    }
    // No display (a server, CI): play a headless minute instead of failing.
    std::puts("No display available: running the game headless for one simulated minute instead.");
    // A copy of the given options, so the seed, data folder and tuning still apply; only the
    // length is overridden. With --seconds 600 the fallback still plays 60.
    Stonvik::HeadlessRun::Options minute = command.run;
    minute.seconds = 60;
    return RunHeadless(minute);
}

// A data folder that cannot be used is a bad argument: one line naming it, not an exception text.
bool DataFolderUsable(const std::string& folder) {
    std::error_code error;
    // The overloads taking an error code do not throw. If the path cannot be examined, exists
    // returns false and the creation below reports the problem.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "gravelmoor: --data-dir %s is not a folder\n", folder.c_str());
        return false;
    }
    // Missing parent folders are created too, and a folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "gravelmoor: --data-dir %s cannot be created: %s\n", folder.c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Gravelmoor: an idle game about a machine that crushes ore"};
    app.set_version_flag("--version", std::string("gravelmoor ") + GRAVELMOOR_VERSION);
    // The options below are bound to the fields of this object by reference, so it has to outlive
    // the parse.
    CommandLine command;
    app.add_flag("--headless", command.headless,
                 "Run without a window, on the fake clock, as fast as possible");
    app.add_option("--seconds", command.run.seconds, "Simulated seconds to run (headless and screenshot)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", command.run.seed, "Seed of the random generator");
    app.add_option("--data-dir", command.dataDir, "Folder of the save data");
    app.add_flag("--autoplay", command.run.autoplay, "Buy upgrades and build ores like a player would");
    app.add_option("--report-every", command.run.reportEvery,
                   "Headless: print a progress line every this many simulated seconds (wall time, bodies, "
                   "contacts, shards paid)")
        ->check(CLI::NonNegativeNumber);
    // Without the option the field stays unset, which is different from 0: unset uses the
    // calendar, while 0 means no time away.
    app.add_option("--away", command.run.secondsAway,
                   "Headless: a saved game comes back this many seconds after it was left, whatever the "
                   "calendar says (the same run then plays the same game whenever it starts)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--physics-trace", command.run.physicsTraceFile,
                   "Headless: write a line per physics step (step, bodies, hash of every body's pose and "
                   "velocity) here, to find the first step where two builds part");
    app.add_option("--screenshot", command.screenshot, "Run headless, then write the last frame to this PNG");
    app.add_option("--panel", command.panel, "With --screenshot: open this covering panel first")
        ->check(CLI::IsMember({"ores", "wheels", "achievements", "settings", "statistics"}));
    app.add_option("--width", command.width, "Screenshot width in pixels")->check(CLI::Range(16, 8192));
    app.add_option("--height", command.height, "Screenshot height in pixels")->check(CLI::Range(16, 8192));
    app.add_flag("--debug", command.debug, "Developer tools: the debug panel (F1) and the developer keys");
    app.add_option("--max-fps", command.maxFps, "Window frames per second at most (0: no cap)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--config-url", command.configUrl,
                   "Address of the configuration server (else $GRAVELMOOR_CONFIG_URL, else \"configUrl\" in "
                   "settings.json of the data folder)");
    app.add_option("--tuning", command.tuningFile, "Apply this tuning document instead of fetching one")
        ->check(CLI::ExistingFile);

    // For the balance lab's games: what they write while they play.
    app.add_option("--timeline", command.run.timelineFile,
                   "Headless: write JSON lines of the game's figures here");
    app.add_option("--timeline-every", command.run.timelineEvery,
                   "Simulated seconds between timeline samples")
        ->check(CLI::Range(1, 86400));

    // Subcommands that work on the data folder without playing.
    Stonvik::TransferCommands transfer(app);
    // Like the transfer commands, it must be set up with the app before the parse, or its part of
    // the command line would not be recognised.
    Stonvik::BalanceLab balance(app);

    // This macro returns from main by itself when parsing stops: with 0 after --help or --version,
    // with an error code after a bad argument. Nothing below runs in that case.
    CLI11_PARSE(app, argc, argv);
    if (!command.dataDir.empty()) {
        if (!DataFolderUsable(command.dataDir)) {
            // Code 2 sets an unusable folder apart from the 1 returned for failures while running.
            return 2;
        }
        // Set only when a folder was named. An unset value makes UseDataFolder keep the default
        // path, whereas an empty string would be taken as a folder name.
        command.run.dataDir = command.dataDir;
    }
    if (!command.configUrl.empty()) {
        command.run.configUrl = command.configUrl;
    }
    if (!command.tuningFile.empty()) {
        command.run.tuningFile = command.tuningFile;
    }
    // Has to precede the modes, because RunWindow asks for this setting when it decides on the
    // debug panel.
    Engine::Application::SetDevelopmentBuild(command.debug || kDevelopmentBuild);
    try {
        // The condition tests whether there is an exit code, not its value: a successful export
        // returns 0, which still ends the program here instead of starting a game.
        if (const auto exitCode = transfer.RunIfChosen(command.run.dataDir)) {
            return *exitCode;
        }
        if (const auto exitCode = balance.RunIfChosen()) {
            return *exitCode;
        }
        // Checked before --headless, so giving both options takes the screenshot.
        if (!command.screenshot.empty()) {
            return RunScreenshot(command);
        }
        if (command.headless) {
            return RunHeadless(command.run);
        }
        return RunWindow(command);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        std::fprintf(stderr, "Gravelmoor stopped: %s\n", error.what());
        return 1;
    }
}
