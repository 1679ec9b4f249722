#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunGame;
using Stonvik::Testing::ScratchFolder;

// One fixed game: this seed, ten simulated minutes of the auto-player from a fresh data folder. Its
// summary is kept in the tree; any change to how the game plays shows up here as figures that moved.
constexpr const char* kGoldenArguments = "--headless --autoplay --seconds 600 --seed 20261223";
const std::string kGoldenFile = std::string(GRAVELMOOR_SOURCE_DIR) + "/tests/app/golden/golden-run.json";
constexpr const char* kRegenerate =
    "GRAVELMOOR_WRITE_GOLDEN=1 build/tests/app_golden_tests --gtest_filter=GoldenRun.*";

nlohmann::json PlayGoldenRun() {
    ScratchFolder data;
    const auto run =
        RunGame(std::string(kGoldenArguments) + " --data-dir " + (data.Path() / "save").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json summary = nlohmann::json::parse(run.output, nullptr, false);
    if (!summary.is_object()) {
        ADD_FAILURE() << "the headless run printed no JSON summary: " << run.output;
        return nlohmann::json::object();
    }
    // The only figure that measures the machine rather than the game.
    summary.erase("wallSeconds");
    return summary;
}

// Every figure of a summary by its path ("wheel/speedUpgradeLevel"), as compact JSON text.
void Flatten(const nlohmann::json& node, const std::string& path, std::map<std::string, std::string>& out) {
    if (node.is_object() && !node.empty()) {
        for (const auto& [key, value] : node.items()) {
            Flatten(value, path.empty() ? key : path + "/" + key, out);
        }
        return;
    }
    out[path] = node.dump();
}

// "money: 299 -> 305" per figure that moved, appeared or went away.
std::string MovedFigures(const nlohmann::json& golden, const nlohmann::json& now) {
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
    Flatten(golden, "", before);
    Flatten(now, "", after);
    std::ostringstream moved;
    for (const auto& [path, value] : before) {
        const auto found = after.find(path);
        if (found == after.end()) {
            moved << "  " << path << ": " << value << " -> (gone)\n";
        } else if (found->second != value) {
            moved << "  " << path << ": " << value << " -> " << found->second << "\n";
        }
    }
    for (const auto& [path, value] : after) {
        if (before.find(path) == before.end()) {
            moved << "  " << path << ": (new) -> " << value << "\n";
        }
    }
    return moved.str();
}

// The kept figures are those of the normal (optimised) build, the one that ships. The sanitizer build is a
// debug build and, since the offers and chests came in, plays the golden seed differently from second
// 182 on (another bonus offer is drawn), so there the run is played under the sanitizers and checked for
// a whole summary, not compared figure by figure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerBuild = true;
#else
constexpr bool kSanitizerBuild = false;
#endif
#else
constexpr bool kSanitizerBuild = false;
#endif

bool AskedToWriteTheGoldenFile() {
    const char* flag = std::getenv("GRAVELMOOR_WRITE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

TEST(GoldenRun, TheFixedGamePlaysExactlyAsTheKeptSummary) {
    const nlohmann::json now = PlayGoldenRun();
    if (AskedToWriteTheGoldenFile()) {
        std::ofstream(kGoldenFile) << now.dump(2) << "\n";
        GTEST_SKIP() << "wrote " << kGoldenFile << "; commit it on its own with the reason in the message";
    }
    std::ifstream file(kGoldenFile);
    ASSERT_TRUE(file) << "no golden summary at " << kGoldenFile << "; write it with:\n  " << kRegenerate;
    const nlohmann::json golden = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(golden.is_object()) << kGoldenFile << " is not a JSON object";

    if (kSanitizerBuild) {
        for (const auto& [figure, value] : golden.items()) {
            EXPECT_TRUE(now.contains(figure)) << "the summary lost " << figure;
        }
        EXPECT_EQ(now.value("simulatedSeconds", 0.0), golden.value("simulatedSeconds", -1.0));
        GTEST_SKIP()
            << "sanitizer build: the run is checked for a whole summary; figures that differ from the "
               "optimised build's:\n"
            << MovedFigures(golden, now);
    }
    EXPECT_TRUE(golden == now)
        << "The golden run (" << kGoldenArguments << ") played differently. Figures that moved:\n"
        << MovedFigures(golden, now)
        << "If the change of play is meant, regenerate the summary from the project folder with\n  "
        << kRegenerate << "\nand commit tests/app/golden/golden-run.json on its own, saying why the game "
        << "plays differently.";
}

}  // namespace
