/*
 * Starts the game with good and bad options and checks what a caller in a shell would notice: the
 * exit code and the text. Refusals of options are checked by a nonzero code alone, those of a data
 * folder by their exact message as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::CommandResult;
using Stonvik::Testing::RunGame;

TEST(CommandLine, VersionAndHelpAnswerAndExitCleanly) {
    CommandResult version = RunGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this is
    // a test for a prefix.
    EXPECT_EQ(version.output.rfind("gravelmoor ", 0), 0u) << version.output;

    CommandResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--seconds", "--seed", "--data-dir", "--autoplay", "--debug", "--version"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, UnknownOptionsAndBadValuesAreRefused) {
    EXPECT_NE(RunGame("--no-such-option").exitCode, 0);
    EXPECT_NE(RunGame("--headless --seconds -5").exitCode, 0);
    EXPECT_NE(RunGame("--headless --seconds soon").exitCode, 0);
}

TEST(CommandLine, ADataFolderThatIsAFileIsRefusedInOneLineNamingIt) {
    Stonvik::Testing::ScratchFolder scratch;
    const std::filesystem::path file = scratch.Path() / "not-a-folder";
    std::ofstream(file) << "x";
    // The messages are built from the same paths that go into the command, because the scratch
    // folder's place is known at run time only.
    const struct {
        const char* label;
        std::filesystem::path folder;
        std::string message;
    } cases[] = {
        {"a regular file", file, "gravelmoor: --data-dir " + file.string() + " is not a folder\n"},
        {"a folder under a file", file / "saves",
         "gravelmoor: --data-dir " + (file / "saves").string() + " cannot be created: Not a directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Both streams, so the test sees exactly what the player sees.
        const CommandResult result = Stonvik::Testing::RunCommand("sh -c '" + std::string(GRAVELMOOR_BINARY) +
                                                                  " --headless --seconds 1 --data-dir " +
                                                                  c.folder.string() + " 2>&1'");
        EXPECT_NE(result.exitCode, 0);
        // Compares the whole output, so a second line or a stray log message fails the case too.
        EXPECT_EQ(result.output, c.message);
    }
}

}  // namespace
