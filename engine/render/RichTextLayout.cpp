/*
 * Each source line is cut into tokens, the tokens are gathered greedily into visual lines, and
 * only once the height of the whole block is known are those lines turned into positioned pieces.
 * Text is measured at the same rounded pixel size that its piece later carries, so layout and
 * drawing agree. Tokens name their run by index, so a visual line has to travel together with the
 * source line it was broken from. A token has two widths, and the trimmed one counts wherever it
 * ends a line.
 */
#include "engine/render/RichTextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextCache.h"

namespace Engine {

namespace {

// The smallest unit a line may break after: a word with the spaces that follow it, or a sprite.
struct Token {
    // Index into the runs of the source line; equal indices on neighbouring tokens allow them to
    // be joined later.
    int run = 0;
    std::string text;
    float width = 0;
    float trimmedWidth = 0;  // without the trailing spaces, for the last token of a line
};

// A line as it will appear; its metrics stay zero until Measure fills them in.
struct VisualLine {
    std::vector<Token> tokens;
    float width = 0;
    float lineHeight = 0;
    float ascent = 0;
};

// Rounds to the nearest pixel but never below 1: a size of 14 at scale 1.25 is 17.5 and becomes
// 18.
int PixelSize(float canvasSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(canvasSize * scale)));
}

// Spaces stay with the word before them, so the parts joined together give the text back: "a  b"
// splits into "a  " and "b". Leading spaces form a part of their own, and an empty text gives no
// parts.
std::vector<std::string> SplitAfterSpaces(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t space = text.find(' ', start);
        if (space == std::string::npos) {
            words.push_back(text.substr(start));
            break;
        }
        std::size_t end = text.find_first_not_of(' ', space);
        end = end == std::string::npos ? text.size() : end;
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

std::vector<Token> Tokenise(const RichText::Line& line, float scale, TextCache& fonts) {
    std::vector<Token> tokens;
    for (int index = 0; index < static_cast<int>(line.runs.size()); ++index) {
        const RichText::Run& run = line.runs[index];
        int pixels = PixelSize(run.size, scale);
        if (run.IsSprite()) {
            float side = static_cast<float>(pixels);
            tokens.push_back({index, {}, side, side});
            continue;
        }
        for (std::string& word : SplitAfterSpaces(run.text)) {
            float width = fonts.Measure(word, pixels, run.bold).x;
            std::size_t last = word.find_last_not_of(' ');
            // A word of nothing but spaces has no last visible character, so it takes up no width
            // at the end of a line.
            float trimmed =
                last == std::string::npos
                    ? 0
                    : fonts.Measure(std::string_view(word).substr(0, last + 1), pixels, run.bold).x;
            tokens.push_back({index, std::move(word), width, trimmed});
        }
    }
    return tokens;
}

// Expects a line whose height and ascent are still zero, because both only grow here. They are
// maximised separately, so they may come from different runs.
void Measure(VisualLine& line, const RichText::Line& source, float scale, TextCache& fonts) {
    line.width = 0;
    for (std::size_t i = 0; i < line.tokens.size(); ++i) {
        line.width += i + 1 == line.tokens.size() ? line.tokens[i].trimmedWidth : line.tokens[i].width;
    }
    // A blank line has no run to measure, so the source line's own size gives it a height and it
    // still pushes the following lines down.
    if (line.tokens.empty()) {
        int pixels = PixelSize(source.size, scale);
        line.lineHeight = static_cast<float>(fonts.LineHeight(pixels, false));
        line.ascent = static_cast<float>(fonts.Ascent(pixels, false));
        return;
    }
    for (const Token& token : line.tokens) {
        const RichText::Run& run = source.runs[token.run];
        int pixels = PixelSize(run.size, scale);
        line.lineHeight = std::max(line.lineHeight, static_cast<float>(fonts.LineHeight(pixels, run.bold)));
        line.ascent = std::max(line.ascent, static_cast<float>(fonts.Ascent(pixels, run.bold)));
    }
}

std::vector<VisualLine> BreakLine(const RichText::Line& source, float maxWidth, bool wrap, float scale,
                                  TextCache& fonts) {
    // Starting with one line makes an empty source line come out as one blank visual line.
    std::vector<VisualLine> lines(1);
    float width = 0;
    for (Token& token : Tokenise(source, scale, fonts)) {
        // Trailing spaces may hang over the edge. With a maximum of 100 and 60 used, a word 45
        // wide but 40 trimmed still fits; the pen then stands at 105 and the next token wraps.
        bool crosses = width + token.trimmedWidth > maxWidth;
        // Without the test for existing tokens, a word wider than the box would leave an empty
        // line above itself.
        if (wrap && crosses && !lines.back().tokens.empty()) {
            lines.emplace_back();
            width = 0;
        }
        width += token.width;
        lines.back().tokens.push_back(std::move(token));
    }
    for (VisualLine& line : lines) {
        Measure(line, source, scale, fonts);
    }
    return lines;
}

float HorizontalStart(TextAlignment alignment, const Rect& box, float lineWidth) {
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Left:
        case TextAlignment::BottomLeft:
            return box.x;
        case TextAlignment::TopRight:
        case TextAlignment::Right:
        case TextAlignment::BottomRight:
            return box.XMax() - lineWidth;
        default:
            return box.x + (box.width - lineWidth) * 0.5f;
    }
}

