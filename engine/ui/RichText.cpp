/*
 * Turns markup into lines of runs, each run carrying its full size, colour and boldness so that a
 * reader needs no tag state. Parser goes left to right: text is appended in the current style, and
 * a recognised tag changes that style, adds a sprite or breaks the line. TryTag finds where a tag
 * ends and ApplyTag picks its handler; a handler that refuses changes nothing, and the tag then
 * shows as text. Literal builds the same kind of document without reading tags, and PlainText
 * flattens either one.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace Engine {

namespace {

// One key[=value] pair of a tag; a quoted value keeps its inner text only.
struct TagAttribute {
    std::string key;
    // Unset when the key had no '='; a quoted empty value is set but empty. ApplyTag relies on the
    // difference to accept "<b>" and refuse "<b=1>".
    std::optional<std::string> value;
};

std::string Lowered(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes outside ASCII can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Splits the inside of a tag ("sprite=\"gold_coin\" index=0") into attributes. Fails on an unterminated
// quote, a dangling '=' or a leading space so such a tag shows literally.
std::optional<std::vector<TagAttribute>> SplitAttributes(std::string_view body) {
    // "a < b > c" is a comparison in a sentence, not a bold tag.
    if (body.empty() || IsSpace(body.front())) {
        return std::nullopt;
    }
    std::vector<TagAttribute> attributes;
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && IsSpace(body[i])) {
            ++i;
        }
        if (i == body.size()) {
            break;
        }
        size_t keyStart = i;
        while (i < body.size() && !IsSpace(body[i]) && body[i] != '=') {
            ++i;
        }
        TagAttribute attribute{Lowered(body.substr(keyStart, i - keyStart)), std::nullopt};
        // Happens when '=' has no key right before it. In "size = 5" the space ends the key
        // "size", so the '=' starts a new, empty one and the whole tag is refused.
        if (attribute.key.empty()) {
            return std::nullopt;
        }
        if (i < body.size() && body[i] == '=') {
            ++i;
            if (i < body.size() && body[i] == '"') {
                // Quotes let a value contain spaces, which would end an unquoted one.
                size_t close = body.find('"', i + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                attribute.value = std::string(body.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                size_t valueStart = i;
                while (i < body.size() && !IsSpace(body[i])) {
                    ++i;
                }
                // Nothing directly after the '=', as in "size=" or "size= 5".
                if (i == valueStart) {
                    return std::nullopt;
                }
                attribute.value = std::string(body.substr(valueStart, i - valueStart));
            }
        }
        attributes.push_back(std::move(attribute));
    }
    if (attributes.empty()) {
        return std::nullopt;
    }
    return attributes;
}

std::optional<float> ParseNonNegativeNumber(std::string_view text) {
    // The first character must be a digit or a point because std::from_chars would also accept a
    // minus sign, "inf" and "nan".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
        return std::nullopt;
    }
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" is refused rather than read as 12.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> ParseIndex(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // std::from_chars reads a minus sign for integers, hence the separate test for negative
    // values.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// Walks the markup once, keeping a stack per styled property so tags nest.
class Parser {
  public:
    explicit Parser(const RichText::Style& base) : base(base) {
        // The base style stays at the bottom of both stacks and the document starts with one line,
        // so the back() calls below always have an element to return.
        sizes.push_back(base.size);
        colors.push_back(base.color);
        document.lines.emplace_back();
    }

    RichText::Document Run(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            char c = markup[i];
            if (c == '\r' || c == '\n') {
                // "\r\n" is one line break; a lone '\r' or '\n' is one as well.
                bool crlf = c == '\r' && i + 1 < markup.size() && markup[i + 1] == '\n';
                BreakLine();
                i += crlf ? 2 : 1;
            } else if (c == '<' && TryTag(markup, i)) {
                // TryTag moved i past the tag.
            } else {
                // Text goes in byte by byte, yet a multi-byte character stays in one run: only a
                // tag changes the style, and AppendText joins bytes of equal style.
                AppendText(std::string_view(&markup[i], 1));
                ++i;
            }
        }
        // The last line has no break after it to set its size, and empty markup still yields one
        // line.
        FinishLine();
        // Moves the result out, so a Parser serves for one Run only.
        return std::move(document);
    }

  private:
    RichText::Style Current() const { return {sizes.back(), colors.back(), boldDepth > 0}; }

    void AppendText(std::string_view text) {
        RichText::Style style = Current();
        auto& runs = document.lines.back().runs;
        if (!runs.empty()) {
            RichText::Run& last = runs.back();
            // Compares styles rather than tags, so "a<b></b>c" ends up as the single run "ac". A
            // sprite is never extended with text.
            if (!last.IsSprite() && last.size == style.size && last.color == style.color &&
                last.bold == style.bold) {
                last.text.append(text);
                return;
            }
        }
        RichText::Run run;
        run.text = std::string(text);
        run.size = style.size;
        run.color = style.color;
        run.bold = style.bold;
        runs.push_back(std::move(run));
    }

    void AppendSprite(std::string name, int index) {
        RichText::Style style = Current();
        RichText::Run run;
        run.sprite = std::move(name);
        run.spriteIndex = index;
        run.size = style.size;
        run.color = style.color;
        run.bold = style.bold;
        document.lines.back().runs.push_back(std::move(run));
    }

    void FinishLine() {
        RichText::Line& line = document.lines.back();
        // A line without runs takes the size in force where it ends, so a blank line still has
        // one. Otherwise the largest run decides: 36 and 50 on one line give 50.
        line.size = sizes.back();
        if (!line.runs.empty()) {
            line.size = 0;
            for (const auto& run : line.runs) {
                line.size = std::max(line.size, run.size);
            }
        }
    }

    void BreakLine() {
        FinishLine();
        document.lines.emplace_back();
    }

    // Interprets the tag starting at markup[i] == '<'. On success applies it, moves i past '>' and
    // returns true; otherwise leaves i alone so the '<' is shown as text.
    bool TryTag(std::string_view markup, size_t& i) {
        // Looks for either bracket, so a stray '<' cannot swallow a later tag: in "1 <2 <b>x" the
        // first stays text and "<b>" still applies. Quotes are not considered here, so a '>'
        // inside a quoted value ends the tag.
        size_t close = markup.find_first_of("<>", i + 1);
        if (close == std::string_view::npos || markup[close] != '>') {
            return false;
        }
        std::string_view body = markup.substr(i + 1, close - i - 1);
        if (!ApplyTag(body)) {
            return false;
        }
        i = close + 1;
        return true;
    }

    bool ApplyTag(std::string_view body) {
        if (!body.empty() && body.front() == '/') {
            // The whole rest is compared as the name, so "</B>" closes bold but "</b >" is shown
            // as text.
            return ApplyClosingTag(Lowered(body.substr(1)));
        }
        auto attributes = SplitAttributes(body);
        if (!attributes) {
            return false;
        }
        const TagAttribute& head = attributes->front();
        if (head.key == "sprite") {
            return ApplySprite(*attributes);
        }
        // Only a sprite tag may have several attributes; "<size=20 color=red>" stays text.
        if (attributes->size() != 1) {
            return false;
        }
        if (head.key == "b" && !head.value) {
            // A depth instead of a flag, so in "<b>a<b>b</b>c</b>" the "c" is still bold.
            ++boldDepth;
            return true;
        }
        if (head.key == "br" && !head.value) {
            // The style stacks are left alone, so an open size, colour or bold carries on into the
            // next line.
            BreakLine();
            return true;
        }
        if (head.key == "size" && head.value) {
            return ApplySize(*head.value);
        }
        if (head.key == "color" && head.value) {
            return ApplyColor(*head.value);
        }
        return false;
    }

    bool ApplyClosingTag(const std::string& name) {
        if (name == "b") {
            // A surplus "</b>" is consumed without effect. Below zero, the depth would make the
            // next "<b>" fail to turn bold on.
            boldDepth = std::max(0, boldDepth - 1);
            return true;
        }
        if (name == "size") {
            // The base entry must stay, as Current reads the back of the stack; a surplus closing
            // tag is still consumed.
            if (sizes.size() > 1) {
                sizes.pop_back();
            }
            return true;
        }
        if (name == "color") {
            if (colors.size() > 1) {
                colors.pop_back();
            }
            return true;
        }
        return false;
    }

    bool ApplySize(std::string_view value) {
        // With a base size of 36, "70%" pushes 36 * 0.7 = 25.2, while a plain "50" pushes 50.
        bool percent = !value.empty() && value.back() == '%';
        auto number = ParseNonNegativeNumber(percent ? value.substr(0, value.size() - 1) : value);
        if (!number) {
            return false;
        }
        // Percentages are of the label's own size, not of the enclosing tag, so "<size=70%>" always means
        // the same small unit text however it is nested.
        sizes.push_back(percent ? base.size * (*number / 100.0f) : *number);
        return true;
    }

    bool ApplyColor(std::string_view value) {
        Color color;
        // The '#' chooses between the two lookups, so "FF0000" without it is sought among the
        // names and refused.
        bool known = !value.empty() && value.front() == '#' ? RichText::HexColor(value, color)
                                                            : RichText::NamedColor(value, color);
        if (!known) {
            return false;
        }
        colors.push_back(color);
        return true;
    }

    bool ApplySprite(const std::vector<TagAttribute>& attributes) {
        // The name may follow "sprite=" directly or come from a "name" attribute, which replaces
        // it. If both leave it empty, the tag is refused after the loop.
        std::string name = attributes.front().value.value_or("");
        int index = 0;
        for (size_t k = 1; k < attributes.size(); ++k) {
            const TagAttribute& attribute = attributes[k];
            // One attribute that is unknown, malformed or without a value refuses the whole tag,
            // before anything has been appended.
            if (!attribute.value) {
                return false;
            }
            if (attribute.key == "index") {
                auto parsed = ParseIndex(*attribute.value);
                if (!parsed) {
                    return false;
                }
                index = *parsed;
            } else if (attribute.key == "name") {
                name = *attribute.value;
            } else {
                return false;
            }
        }
        if (name.empty()) {
            return false;
        }
        AppendSprite(std::move(name), index);
        return true;
    }

    RichText::Style base;
    std::vector<float> sizes;
    std::vector<Color> colors;
    int boldDepth = 0;
    RichText::Document document;
};

}  // namespace

RichText::Document RichText::Parse(std::string_view markup, const Style& base) {
    return Parser(base).Run(markup);
}

RichText::Document RichText::Literal(std::string_view text, const Style& base) {
    Document document;
    document.lines.emplace_back();
    // Every run here has the base size, so it is the line's size too, with or without text.
    auto endLine = [&] { document.lines.back().size = base.size; };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                // Steps over the '\r' of a pair; the loop's own step then passes the '\n'.
                ++i;
            }
            endLine();
            document.lines.emplace_back();
            continue;
        }
        auto& runs = document.lines.back().runs;
        // The run is made at the first character, so an empty line has no runs, just as in Parser.
        if (runs.empty()) {
            runs.push_back(Run{"", "", 0, base.size, base.color, base.bold});
        }
        runs.back().text += c;
    }
    endLine();
    return document;
}

std::string RichText::PlainText(const Document& document) {
    std::string out;
    for (size_t l = 0; l < document.lines.size(); ++l) {
        // The break goes before each line but the first, so the result gets no extra one at its
        // end.
        if (l > 0) {
            out += '\n';
        }
        for (const Run& run : document.lines[l].runs) {
            // The sprite's index is left out, so two sprites that differ only in index read the
            // same.
            out += run.IsSprite() ? "[" + run.sprite + "]" : run.text;
        }
    }
    return out;
}

bool RichText::NamedColor(std::string_view name, Color& out) {
    struct Named {
        const char* name;
        const char* hex;
    };
    static const Named kColors[] = {
        {"black", "#000000"},     {"blue", "#0000FF"}, {"green", "#00FF00"}, {"orange", "#FF8000"},
        {"purple", "#A020F0"},    {"red", "#FF0000"},  {"white", "#FFFFFF"}, {"yellow", "#FFFF00"},
        {"grey", "#808080"},      {"gray", "#808080"}, {"cyan", "#00FFFF"},  {"magenta", "#FF00FF"},
        {"lightblue", "#ADD8E6"},
    };
    std::string lowered = Lowered(name);
    for (const Named& named : kColors) {
        if (lowered == named.name) {
            // Table entries take the same path as written colours, so a new one needs the '#' and
            // a digit count that HexColor accepts.
            return HexColor(named.hex, out);
        }
    }
    return false;
}

bool RichText::HexColor(std::string_view text, Color& out) {
    if (text.empty() || text.front() != '#') {
        return false;
    }
    std::string_view digits = text.substr(1);
    const size_t n = digits.size();
    // Three or four digits are the short forms, six or eight the long ones.
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return false;
    }
    // The short forms write each channel once ("#F80" is "#FF8800"); the colour parser reads the long ones.
    std::string longForm;
    if (n <= 4) {
        for (char digit : digits) {
            longForm.append(2, digit);
        }
        // From here digits points into longForm, which is declared outside this block so that it
        // outlives the parse below.
        digits = longForm;
    }
    std::optional<Color> color = Color::TryFromHex(digits);
    if (!color) {
        return false;
    }
    // Written only on success; after a failure the caller's colour is as it was.
    out = *color;
    return true;
}

}  // namespace Engine
