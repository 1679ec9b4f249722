/*
 * Checks how the persistent data folder and the asset folder are chosen, created and reset. Both
 * are process-wide settings, so a test that changes one leaves it in a known state for the next.
 * The default data folder depends on environment variables; these are replaced for the length of a
 * scope, so that the defaults resolve inside a temporary folder and not in the user's home.
 */
#include "engine/platform/Paths.h"

#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using Engine::Paths;

namespace {

// Sets or clears an environment variable for one scope and restores it after.
class ScopedEnvironment {
  public:
    // A null `value` clears the variable. The old value is copied into a string because the
    // pointer from getenv may become invalid once the environment changes; `previous` stays empty
    // if the variable was not set, which is different from set to "".
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

  private:
    // Kept as a pointer, not copied, so the name must outlive the object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

}  // namespace

TEST(Paths, ASetDataFolderIsCreatedOnFirstUse) {
    TempDataFolder data;
    const auto nested = data.Path() / "deep" / "er";
    Paths::SetPersistentDataPath(nested);
    // Setting the path creates nothing. This has to be checked before the call below, which makes
    // the folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(nested));
    EXPECT_EQ(Paths::PersistentDataPath(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

TEST(Paths, SettingTheDataFolderAdvancesItsGeneration) {
    TempDataFolder data;
    // Read after `data` is built, since its constructor sets the path too. The test asks for a
    // greater number, not for a step of exactly one.
    const uint64_t before = Paths::PersistentDataGeneration();
    Paths::SetPersistentDataPath(data.Path() / "other");
    EXPECT_GT(Paths::PersistentDataGeneration(), before);
}

TEST(Paths, DefaultDataFolderFollowsXdgDataHomeThenHome) {
    TempDataFolder data;
    // Named strings, because the table and the environment helper use pointers into them.
    const std::string xdg = (data.Path() / "xdg").string();
    const std::string home = (data.Path() / "home").string();
    struct Case {
        const char* xdgValue;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), data.Path() / "xdg" / "gravelmoor"},
        {nullptr, data.Path() / "home" / ".local" / "share" / "gravelmoor"},
        {"", data.Path() / "home" / ".local" / "share" / "gravelmoor"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {"relative/dir", data.Path() / "home" / ".local" / "share" / "gravelmoor"},
    };
    ScopedEnvironment homeVariable("HOME", home.c_str());
    for (const Case& c : cases) {
        // Built anew in each round, so the variable is restored before the next case sets it.
        ScopedEnvironment xdgVariable("XDG_DATA_HOME", c.xdgValue);
        // Drops the path set by TempDataFolder, so that the default is worked out from the
        // environment again.
        Paths::ResetPersistentDataPath();
        EXPECT_EQ(Paths::PersistentDataPath(), c.expected) << (c.xdgValue ? c.xdgValue : "(unset)");
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
    Paths::SetPersistentDataPath(data.Path());
}

TEST(Paths, AssetFolderDefaultsNextToTheExecutableAndCanBeOverridden) {
    const auto executableFolder = std::filesystem::canonical("/proc/self/exe").parent_path();
    Paths::ResetAssetPath();
    // The assets folder need not exist beside the test program, and plain canonical() fails on a
    // missing path while weakly_canonical() does not.
    EXPECT_EQ(std::filesystem::weakly_canonical(Paths::AssetPath()), executableFolder / "assets");
    Paths::SetAssetPath("/somewhere/else");
    EXPECT_EQ(Paths::AssetPath(), "/somewhere/else");
    EXPECT_FALSE(std::filesystem::exists("/somewhere/else")) << "the asset folder is never created";
    Paths::ResetAssetPath();
    EXPECT_EQ(std::filesystem::weakly_canonical(Paths::AssetPath()), executableFolder / "assets");
}
