#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Stonvik {

// Runs the real main scene with the fake clock as fast as the CPU allows, saves on quit like the
// application does, and reports the game's figures as one JSON object.
class HeadlessRun {
  public:
    struct Options {
        float seconds = 60;
        std::uint64_t seed = 1;
        std::optional<std::string> dataDir;
        bool autoplay = false;
        // Where the tuning document comes from (see GameSession::Options).
        std::optional<std::string> configUrl;
        std::optional<std::filesystem::path> tuningFile;
        // Simulated seconds between two progress lines on stderr; 0 prints none.
        float reportEvery = 0;
        // For the balance lab: a file of JSON lines sampled every timelineEvery simulated seconds.
        std::optional<std::filesystem::path> timelineFile;
        int timelineEvery = 60;
        // A line per physics step with a hash of every body's state (see PhysicsTrace).
        std::optional<std::filesystem::path> physicsTraceFile;
        // Seconds a saved game counts as away when it is loaded; nullopt: the calendar's time since the save.
        std::optional<double> secondsAway;
    };

    // The JSON summary; throws on a setup failure (for example an unusable data folder).
    static std::string Run(const Options& options);
};

}  // namespace Stonvik
