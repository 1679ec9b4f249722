/*
 * Checks how the address of the configuration server is chosen and how the document's URL is made
 * from it. The address can come from the command line, an environment variable or settings.json,
 * in that order of strength, and it is empty when none of them gives one. Each result also carries
 * an origin text that tells where the address came from.
 */
#include "game/config/ConfigServerAddress.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "tests/engine/platform/TempDataFolder.h"

namespace {

using Stonvik::Config::ConfigServerAddress;

TEST(ConfigServerAddressTest, TheDocumentLiesAtTheRootOfTheAddress) {
    struct Case {
        const char* address;
        const char* url;
    };
    const Case cases[] = {
        {"http://config.example:8080", "http://config.example:8080/ABTestDefaultValues.json"},
        {"http://config.example:8080/", "http://config.example:8080/ABTestDefaultValues.json"},
        {"https://config.example/tuning//", "https://config.example/tuning/ABTestDefaultValues.json"},
    };
    // All trailing slashes are dropped and a single one is put back, while a path is kept:
    // "tuning//" becomes "tuning/" before the file name.
    for (const Case& c : cases) {
        EXPECT_EQ(ConfigServerAddress::DocumentUrl(c.address), c.url) << c.address;
    }
}

// Environment variables belong to the whole process, so the variable is cleared both before and
// after each test.
class ConfigServerAddressSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { unsetenv("GRAVELMOOR_CONFIG_URL"); }
    void TearDown() override { unsetenv("GRAVELMOOR_CONFIG_URL"); }
    void WriteSettings(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Resolve reads it. Each call replaces the earlier text.
        std::ofstream(Engine::Paths::PersistentDataPath() / "settings.json") << text;
    }
    TempDataFolder folder;
};

// Works from the weakest setting to the strongest without removing any, so each step shows one
// overriding those already there.
TEST_F(ConfigServerAddressSettingsTest, EachSettingGivesWayToTheOneBeforeIt) {
    WriteSettings(R"({"configUrl": "http://from-file"})");
    EXPECT_EQ(ConfigServerAddress::Resolve(std::nullopt).address, "http://from-file");
    setenv("GRAVELMOOR_CONFIG_URL", "http://from-environment", 1);
    EXPECT_EQ(ConfigServerAddress::Resolve(std::nullopt).address, "http://from-environment");
    const auto chosen = ConfigServerAddress::Resolve(std::string("http://from-command-line"));
    EXPECT_EQ(chosen.address, "http://from-command-line");
    EXPECT_NE(chosen.origin.find("--config-url"), std::string::npos);
    // An empty value counts as not set.
    setenv("GRAVELMOOR_CONFIG_URL", "", 1);
    // Both stronger settings are present but empty, so the choice falls through to the file.
    EXPECT_EQ(ConfigServerAddress::Resolve(std::string()).address, "http://from-file");
}

TEST_F(ConfigServerAddressSettingsTest, NoSettingOrABrokenSettingsFileMeansNoServer) {
    const auto none = ConfigServerAddress::Resolve(std::nullopt);
    EXPECT_EQ(none.address, "");
    EXPECT_NE(none.origin.find("no configuration server is set"), std::string::npos);

    for (const char* text : {"{broken", "[1, 2]", R"({"configUrl": 5})", R"({"other": "x"})"}) {
        WriteSettings(text);
        EXPECT_EQ(ConfigServerAddress::Resolve(std::nullopt).address, "") << text;
    }
    // Opened after the loop, so lines logged for the earlier broken files cannot satisfy the
    // check.
    Engine::Log::Capture log;
    WriteSettings("{broken");
    ConfigServerAddress::Resolve(std::nullopt);
    EXPECT_TRUE(log.Contains("settings.json is not a JSON object"));
}

}  // namespace
