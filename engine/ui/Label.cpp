/*
 * Holds a text with its style and parses it lazily. Setters that affect the parse only clear
 * parsedIsCurrent, and the next Parsed call rebuilds, so several changes in a row cost one parse.
 */
#include "engine/ui/Label.h"

#include <algorithm>

namespace Engine {

void Label::SetText(std::string_view value) {
    if (value != text) {
        text.assign(value);
        parsedIsCurrent = false;
    }
}

void Label::SetFontSize(float size) {
    fontSize = std::max(0.0f, size);
    parsedIsCurrent = false;
}

void Label::SetColor(Engine::Color value) {
    color = value;
    parsedIsCurrent = false;
}

void Label::SetBold(bool value) {
    bold = value;
    parsedIsCurrent = false;
}

void Label::SetRichTextEnabled(bool value) {
    richText = value;
    parsedIsCurrent = false;
}

const RichText::Document& Label::Parsed() const {
    if (!parsedIsCurrent) {
        // Size, colour and bold are written into the runs, which is why changing them also drops
        // the cached document.
        RichText::Style style{fontSize, color, bold};
        parsed = richText ? RichText::Parse(text, style) : RichText::Literal(text, style);
        parsedIsCurrent = true;
    }
    return parsed;
}

std::string Label::PlainText() const {
    return RichText::PlainText(Parsed());
}

}  // namespace Engine
