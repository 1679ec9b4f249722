#include <cstdio>
#include <exception>
#include <string>

#include <CLI/CLI.hpp>

#include "app/HeadlessRun.h"
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    CLI::App app{"Gravelmoor: an idle game about a machine that crushes ore"};
    app.set_version_flag("--version", std::string("gravelmoor ") + GRAVELMOOR_VERSION);
    bool headless = false;
    Stonvik::HeadlessRun::Options options;
    std::string dataDir;
    app.add_flag("--headless", headless, "Run without a window, on the fake clock, as fast as possible");
    app.add_option("--seconds", options.seconds, "Simulated seconds to run")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--data-dir", dataDir, "Folder of the save data");
    app.add_flag("--autoplay", options.autoplay, "Buy upgrades and build ores like a player would");
    CLI11_PARSE(app, argc, argv);
    if (!dataDir.empty()) {
        options.dataDir = dataDir;
    }
    if (!headless) {
        std::fputs("Only --headless runs are available in this build.\n", stderr);
        return 2;
    }
    try {
        std::string summary = Stonvik::HeadlessRun::Run(options);
        std::printf("%s\n", summary.c_str());
        return 0;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        return 1;
    }
}
