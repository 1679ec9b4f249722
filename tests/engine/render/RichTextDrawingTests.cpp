/*
 * Checks how rich text markup is turned into placed pieces, and how those pieces look once drawn.
 * The drawing fixture puts labels on a canvas, renders one frame and measures the pixels. The
 * layout fixture skips the renderer: it parses markup into a document, lays that out in a box and
 * inspects the size and pieces of the result. Expected sizes are mostly derived from a second
 * layout or from the font size, with small tolerances for font measurements.
 */
#include "engine/render/Renderer.h"
#include "engine/render/RichTextLayout.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;
using Engine::RichText;
using Engine::RichTextLayout;
using Engine::TextAlignment;

namespace {

// The rightmost column of a band of rows holding anything but the background.
int RightmostDrawnColumn(const Picture& picture, int top, int bottom) {
    // Columns are tried from the right, so the first differing pixel gives the answer. The row at
    // bottom is not included, and an empty band gives -1, which the caller's check on the plain
    // label catches.
    for (int x = picture.Width() - 1; x >= 0; --x) {
        for (int y = top; y < bottom; ++y) {
            if (!picture.SameAsBackground(x, y, Background())) {
                return x;
            }
        }
    }
    return -1;
}

class LabelDrawingTest : public RenderTest {
  protected:
    // Anchor and last argument are both {0, 0}, so (40, y) is the top left corner of the label's
    // box. Both labels therefore start at the same x, and their right ends can be compared
    // directly.
    void AddLeftAlignedLabel(const std::string& text, float y) {
        if (canvas == nullptr) {
            canvas = Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
        }
        Engine::SceneObject* object = Scene().CreateObject("Label", &canvas->GameObject());
        object->AddComponent<Engine::RectTransform>()->Place({0, 0}, {40, y}, {1000, 100}, {0, 0});
        auto* label = object->AddComponent<Engine::Label>();
        label->SetAlignment(TextAlignment::TopLeft);
        label->SetFontSize(60);
        label->SetText(text);
    }

    Engine::Canvas* canvas = nullptr;
};

TEST_F(LabelDrawingTest, InlineSpriteMakesTheDrawnLabelWiderThanTheSameTextWithoutIt) {
    AddLeftAlignedLabel("Earn 500", 100);
    AddLeftAlignedLabel("Earn 500 <sprite=\"coin\" index=0>", 400);
    SoftwareTarget target(540, 960);
    Engine::Renderer renderer(target.Renderer());
    renderer.DrawFrame();
    Picture picture = target.Read();

    // Half scale: the plain label spans rows 50 .. 100, the one with the coin rows 200 .. 250.
    int plain = RightmostDrawnColumn(picture, 50, 100);
    int withCoin = RightmostDrawnColumn(picture, 200, 250);
    // The box starts at canvas x 40, which is column 20 at half scale, so drawn text must reach
    // beyond that.
    ASSERT_GT(plain, 20) << "the plain label drew nothing";
    // The coin is a 30-pixel square (60 canvas pixels at half scale) after a space.
    EXPECT_GT(withCoin, plain + 25);
    // Five pixels in from the right end lies inside the 30-pixel coin, away from its edge.
    EXPECT_TRUE(picture.At(withCoin - 5, 225).Near(255, 215, 0)) << "the coin's own colour at the end";
}

class RichTextLayoutTest : public ::testing::Test {
  protected:
    // Parses with a base size of 40, white and not bold, and lays out at scale 1, so sizes in the
    // result can be compared with the box directly. The document is kept in the fixture and
    // replaced by the next call, while the result is returned by value.
    RichTextLayout::Result Lay(const std::string& markup, Engine::Rect box, TextAlignment alignment,
                               bool wrap = true) {
        document = RichText::Parse(markup, RichText::Style{40, Engine::Color::White(), false});
        return RichTextLayout::Layout(document, box, 1.0f, alignment, wrap, fonts);
    }

