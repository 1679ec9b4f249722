/*
 * Finds out which tuning document the game really runs with when several places offer one. A small
 * local HTTP server hands out a document whose values differ from the asset file's, and the
 * summary's tuningSource and levelMode tell which one was used. The server also counts its
 * requests, which shows whether the game asked it at all. The commands go through a shell, so
 * environment variables can be set or removed in front of the binary.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/app/support/GameProcess.h"
#include "tests/engine/platform/LocalHttpServer.h"

namespace {

using Stonvik::Testing::CommandResult;
using Stonvik::Testing::RunCommand;
using Stonvik::Testing::ScratchFolder;

// Tonnage mode and a first rating level no other document has, so the summary shows whose values ran.
const std::string kServedDocument =
    R"({"DefaultValue": {"LvlProgression": false, "LvlReachForDisplay1": 4}})";

nlohmann::json Summary(const CommandResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return nlohmann::json::parse(result.output, nullptr, false);
}

// Begins with the binary itself, so callers can put variable assignments or env in front. The
// quotes keep a folder with spaces in its name as one argument.
std::string Headless(const ScratchFolder& data, const std::string& arguments) {
    return std::string(GRAVELMOOR_BINARY) + " --headless --seconds 2 --data-dir '" + data.Path().string() +
           "' " + arguments;
}

class TuningCommandLine : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so the count of requests starts at zero every
    // time. The route is in place before the server starts.
    void SetUp() override {
        server.AddRoute("/ABTestDefaultValues.json", [](int socket, LocalHttpServer&) {
            LocalHttpServer::SendAll(socket, LocalHttpServer::Answer("200 OK", kServedDocument));
        });
        server.Start();
    }
    LocalHttpServer server;
};

TEST_F(TuningCommandLine, TheServerIsTakenFromTheCommandLineElseTheEnvironmentElseTheSettingsFile) {
    struct Case {
        // A plain function pointer is enough, as the lambdas capture nothing and get the folder
        // and the address as arguments.
        const char* name;
        // Builds the command for a data folder and the server's address.
        std::string (*command)(const ScratchFolder&, const std::string&);
    };
    const Case cases[] = {
        {"command line",
         [](const ScratchFolder& data, const std::string& url) {
             // The environment names a server that is not there: the command line wins.
             return "GRAVELMOOR_CONFIG_URL=http://127.0.0.1:1 " + Headless(data, "--config-url " + url);
         }},
        {"environment",
         [](const ScratchFolder& data, const std::string& url) {
             // The settings file names a dead address, so the served document can arrive only if
             // the environment outranks the file.
             std::ofstream(data.Path() / "settings.json") << R"({"configUrl": "http://127.0.0.1:1"})";
             return "GRAVELMOOR_CONFIG_URL=" + url + " " + Headless(data, "");
         }},
        {"settings file",
         [](const ScratchFolder& data, const std::string& url) {
             // Written before the game starts, into the very folder it gets as its data folder.
             // The command also removes the variable, which could be set where the tests run and
             // would outrank the file.
             std::ofstream(data.Path() / "settings.json") << nlohmann::json{{"configUrl", url}}.dump();
             return "env -u GRAVELMOOR_CONFIG_URL " + Headless(data, "");
         }},
    };
    int requests = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder data;
        const nlohmann::json summary = Summary(RunCommand(c.command(data, server.Url("/"))));
        EXPECT_EQ(summary["tuningSource"], "server");
        EXPECT_EQ(summary["levelMode"], false) << "the served document's mode";
        // The cases share one server, so the count must read 1, 2 and 3 after them: one request
        // per start.
        EXPECT_EQ(server.RequestCount(), ++requests);
    }
}

TEST_F(TuningCommandLine, WithNoServerOrAnUnreachableOneTheGameStartsFromTheAssetFile) {
    ScratchFolder none;
    const nlohmann::json offline = Summary(RunCommand("env -u GRAVELMOOR_CONFIG_URL " + Headless(none, "")));
    EXPECT_EQ(offline["tuningSource"], "asset");
    EXPECT_EQ(offline["levelMode"], true);

    ScratchFolder unreachable;
    // Summary also expects exit code 0, so a refused connection must not keep the game from
    // starting.
    const nlohmann::json refused =
        Summary(RunCommand(Headless(unreachable, "--config-url http://127.0.0.1:1")));
    EXPECT_EQ(refused["tuningSource"], "asset");
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(TuningCommandLine, ATuningFileReplacesTheFetchAndAMissingOneIsRefused) {
    ScratchFolder data;
    const std::filesystem::path file = data.Path() / "designer.json";
    std::ofstream(file) << kServedDocument;
    const nlohmann::json summary = Summary(
        RunCommand(Headless(data, "--config-url " + server.Url("/") + " --tuning '" + file.string() + "'")));
    EXPECT_EQ(summary["tuningSource"], "file");
    EXPECT_EQ(summary["levelMode"], false);
    // The command names the server as well, yet the file must win without a request being sent.
    EXPECT_EQ(server.RequestCount(), 0);

    EXPECT_NE(
        RunCommand(Headless(data, "--tuning '" + (data.Path() / "missing.json").string() + "'")).exitCode, 0);
}

}  // namespace
