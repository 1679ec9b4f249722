#include <gtest/gtest.h>

#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::CommandResult;
using Stonvik::Testing::RunGame;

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