    RichText::Document document;
    // Made from a null pointer: these tests only measure text and draw nothing.
    Engine::TextCache fonts{nullptr};
};

TEST_F(RichTextLayoutTest, SpriteAddsASquareAsTallAsItsRun) {
    Engine::Rect box{0, 0, 1000, 100};
    float plain = Lay("Earn 500", box, TextAlignment::Left).width;
    RichTextLayout::Result coin = Lay("Earn 500<sprite=gold_coin>", box, TextAlignment::Left);
    // The coin follows the text without a space, so the line grows by exactly one square, whose
    // side is the run's size of 40.
    EXPECT_NEAR(coin.width, plain + 40, 1.0f);
    ASSERT_EQ(coin.pieces.size(), 2u);
    EXPECT_EQ(coin.pieces[1].sprite, "gold_coin");
    EXPECT_EQ(coin.pieces[1].rect.width, 40);
}

TEST_F(RichTextLayoutTest, BothLineBreaksStartANewLine) {
    Engine::Rect box{0, 0, 1000, 400};
    // The height of one line is measured, not assumed, so the check below holds for whatever line
    // height the font has.
    float one = Lay("Level", box, TextAlignment::TopLeft).height;
    for (const char* markup : {"Level\nUp", "Level\r\nUp", "Level<br>Up"}) {
        RichTextLayout::Result result = Lay(markup, box, TextAlignment::TopLeft);
        EXPECT_NEAR(result.height, 2 * one, 1.0f) << markup;
        ASSERT_EQ(result.pieces.size(), 2u) << markup;
        EXPECT_GT(result.pieces[1].rect.y, result.pieces[0].rect.y) << markup;
        // A second line starting at x 0 also shows that no part of the break, such as the carriage
        // return, takes up room.
        EXPECT_EQ(result.pieces[1].rect.x, 0) << markup;
    }
}

TEST_F(RichTextLayoutTest, WrapBreaksBetweenWordsInsideTheBoxAndOffKeepsOneLine) {
    Engine::Rect box{0, 0, 300, 400};
    const std::string sentence = "crush the ore into shards and earn money";
    RichTextLayout::Result wrapped = Lay(sentence, box, TextAlignment::TopLeft, true);
    RichTextLayout::Result single = Lay(sentence, box, TextAlignment::TopLeft, false);

    EXPECT_GT(single.width, 300);
    EXPECT_LE(wrapped.width, 300);
    // At least three lines are expected; the 1 taken off allows for rounding.
    EXPECT_GE(wrapped.height, 3 * single.height - 1);
    std::string rejoined;
    for (const auto& piece : wrapped.pieces) {
        EXPECT_LE(piece.rect.XMax(), 300.5f) << piece.text;
        // Pieces are joined with one space, so the comparison below works whether a piece holds
        // one word or several, and it fails if a word is cut, lost or repeated.
        rejoined += (rejoined.empty() ? "" : " ") + piece.text;
    }
    EXPECT_EQ(rejoined, sentence) << "no word lost or split";
}

TEST_F(RichTextLayoutTest, WordWiderThanTheBoxStaysWholeOnItsOwnLine) {
    // The long word fits beside neither "a" nor "b", so three lines of one piece each result. It
    // sticks out of the 120-wide box and is not cut.
    RichTextLayout::Result result = Lay("a Unbreakablewordhere b", {0, 0, 120, 400}, TextAlignment::TopLeft);
    ASSERT_EQ(result.pieces.size(), 3u);
    EXPECT_EQ(result.pieces[1].text, "Unbreakablewordhere");
    EXPECT_GT(result.pieces[1].rect.width, 120);
}

// The expected left value is a code and not a coordinate: -1 is centred, 0 is the left edge and 1
// is the right edge. With both top and bottom false, the line sits in the vertical middle.
struct AlignmentCase {
    TextAlignment alignment;
    float expectedLeft;  // -1: centred
    bool top;
    bool bottom;
};

class RichTextAlignmentTest : public RichTextLayoutTest,
                              public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(RichTextAlignmentTest, LinesSitWhereTheAlignmentSays) {
    const AlignmentCase& c = GetParam();
    // The box does not start at the origin, so a layout that left out its x or y would miss the
    // expected place.
    Engine::Rect box{100, 50, 600, 300};
    RichTextLayout::Result result = Lay("Max", box, c.alignment);
    // One word gives one piece, so that piece's rectangle stands for the whole line below.
    ASSERT_EQ(result.pieces.size(), 1u);
    const Engine::Rect& rect = result.pieces[0].rect;
    if (c.expectedLeft < 0) {
        EXPECT_NEAR(rect.x + rect.width / 2, box.Center().x, 1.0f);
    } else if (c.expectedLeft == 0) {
        EXPECT_NEAR(rect.x, box.x, 0.5f);
    } else {
        EXPECT_NEAR(rect.XMax(), box.XMax(), 0.5f);
    }
    // For a result 50 high in this box, which starts at y 50 and is 300 high, the line would start
    // at 50 for top, 175 for middle and 300 for bottom.
    float top = box.y + (c.top      ? 0
                         : c.bottom ? box.height - result.height
                                    : (box.height - result.height) / 2);
    EXPECT_NEAR(rect.y, top, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RichTextAlignmentTest,
                         ::testing::Values(AlignmentCase{TextAlignment::TopLeft, 0, true, false},
                                           AlignmentCase{TextAlignment::Top, -1, true, false},
                                           AlignmentCase{TextAlignment::TopRight, 1, true, false},
                                           AlignmentCase{TextAlignment::Left, 0, false, false},
                                           AlignmentCase{TextAlignment::Center, -1, false, false},
                                           AlignmentCase{TextAlignment::Right, 1, false, false},
                                           AlignmentCase{TextAlignment::BottomLeft, 0, false, true},
                                           AlignmentCase{TextAlignment::BottomRight, 1, false, true}));

TEST_F(RichTextLayoutTest, RunsKeepTheirSizeWeightAndColour) {
    RichTextLayout::Result result = Lay("<size=50%>T</size> <b>Max</b> <color=\"green\">ok</color>",
                                        {0, 0, 1000, 200}, TextAlignment::Left);
    // The spaces between the tags make no pieces of their own.
    ASSERT_EQ(result.pieces.size(), 3u);
    // Half of the base size of 40.
    EXPECT_EQ(result.pieces[0].pixelSize, 20);
    EXPECT_EQ(result.pieces[1].text, "Max");
    EXPECT_TRUE(result.pieces[1].bold);
    EXPECT_FALSE(result.pieces[2].bold);
    EXPECT_EQ(result.pieces[2].text, "ok");
    // The bounds are loose, so both a full green and a darker one of about half strength pass.
    EXPECT_LT(result.pieces[2].color.r, 0.5f);
    EXPECT_GT(result.pieces[2].color.g, 0.4f);
    // Pieces follow each other left to right without overlapping.
    for (std::size_t i = 1; i < result.pieces.size(); ++i) {
        EXPECT_GE(result.pieces[i].rect.x, result.pieces[i - 1].rect.XMax() - 0.5f);
    }
}

}  // namespace
