#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {

class TextCache;

// Places a label's parsed runs in its rectangle, in screen pixels: lines break at each line break and,
// with wrapping on, between words where the next word would cross the right edge (a word wider than the
// whole box stays whole on its own line). Lines are aligned left, centred or right and the block sits at
// the top, middle or bottom. Runs of one line share a baseline; inline sprites are squares as tall as
// their run's font size, centred on the line.
class RichTextLayout {
  public:
    // One thing to draw: a piece of text in one style, or one inline sprite.
    struct Piece {
        Rect rect;           // screen pixels
        std::string text;    // empty for a sprite
        std::string sprite;  // empty for text
        int pixelSize = 0;
        bool bold = false;
        Color color = Color::White();
    };

    struct Result {
        std::vector<Piece> pieces;
        // The width of the widest line and the height of all lines, in screen pixels.
        float width = 0;
        float height = 0;
    };

    // `box` is the label's rectangle in screen pixels; `scale` turns canvas font sizes into pixels.
    static Result Layout(const RichText::Document& document, const Rect& box, float scale,
                         TextAlignment alignment, bool wrap, TextCache& fonts);
};

}  // namespace Engine