float VerticalStart(TextAlignment alignment, const Rect& box, float blockHeight) {
    switch (alignment) {
        case TextAlignment::TopLeft:
        case TextAlignment::Top:
        case TextAlignment::TopRight:
            return box.y;
        case TextAlignment::BottomLeft:
        case TextAlignment::Bottom:
        case TextAlignment::BottomRight:
            return box.YMax() - blockHeight;
        default:
            // A block taller than the box sticks out equally at both ends: 60 in a box of 40
            // starts 10 above it.
            return box.y + (box.height - blockHeight) * 0.5f;
    }
}

// Neighbouring words of one run become one piece, so a sentence is one texture, not one per word.
void EmitLine(const VisualLine& line, const RichText::Line& source, float x, float top, float scale,
              TextCache& fonts, std::vector<RichTextLayout::Piece>& out) {
    // Text hangs from this shared baseline: with top 100 and a line ascent of 20 it is 120, so a
    // run with ascent 12 starts at 108.
    float baseline = top + line.ascent;
    for (std::size_t i = 0; i < line.tokens.size(); ++i) {
        const Token& token = line.tokens[i];
        const RichText::Run& run = source.runs[token.run];
        int pixels = PixelSize(run.size, scale);
        float width = i + 1 == line.tokens.size() ? token.trimmedWidth : token.width;
        if (run.IsSprite()) {
            float side = static_cast<float>(pixels);
            out.push_back({{x, top + (line.lineHeight - side) * 0.5f, side, side},
                           {},
                           run.sprite,
                           pixels,
                           false,
                           run.color});
        } else {
            // The list still holds the pieces of earlier lines, so the first token must never
            // join; a change of run starts a new piece because style belongs to the run.
            bool joins =
                i > 0 && line.tokens[i - 1].run == token.run && !out.empty() && out.back().sprite.empty();
            if (joins) {
                out.back().text += token.text;
                out.back().rect.width += width;
            } else {
                float ascent = static_cast<float>(fonts.Ascent(pixels, run.bold));
                out.push_back(
                    {{x, baseline - ascent, width, static_cast<float>(fonts.LineHeight(pixels, run.bold))},
                     token.text,
                     {},
                     pixels,
                     run.bold,
                     run.color});
            }
        }
        x += width;
    }
    // Trailing spaces draw nothing; dropping them keeps the piece's texture the width it is placed at.
    if (!out.empty() && out.back().sprite.empty()) {
        std::string& text = out.back().text;
        // For text of only spaces the search gives npos, and adding 1 wraps to 0, so everything is
        // erased and Layout later drops the empty piece.
        text.erase(text.find_last_not_of(' ') + 1);
    }
}

}  // namespace

RichTextLayout::Result RichTextLayout::Layout(const RichText::Document& document, const Rect& box,
                                              float scale, TextAlignment alignment, bool wrap,
                                              TextCache& fonts) {
    // The pointers refer to lines inside the document, which stays alive and unchanged during this
    // call.
    std::vector<std::pair<VisualLine, const RichText::Line*>> lines;
    for (const RichText::Line& line : document.lines) {
        for (VisualLine& visual : BreakLine(line, box.width, wrap, scale, fonts)) {
            lines.emplace_back(std::move(visual), &line);
        }
    }
    Result result;
    for (const auto& [line, source] : lines) {
        result.width = std::max(result.width, line.width);
        result.height += line.lineHeight;
    }
    // Middle and bottom alignment need the total height, hence the separate summing pass before
    // anything is placed.
    float top = VerticalStart(alignment, box, result.height);
    for (const auto& [line, source] : lines) {
        EmitLine(line, *source, HorizontalStart(alignment, box, line.width), top, scale, fonts,
                 result.pieces);
        top += line.lineHeight;
    }
    // Spaces only move the pen; they draw nothing.
    std::erase_if(result.pieces, [](const Piece& piece) {
        return piece.sprite.empty() && piece.text.find_first_not_of(' ') == std::string::npos;
    });
    return result;
}

}  // namespace Engine
