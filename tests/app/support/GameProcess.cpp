/*
 * Runs shell commands for the app tests and gives them throwaway folders. A command's pipe is read
 * to its end before it is closed, as closing is what yields the exit status.
 */
#include "tests/app/support/GameProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Stonvik::Testing {

CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    int status = pclose(pipe);
    // A shell that did not exit normally has no exit code, so it reads as -1, like a pipe that
    // never opened.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

CommandResult RunGame(const std::string& arguments) {
    return RunCommand(std::string(GRAVELMOOR_BINARY) + " " + arguments);
}

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-app-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so afterwards the pattern holds the real folder name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder under " + pattern);
    }
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace Stonvik::Testing
