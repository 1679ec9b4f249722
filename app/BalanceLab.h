#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/BalanceRun.h"

namespace CLI {
class App;
}

namespace Stonvik {

// `gravelmoor balance`: plays N autoplay games from fresh data folders, in parallel as separate
// processes of this program (one per core unless told), and writes a report of how they went.
class BalanceLab {
  public:
    struct Options {
        double hours = 1;
        int seeds = 4;
        std::optional<std::filesystem::path> tuning;
        // A second tuning document played with the same seeds, shown beside the first.
        std::optional<std::filesystem::path> compare;
        std::filesystem::path out = "balance";
        // Games at once; 0 means one per core.
        int jobs = 0;
    };

    explicit BalanceLab(CLI::App& app);

    // The exit code of the subcommand when it was given, or nothing.
    std::optional<int> RunIfChosen() const;

    static int Run(const Options& options);

  private:
    CLI::App* command = nullptr;
    Options options;
};

}  // namespace Stonvik
