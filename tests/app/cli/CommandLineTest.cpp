#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct CommandResult {
    int exitCode = -1;
    std::string output;
};

// Runs the built game binary with `arguments` and collects what it prints on stdout.
CommandResult RunGame(const std::string& arguments) {
    std::string command = std::string(GRAVELMOOR_BINARY) + " " + arguments + " 2>/dev/null";
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(CommandLine, VersionAndHelpAnswerAndExitCleanly) {
    CommandResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("gravelmoor ", 0), 0u) << version.output;

    CommandResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--seconds", "--seed", "--data-dir", "--autoplay", "--version"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, UnknownOptionsAndBadValuesAreRefused) {
    EXPECT_NE(RunGame("--no-such-option").exitCode, 0);
    EXPECT_NE(RunGame("--headless --seconds -5").exitCode, 0);
    EXPECT_NE(RunGame("--headless --seconds soon").exitCode, 0);
}

}  // namespace
