/*
 * Checks the parser for colours written as in HTML, with a table of texts that must give a colour
 * or be refused and a list of names that must be known.
 */
#include "engine/core/HtmlColor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using Engine::Color;
using Engine::HtmlColor;

// Short forms double each digit, so "#F0C" reads as FF, 00, CC, and the four digits of "#FF00" as
// FF, FF, 00 and alpha 00, a fully transparent yellow. Names ignore case and outer spaces, but not
// a space inside.
TEST(HtmlColor, ReadsHexFormsAndNamesAndRefusesTheRest) {
    const struct {
        std::string text;
        std::optional<Color> expected;
    } cases[] = {
        {"#FF0000", Color{1, 0, 0, 1}},
        {"#00ff0080", Color{0, 1, 0, 128 / 255.0f}},
        {"#F0C", Color{1, 0, 0xCC / 255.0f, 1}},
        {"#0F08", Color{0, 1, 0, 0x88 / 255.0f}},
        {"red", Color{1, 0, 0, 1}},
        {"  Teal ", Color{0, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
        {"GREY", Color{0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}},
        {"orange", Color{1, 0xA5 / 255.0f, 0, 1}},
        {"darkgreen", Color{0, 0x64 / 255.0f, 0, 1}},
        {"FF0000", std::nullopt},  // a hex colour needs its "#"
        {"#FF00", Color{1, 1, 0, 0}},
        {"#FF000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"reddish", std::nullopt},
        {"dark green", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<Color> parsed = HtmlColor::TryParse(c.text);
        // Has to stop the test on a mismatch, because the lines below read the expected colour
        // whenever something was parsed.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << "\"" << c.text << "\"";
        if (parsed) {
            EXPECT_NEAR(parsed->r, c.expected->r, 1e-6) << c.text;
            EXPECT_NEAR(parsed->g, c.expected->g, 1e-6) << c.text;
            EXPECT_NEAR(parsed->b, c.expected->b, 1e-6) << c.text;
            EXPECT_NEAR(parsed->a, c.expected->a, 1e-6) << c.text;
        }
    }
}

TEST(HtmlColor, EveryBasicWebColourIsKnown) {
    for (const char* name : {"black", "silver", "gray", "white", "maroon", "red", "purple", "fuchsia",
                             "green", "lime", "olive", "yellow", "navy", "blue", "teal", "aqua"}) {
        EXPECT_TRUE(HtmlColor::TryParse(name).has_value()) << name;
    }
}
