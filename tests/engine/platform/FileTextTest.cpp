#include "engine/platform/FileText.h"

#include "tests/engine/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace std::string_literals;

TEST(FileTextTest, ReadsEveryByteOrNothingForWhatIsNoFile) {
    TempDataFolder data;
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

}  // namespace
