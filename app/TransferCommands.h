#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace Stonvik {

// The subcommands that carry a game between machines: `gravelmoor export` prints the stored game of the
// data folder as one line; `gravelmoor import FILE|-` checks such a line and, when it is good, replaces
// the stored game with it (keeping the replaced one as a backup line).
class TransferCommands {
  public:
    explicit TransferCommands(CLI::App& app);

    // The exit code of the subcommand given on the command line, or nothing when neither was given.
    std::optional<int> RunIfChosen(const std::optional<std::string>& dataDir) const;

  private:
    int RunExport() const;
    int RunImport() const;

    CLI::App* exportCommand = nullptr;
    CLI::App* importCommand = nullptr;
    std::string importSource;
};

}  // namespace Stonvik
