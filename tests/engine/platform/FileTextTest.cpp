/*
 * Reads files from a temporary folder and compares the whole result, bytes or nullopt. An empty
 * file and a missing one must stay distinguishable: the first gives an empty string, the second no
 * value.
 */
#include "engine/platform/FileText.h"

#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

TEST(FileTextTest, ReadsEveryByteOrNothingForWhatIsNoFile) {
    TempDataFolder data;
    // The s suffix keeps the length of the literal, so the text behind the zero byte is part of
    // the test.
    const std::string binary = "line\r\nnext\0after a zero\r"s;
    TempDataFolder::WriteFile(data.Path() / "binary.dat", binary);
    TempDataFolder::WriteFile(data.Path() / "empty.txt", "");
    std::filesystem::create_directories(data.Path() / "folder.json");

    struct Case {
        const char* name;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"binary.dat", binary},
        {"empty.txt", ""},
        {"missing.txt", std::nullopt},
        {"folder.json", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::FileText::Read(data.Path() / c.name), c.text) << c.name;
    }
}

TEST(FileTextTest, AFileOverTheLimitIsRefusedWithItsReason) {
    TempDataFolder data;
    TempDataFolder::WriteFile(data.Path() / "big.json", std::string(200'001, 'b'));
    std::string problem;
    EXPECT_EQ(Engine::FileText::Read(data.Path() / "big.json", 200'000, &problem), std::nullopt);
    EXPECT_EQ(problem, "it is larger than 200000 bytes");
    // The limit is inclusive: 200001 bytes pass a limit of 200001 and fail one of 200000.
    EXPECT_EQ(Engine::FileText::Read(data.Path() / "big.json", 200'001)->size(), 200'001u);
    // The default limit keeps a 100 MB file out of memory.
    std::filesystem::resize_file(data.Path() / "big.json", 100'000'000);
    // Growing the file with resize_file spares the test from building 100 MB in memory itself.
    EXPECT_EQ(Engine::FileText::Read(data.Path() / "big.json"), std::nullopt);
}

}  // namespace
