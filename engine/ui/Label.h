#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace Engine {

// A text on a canvas. With rich text on (the default) the text's tags (size, colour, bold, inline
// sprites, line breaks) are parsed by RichText; with it off the text is shown exactly as written (what a
// player types into a field). A label is not a raycast target unless told, so a money counter drawn over
// the crusher never swallows a tap meant for a falling chest.
class Label : public Widget {
  public:
    Label() { raycastTarget = false; }

    const std::string& Text() const { return text; }
    // Copies into the text the label keeps, so a display that rewrites its label from a string of its own
    // allocates nothing once the label has held a text that long.
    void SetText(std::string_view value);
    // Room for a text this long, so a later SetText of it allocates nothing.
    void ReserveText(std::size_t length) { text.reserve(length); }

    // Canvas pixels; "<size=70%>" is 70 % of this.
    float FontSize() const { return fontSize; }
    void SetFontSize(float size);
    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value);
    bool Bold() const { return bold; }
    void SetBold(bool value);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }
    // Long lines break between words at the rectangle's width (done by the renderer, which knows the font).
    bool WordWrap() const { return wordWrap; }
    void SetWordWrap(bool value) { wordWrap = value; }
    bool RichTextEnabled() const { return richText; }
    void SetRichTextEnabled(bool value);

    // The text as lines of styled runs, parsed once per change.
    const RichText::Document& Parsed() const;
    // What the player reads: no tags, lines joined by "\n", sprites as "[name]".
    std::string PlainText() const;

  private:
    std::string text;
    float fontSize = 36;
    Engine::Color color = Engine::Color::White();
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    bool wordWrap = true;
    bool richText = true;
    mutable RichText::Document parsed;
    mutable bool parsedIsCurrent = false;
};

}  // namespace Engine
