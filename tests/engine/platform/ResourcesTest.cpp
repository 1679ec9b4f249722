/*
 * Checks how resource names are turned into files below the asset folder, and which names are
 * turned away. The fixture builds a small asset tree in a temporary folder and makes it the asset
 * path; the tests then ask for names by LoadText, Exists and ResolvePath. Failed lookups are
 * expected to give an empty optional and a log line, not an exception.
 */
#include "engine/platform/Resources.h"

#include "engine/platform/Log.h"
#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

using Engine::Resources;

namespace {

// An asset folder with a few text files, and a file beside it that must never be reachable.
class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets = data.Path() / "assets";
        TempDataFolder::WriteFile(assets / "JSON" / "Achievements.json", "[achievements]");
        TempDataFolder::WriteFile(assets / "JSON" / "Plain", "plain");
        TempDataFolder::WriteFile(assets / "notes.txt", "notes");
        TempDataFolder::WriteFile(assets / "Both.json", "json wins");
        TempDataFolder::WriteFile(assets / "Both.txt", "txt loses");
        TempDataFolder::WriteFile(assets / "ABTestDefaultValues.json", "{}");
        // A directory whose name matches "Folder" plus ".json", so that the lookup has to tell
        // files from directories.
        std::filesystem::create_directories(assets / "Folder.json");
        TempDataFolder::WriteFile(data.Path() / "secret", "secret");
        Engine::Paths::SetAssetPath(assets);
    }
    // The asset path is static and would otherwise still point at the deleted folder in later
    // tests.
    void TearDown() override { Engine::Paths::ResetAssetPath(); }

    // The framework builds a new fixture for each test, so this folder exists before SetUp and is
    // removed after TearDown.
    TempDataFolder data;
    std::filesystem::path assets;
};

}  // namespace

TEST_F(ResourcesTest, FindsTextByNameTryingJsonThenBareThenTxt) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    // "Both" exists with two extensions and shows which one wins; "ABTestDefaultValues.json"
    // already carries its extension and must be found as it stands.
    const Case cases[] = {
        {"JSON/Achievements", "[achievements]"},
        {"JSON/Plain", "plain"},
        {"notes", "notes"},
        {"Both", "json wins"},
        {"ABTestDefaultValues.json", "{}"},
        {"JSON/Missing", std::nullopt},
        {"Folder", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
        // Exists has to agree with LoadText in every case, also for the directory.
        EXPECT_EQ(Resources::Exists(c.name), c.text.has_value()) << c.name;
    }
}

TEST_F(ResourcesTest, AMissingResourceIsLogged) {
    Engine::Log::Capture capture;
    EXPECT_FALSE(Resources::LoadText("JSON/Demo-Achievements"));
    EXPECT_TRUE(capture.Contains("JSON/Demo-Achievements"));
}

TEST_F(ResourcesTest, NamesLeavingTheAssetFolderAreRefusedAndLogged) {
    const std::string secretPath = (data.Path() / "secret").string();
    // "JSON/../../secret" first steps back to the asset folder and then out of it, so looking at
    // the start of a name is not enough. An absolute path matters because joining one to a folder
    // with std::filesystem drops the folder.
    const std::string names[] = {"../secret", "JSON/../../secret", "..", secretPath, "/etc/hostname", ""};
    for (const std::string& name : names) {
        // A new capture for each name, so that "refused" cannot come from an earlier one.
        Engine::Log::Capture capture;
        EXPECT_FALSE(Resources::IsSafeName(name)) << name;
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
        EXPECT_FALSE(Resources::Exists(name)) << name;
        EXPECT_TRUE(capture.Contains("refused")) << name;
    }
}

TEST_F(ResourcesTest, ResolvePathUsesTheGivenExtensionsInOrder) {
    TempDataFolder::WriteFile(assets / "sprites" / "wheel.svg", "<svg/>");
    EXPECT_EQ(Resources::ResolvePath("sprites/wheel", {".png", ".svg"}), assets / "sprites" / "wheel.svg");
    // The same pair of files as in the LoadText test, but here the given order puts ".txt" first,
    // so the other file wins.
    EXPECT_EQ(Resources::ResolvePath("Both", {".txt", ".json"}), assets / "Both.txt");
    EXPECT_EQ(Resources::ResolvePath("sprites/wheel", {".png"}), std::nullopt);
}
