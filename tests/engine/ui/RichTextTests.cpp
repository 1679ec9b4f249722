/*
 * Checks how rich-text markup is split into lines of styled runs, and how it reads as plain text.
 * Two parameterised suites carry most cases: a table row becomes one named test, the first suite
 * comparing RichText::Parse run by run, the second comparing RichText::PlainText with a string.
 * Two further tests look at the size given to a whole line. The plain-text table also holds
 * malformed tags, which are expected to stay in the text letter for letter.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::RichText;

// Percentage sizes in the markup are taken of this value: 70% gives 28, 125% gives 50 and 280%
// gives 112.
constexpr float kBase = 40;  // the label's font size in every case below

const Color kWhite{1, 1, 1, 1};
const Color kGreen{0, 1, 0, 1};
// #FF8800 with its bytes divided by 255. The short form #F80 must give the same colour, as
// doubling its digits yields FF, 88 and 00.
const Color kOrange88{1, 0x88 / 255.0f, 0, 1};

// The style in force before the first tag, and the one text returns to once its last tag is
// closed.
RichText::Style BaseStyle() {
    return {kBase, kWhite, false};
}

// What one run should look like: text (or a sprite name) and its style.
struct ExpectedRun {
    std::string text;
    std::string sprite;
    // Text runs are expected to carry 0 here, and the test compares that too.
    int spriteIndex;
    float size;
    Color color;
    bool bold;
};

// The defaults are the base style, so Text("c") after a closing tag asserts that size, colour and
// weight are all back.
ExpectedRun Text(std::string text, float size = kBase, Color color = kWhite, bool bold = false) {
    return {std::move(text), "", 0, size, color, bold};
}
// The text stays empty because the test compares both fields of a run, whichever kind it is.
ExpectedRun Sprite(std::string name, int index, float size = kBase) {
    return {"", std::move(name), index, size, kWhite, false};
}

// The name becomes part of the test's name, so it must be unique in its table and use only
// letters, digits and underscores.
struct StyledCase {
    const char* name;
    std::string markup;
    // Lines from top to bottom, each a list of runs from left to right. An inner {} is an empty
    // line, such as the one after a trailing break.
    std::vector<std::vector<ExpectedRun>> lines;
};

class RichTextStyles : public ::testing::TestWithParam<StyledCase> {};

TEST_P(RichTextStyles, GivesRunsWithTheirStylesLineByLine) {
    const StyledCase& c = GetParam();
    RichText::Document document = RichText::Parse(c.markup, BaseStyle());
    // A fatal check, because the loop indexes the parsed lines by the expected count.
    ASSERT_EQ(document.lines.size(), c.lines.size()) << c.markup;
    for (size_t l = 0; l < c.lines.size(); ++l) {
        const auto& runs = document.lines[l].runs;
        // Fatal for the same reason one level down: the loop runs to the parsed count and indexes
        // the expected runs.
        ASSERT_EQ(runs.size(), c.lines[l].size()) << "line " << l << " of " << c.markup;
        for (size_t r = 0; r < runs.size(); ++r) {
            const ExpectedRun& want = c.lines[l][r];
            // The checks below don't say which run they look at, so this adds its place to their
            // failure messages.
            SCOPED_TRACE("line " + std::to_string(l) + " run " + std::to_string(r));
            EXPECT_EQ(runs[r].text, want.text);
            EXPECT_EQ(runs[r].sprite, want.sprite);
            EXPECT_EQ(runs[r].spriteIndex, want.spriteIndex);
            EXPECT_FLOAT_EQ(runs[r].size, want.size);
            EXPECT_FLOAT_EQ(runs[r].color.r, want.color.r);
            EXPECT_FLOAT_EQ(runs[r].color.g, want.color.g);
            EXPECT_FLOAT_EQ(runs[r].color.b, want.color.b);
            EXPECT_FLOAT_EQ(runs[r].color.a, want.color.a);
            EXPECT_EQ(runs[r].bold, want.bold);
        }
    }
}

// Closing a tag restores the style around it: in PercentInsideAbsolute the 50% gives 20, then y
// returns to 60. The two alpha rows differ because 80 in hex is 128, while the short digit 8
// doubles to 88, which is 136. In TurboBonusLabel the unclosed tags run on, and the last break
// leaves an empty third line.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextStyles,
    ::testing::Values(
        StyledCase{"Plain", "Hello", {{Text("Hello")}}},
        StyledCase{"PercentSizeAndClose", "a<size=70%>b</size>c", {{Text("a"), Text("b", 28), Text("c")}}},
        StyledCase{"AbsoluteSize", "<size=24>x", {{Text("x", 24)}}},
        // A percentage is of the label's size, not of the size tag around it.
        StyledCase{"PercentInsideAbsolute", "<size=60><size=50%>x</size>y", {{Text("x", 20), Text("y", 60)}}},
        StyledCase{
            "QuotedColorName", "<color=\"green\">go</color>!", {{Text("go", kBase, kGreen), Text("!")}}},
        StyledCase{"BareColorName", "<color=GREEN>go", {{Text("go", kBase, kGreen)}}},
        StyledCase{"HexColor", "<color=#FF8800>o", {{Text("o", kBase, kOrange88)}}},
        StyledCase{"HexColorWithAlpha",
                   "<color=#FF880080>o",
                   {{Text("o", kBase, {1, 0x88 / 255.0f, 0, 128 / 255.0f})}}},
        // The short forms write each channel's digit once.
        StyledCase{"ShortHexColor", "<color=#F80>o", {{Text("o", kBase, kOrange88)}}},
        StyledCase{"ShortHexColorWithAlpha",
                   "<color=#F808>o",
                   {{Text("o", kBase, {1, 0x88 / 255.0f, 0, 0x88 / 255.0f})}}},
        StyledCase{
            "NestedColorsRestoreOuter",
            "<color=green>a<color=#FF8800>b</color>c</color>d",
            {{Text("a", kBase, kGreen), Text("b", kBase, kOrange88), Text("c", kBase, kGreen), Text("d")}}},
        // Equal neighbours merge: the inner <b> changes nothing visible.
        StyledCase{"NestedBoldStaysBoldUntilOutermostClose",
                   "<b>x<b>y</b>z</b>w",
                   {{Text("xyz", kBase, kWhite, true), Text("w")}}},
        StyledCase{
            "SpriteWithIndex", "<sprite=\"gold_coin\" index=0> 12", {{Sprite("gold_coin", 0), Text(" 12")}}},
        StyledCase{"SpriteByNameAttribute", "<sprite name=\"icon_ad\" index=2>", {{Sprite("icon_ad", 2)}}},
        StyledCase{"SpriteTakesCurrentSize",
                   "<size=280%><sprite=\"speed_bonus\" index=0>\n<size=100%>10:05",
                   {{Sprite("speed_bonus", 0, 112)}, {Text("10:05")}}},
        StyledCase{"BothLineBreaksAndLoneCarriageReturn",
                   "a\nb\r\nc\rd",
                   {{Text("a")}, {Text("b")}, {Text("c")}, {Text("d")}}},
        StyledCase{"BreakTagAndTrailingBreak", "a<br>b\n", {{Text("a")}, {Text("b")}, {}}},
        StyledCase{"StyleCarriesAcrossLines",
                   "<b>a\nb</b>",
                   {{Text("a", kBase, kWhite, true)}, {Text("b", kBase, kWhite, true)}}},
        StyledCase{"TurboBonusLabel",
                   "Turbo Bonus\r\n<size=125%><color=\"green\"><b>x1.50</b>\r\n",
                   {{Text("Turbo Bonus")}, {Text("x1.50", 50, kGreen, true)}, {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected string has sprites as their name in brackets and every break as a single \n.
struct PlainCase {
    const char* name;
    std::string markup;
    std::string plain;
};

class RichTextPlain : public ::testing::TestWithParam<PlainCase> {};

TEST_P(RichTextPlain, ReadsAsThePlayerSeesIt) {
    EXPECT_EQ(RichText::PlainText(GetParam().markup), GetParam().plain);
}

// An opening tag that can't be understood stays as text, but a closing tag with nothing open
// vanishes. Four hex digits are the short form with alpha, so #FF88 is accepted, while seven
// digits fit no form. In DoubleOpenThenTag the first < is text and the second still opens a tag.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextPlain,
    ::testing::Values(
        PlainCase{"Empty", "", ""},
        PlainCase{"MoneyCounter",
                  "<sprite=\"gold_coin\" index=0> <size=100%>1234567\n<size=70%>2.500 <size=40%>T",
                  "[gold_coin] 1234567\n2.500 T"},
        PlainCase{"CrLfIsOneBreak", "Idle\r\nIncome", "Idle\nIncome"},
        PlainCase{"UnknownTagIsText", "<i>x</i>", "<i>x</i>"},
        PlainCase{"SizeNotANumber", "<size=abc>x", "<size=abc>x"},
        PlainCase{"SizeNegative", "<size=-5>x", "<size=-5>x"},
        PlainCase{"SizeWithoutValue", "<size=>x", "<size=>x"},
        PlainCase{"HexWithBadDigit", "<color=#GG0000>x", "<color=#GG0000>x"},
        PlainCase{"HexWithTwoHashes", "<color=##FF0000>x<color=#>y", "<color=##FF0000>x<color=#>y"},
        PlainCase{"HexWithWrongLength", "<color=#FF88>x<color=#FF88000>y", "x<color=#FF88000>y"},
        PlainCase{"UnknownColorName", "<color=\"teal-ish\">x", "<color=\"teal-ish\">x"},
        PlainCase{"UnclosedTagAtEnd", "price <b", "price <b"},
        PlainCase{"UnterminatedQuote", "<sprite=\"gold_coin index=0>1", "<sprite=\"gold_coin index=0>1"},
        PlainCase{"SpriteWithoutName", "<sprite=>x<sprite>y", "<sprite=>x<sprite>y"},
        PlainCase{"SpriteNegativeIndex", "<sprite=\"a\" index=-1>", "<sprite=\"a\" index=-1>"},
        PlainCase{"SpriteUnknownAttribute", "<sprite=\"a\" tint=1>", "<sprite=\"a\" tint=1>"},
        PlainCase{"LessThanAsComparison", "a < b > c", "a < b > c"},
        PlainCase{"DoubleOpenThenTag", "<<b>x</b>", "<x"},
        PlainCase{"StrayClosingTagsDropped", "</size></color></b>ok", "ok"},
        PlainCase{"BoldWithValueIsText", "<b=1>x", "<b=1>x"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty line has no run to take its size from, so it takes 50% of 40, which is 20. The tag is
// never closed, so the last line has 20 as well.
TEST(RichTextLines, EmptyLineKeepsTheSizeInForceSoItHasAHeight) {
    RichText::Document document = RichText::Parse("a\n<size=50%>\nb", BaseStyle());
    ASSERT_EQ(document.lines.size(), 3u);
    EXPECT_FLOAT_EQ(document.lines[0].size, kBase);
    EXPECT_FLOAT_EQ(document.lines[1].size, 20);
    EXPECT_FLOAT_EQ(document.lines[2].size, 20);
}

// The runs are 20, 80 and 20 in size, since the closing tag goes back to the 50% around it, so the
// line takes 80.
TEST(RichTextLines, LineSizeIsItsLargestRun) {
    RichText::Document document = RichText::Parse("<size=50%>a<size=200%>B</size>c", BaseStyle());
    ASSERT_EQ(document.lines.size(), 1u);
    EXPECT_FLOAT_EQ(document.lines[0].size, 80);
}

}  // namespace
