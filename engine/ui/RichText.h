#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace Engine {

// The rich-text markup of labels, parsed into styled runs grouped by line. One parser serves the renderer
// (which lays the runs out) and the tests (which read what a label says).
//
// Tags understood (case-insensitive names):
//   <size=70%>  percent of the label's font size     <size=40>  absolute size in canvas pixels
//   <color="green">, <color=green>, <color=#RGB>, <color=#RRGGBB>, <color=#RRGGBBAA>
//   <b>   bold                                        <br>  a line break
//   <sprite="gold_coin" index=0>, <sprite=gold_coin>, <sprite name="gold_coin">  an inline picture
//   </size>, </color>, </b>  close the innermost open tag of that kind
// Line breaks: "\n", "\r\n" and a lone "\r" each end a line.
// Anything else between '<' and '>' (unknown names, bad values, an unclosed '<') is text and shows
// literally, so a typo in a label is visible instead of swallowing words. A closing tag with nothing open
// is dropped quietly: it cannot change what is shown.
class RichText {
  public:
    // The style a label starts from: its own font size, colour and weight.
    struct Style {
        float size = 36;
        Color color = Color::White();
        bool bold = false;
    };

    // A piece of one line drawn in one style: either text or one inline sprite.
    struct Run {
        std::string text;    // UTF-8, empty for a sprite
        std::string sprite;  // sprite name, empty for text
        int spriteIndex = 0;
        float size = 36;  // canvas pixels
        Color color = Color::White();
        bool bold = false;

        bool IsSprite() const { return !sprite.empty(); }
        bool operator==(const Run&) const = default;
    };

    struct Line {
        std::vector<Run> runs;
        // The size in force where the line ends (or the largest run), so an empty line still has a height.
        float size = 36;
    };

    struct Document {
        std::vector<Line> lines;
    };

    // Splits markup into lines of runs. Neighbouring runs of the same style are merged; a text never gives
    // zero lines (the empty text is one empty line).
    static Document Parse(std::string_view markup, const Style& base);
    static Document Parse(std::string_view markup) { return Parse(markup, Style{}); }
    // The same shape for a text shown exactly as written: only line breaks have a meaning.
    static Document Literal(std::string_view text, const Style& base);

    // The text a player reads: tags removed, lines joined with "\n", each sprite written as its name in
    // square brackets ("[gold_coin]"), so a test can see that the coin is there.
    static std::string PlainText(const Document& document);
    static std::string PlainText(std::string_view markup) { return PlainText(Parse(markup)); }

    // Colour names the markup accepts, as the label renderer shows them.
    static bool NamedColor(std::string_view name, Color& out);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; false for anything else.
    static bool HexColor(std::string_view text, Color& out);
};

}  // namespace Engine
