#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// Every test executable gets a data home of its own, so no test writes into the user's real save folder
// even before it picks a temporary data folder itself.
std::string UseScratchDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gravelmoor-tests-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    return pattern;
}
}  // namespace

int main(int argc, char** argv) {
    // Tests never open a window or an audio device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string scratch = UseScratchDataHome();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    return result;
}
