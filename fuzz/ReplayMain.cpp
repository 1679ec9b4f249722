// Feeds kept inputs to a fuzz target without fuzzing: every file named on the command line, or found
// under a folder named there, goes through LLVMFuzzerTestOneInput once. The tests use it to replay the
// seed corpus and every kept crash input in the normal and sanitizer builds, with no fuzzer needed.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"

namespace {

std::vector<std::filesystem::path> InputsUnder(const std::filesystem::path& start) {
    std::vector<std::filesystem::path> inputs;
    if (std::filesystem::is_regular_file(start)) {
        inputs.push_back(start);
        return inputs;
    }
    if (!std::filesystem::is_directory(start)) {
        return inputs;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(start)) {
        if (entry.is_regular_file() && entry.path().filename() != ".keep") {
            inputs.push_back(entry.path());
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& input : InputsUnder(argv[i])) {
            std::ifstream file(input, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // A target fed nothing checks nothing: a missing corpus must fail the test, not pass it.
    return replayed > 0 ? 0 : 1;
}
