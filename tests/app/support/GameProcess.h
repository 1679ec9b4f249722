#pragma once

#include <filesystem>
#include <string>

namespace Stonvik::Testing {

// What a run of a command printed on stdout and how it ended.
struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs `command` through the shell (stderr dropped) and collects its stdout.
CommandResult RunCommand(const std::string& command);

// The built game binary followed by `arguments`.
CommandResult RunGame(const std::string& arguments);

// A fresh folder under the temporary directory, removed with everything in it at the end of the test.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};

}  // namespace Stonvik::Testing
