#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

using Stonvik::Testing::RunCommand;
using Stonvik::Testing::ScratchFolder;

// One fixed game: this seed, ten simulated minutes of the auto-player from a fresh data folder. Its
// summary is kept in the tree; any change to how the game plays shows up here as figures that moved. Every
// build must play it exactly: the optimised one, the sanitizer (debug) one and the browser's.
constexpr const char* kGoldenArguments = "--headless --autoplay --seconds 600 --seed 20261223";
const std::string kGoldenFile = std::string(GRAVELMOOR_SOURCE_DIR) + "/tests/app/golden/golden-run.json";
constexpr const char* kRegenerate =
    "GRAVELMOOR_WRITE_GOLDEN=1 build/tests/app_golden_tests --gtest_filter=GoldenRun.*";

// `environment` goes before the command: variables that change how the run's memory is laid out.
nlohmann::json PlayGoldenRun(const std::string& environment = "") {
    ScratchFolder data;
    const auto run = RunCommand(environment + " " + GRAVELMOOR_BINARY + " " + kGoldenArguments +
                                " --data-dir " + (data.Path() / "save").string());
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

// The same run with the heap laid out otherwise: glibc's allocator without its per-thread cache and with
// large blocks mapped apart, the sanitizer's without its quarantine; fresh memory is filled with bytes
// other than usual in both. A game whose order of contacts, breaks or updates follows where objects sit
// in memory, or that reads memory it never wrote, plays differently here, in whichever build runs it.
const std::string kOtherHeapLayout =
    "GLIBC_TUNABLES=glibc.malloc.tcache_count=0:glibc.malloc.mmap_threshold=4096 MALLOC_PERTURB_=165 "
    "ASAN_OPTIONS=\"${ASAN_OPTIONS}:quarantine_size_mb=0:malloc_fill_byte=65:max_malloc_fill_size=1048576\"";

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

    EXPECT_TRUE(golden == now)
        << "The golden run (" << kGoldenArguments << ") played differently. Figures that moved:\n"
        << MovedFigures(golden, now)
        << "If the change of play is meant, regenerate the summary from the project folder with\n  "
        << kRegenerate << "\nand commit tests/app/golden/golden-run.json on its own, saying why the game "
        << "plays differently.";
}

TEST(GoldenRun, TheFixedGamePlaysTheSameWhereverTheHeapPutsItsObjects) {
    // Both at once: the two runs share nothing but the binary.
    auto usual = std::async(std::launch::async, [] { return PlayGoldenRun(); });
    const nlohmann::json elsewhere = PlayGoldenRun(kOtherHeapLayout);
    const nlohmann::json now = usual.get();
    ASSERT_FALSE(now.empty());
    EXPECT_TRUE(now == elsewhere) << "The golden run (" << kGoldenArguments
                                  << ") played differently with the heap laid out otherwise ("
                                  << kOtherHeapLayout
                                  << "): an order that follows memory addresses, or memory read before it is "
                                  << "written. Figures that moved:\n"
                                  << MovedFigures(now, elsewhere);
}

}  // namespace
