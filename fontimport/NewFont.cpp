/*
 * Makes a font whose glyphs all have the size of one cell, and reads the lists of characters that
 * go into it. The cell, the characters and the total of dots are checked before a font file is
 * read; then each glyph is placed in the cell by its position against the baseline.
 * ParseCharacterList and CodePageCharacters give characters in the form MakeNewFont takes, and
 * NewFontSummary words what it recorded as missing or clipped.
 */
#include "NewFont.h"

#include "fontimport/CodePage.h"
#include "fontimport/FontDocument.h"
#include "fontimport/FontImport.h"
#include "fontimport/TextCodes.h"
#include "fontmap/ImageMapLine.h"

namespace dotsmith {

namespace {

// A refusal starts from a fresh NewFont, so glyphs already made are never returned beside an
// error.
NewFont NewFontRefused(std::string error) {
    NewFont made;
    made.error = std::move(error);
    return made;
}

// The cell's glyph of codePoint, its dots those of drawn (if any) that fall in it.
PlacedGlyph CellGlyph(const NewFontChoices& choices, int codePoint, const PlacedGlyph* drawn,
                      bool& clipped) {
    PlacedGlyph glyph;
    glyph.code = codePoint;
    // Rows count downward from the baseline, so the cell's top is the baseline row's place in the
    // line, negated.
    glyph.top = -BaselineRowOfLine(choices.ascent);
    glyph.width = choices.width;
    glyph.height = choices.height;
    glyph.advance = choices.width;
    glyph.dots.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    clipped = false;
    if (!drawn) return glyph;
    for (int row = 0; row < drawn->height; ++row)
        for (int column = 0; column < drawn->width; ++column) {
            const std::uint8_t dot =
                drawn->dots[static_cast<std::size_t>(row) * drawn->width + column];
            // Blank dots are skipped before the bounds are tested: a glyph whose box reaches past
            // the cell counts as clipped only if ink is lost.
            if (!dot) continue;
            // From the glyph's own box to the cell's: with the cell's top at -12, the first row of
            // a glyph whose top is -9 lands on row 3.
            const int x = drawn->x + column, y = drawn->top + row - glyph.top;
            if (x < 0 || y < 0 || x >= glyph.width || y >= glyph.height) {
                clipped = true;
                continue;
            }
            glyph.dots[static_cast<std::size_t>(y) * glyph.width + x] = dot;
        }
    return glyph;
}

// A code or span end longer than this is no character nor code.
constexpr std::size_t kLongestEnd = 12;

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One character as itself, or a code as ParseCodePointList reads one.
std::optional<int> CharacterOrCode(const std::string& text) {
    if (text.empty() || text.size() > kLongestEnd) return std::nullopt;
    const std::optional<std::vector<std::uint32_t>> characters = DecodeUtf8(text);
    // A lone character wins over a code: "7" is the digit itself, while "65" is two characters and
    // goes on to be read as code 65.
    if (characters && characters->size() == 1) return static_cast<int>(characters->front());
    // Only a single end is wanted here, so list and span marks are turned away; a hyphen by itself
    // has already been taken as a character above.
    if (text.find_first_of(",-") != std::string::npos) return std::nullopt;
    std::string why;
    const std::optional<CodeSpans> code = ParseCodePointList(text, why);
    if (!code || code->Count() != 1) return std::nullopt;
    return code->First();
}

}  // namespace

std::optional<CodeSpans> ParseCharacterList(const std::string& text, std::string& error) {
    CodeSpans characters;
    std::size_t start = 0;
    // The <= lets an empty text pass through once; it gives an empty set, not an error.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = Trimmed(text.substr(start, end - start));
        start = end + 1;
        // Empty parts are passed over, so "A,,B" and a trailing comma are accepted. A comma or a
        // space can thus be listed only by its code, such as 0x2C or 0x20.
        if (item.empty()) continue;
        std::optional<int> first = CharacterOrCode(item), last = first;
        // A span's ends either side of a hyphen, the first that parts two.
        for (std::size_t dash = item.find('-', 1);
             !first && dash != std::string::npos && dash <= kLongestEnd;
             dash = item.find('-', dash + 1)) {
            first = CharacterOrCode(Trimmed(item.substr(0, dash)));
            last = CharacterOrCode(Trimmed(item.substr(dash + 1)));
            // Clearing first when the right side is unreadable keeps the loop going to the next
            // hyphen, and means that last is set whenever first is.
            if (!last) first.reset();
        }
        if (!first || *first > *last) {
            error =
                "'" + item + "' is no character, code or span of them (0-9, A-Z, U+0410-U+044F)";
            return std::nullopt;
        }
        CodeSpans span;
        span.Add(*first, *last);
        // A span across the surrogates keeps what lies on either side; it comes out empty only
        // when it lay wholly among them.
        span = span.Without({{kFirstSurrogate, kLastSurrogate}});
        if (span.Empty()) {
            error = SurrogateRefused(*first);
            return std::nullopt;
        }
        characters.Add(span);
    }
    return characters;
}

// The sides are tested first, then the line, then that the two agree: 13 rows and 3 make a height
// of 16.
std::string NewCellError(const NewFontChoices& choices) {
    const std::string most = std::to_string(kLargestGlyphSide);
    if (choices.width < 1 || choices.width > kLargestGlyphSide || choices.height < 1 ||
        choices.height > kLargestGlyphSide)
        return "the cell is from 1 x 1 to " + most + " x " + most + " dots";
    if (choices.ascent < 1 || choices.descent < 0)
        return "the ascent is a row at least (the baseline's), the descent no rows or more";
    if (choices.ascent + choices.descent != choices.height)
        return "the ascent and descent (" + std::to_string(choices.ascent) + " + " +
               std::to_string(choices.descent) + ") make the cell's height, " +
               std::to_string(choices.height);
    return "";
}

NewFont MakeNewFont(const NewFontChoices& choices) {
    if (std::string error = NewCellError(choices); !error.empty()) return NewFontRefused(error);
    if (choices.characters.Empty()) return NewFontRefused("no characters are chosen");
    const std::size_t count = choices.characters.Count();
    const std::size_t cellDots = static_cast<std::size_t>(choices.width) * choices.height;
    // Dividing the limit avoids a product of count and dots that could overflow. The cell has
    // passed its check, so cellDots is at least 1.
    if (count > kLargestFontDots / cellDots)
        return NewFontRefused(CharacterCount(count) + " of " + std::to_string(choices.width) +
                              " x " + std::to_string(choices.height) +
                              " dots are more than a font holds (" + Thousands(kLargestFontDots) +
                              " dots)");
    NewFont made;
    // Declared outside the branch below because the loop further down takes pointers to the glyphs
    // in read.font.
    DocumentRead read;
    const bool drawn = !choices.drawnFrom.empty();
    if (drawn) {
        DocumentOptions options;
        options.codePoints = choices.characters;
        // For a bitmap font a pixel size would choose a strike, so the choice is passed on for
        // outlines alone.
        if (IsOutlineFont(choices.drawnFrom)) options.pixelSize = choices.pixelSize;
        read = ReadFontDocument(choices.drawnFrom, options);
        if (!read.error.empty()) return NewFontRefused(read.error);
        made.warnings = std::move(read.warnings);
        made.font.name = read.font.name;
        // The dots are copied with their values unchanged, so the new font needs the depth they
        // were read at.
        made.font.depth = read.font.depth;
    }
    made.font.ascent = choices.ascent;
    made.font.descent = choices.descent;
    bool inked = false;
    for (const CodeSpans::Span& span : choices.characters.Spans())
        for (int codePoint = span.first; codePoint <= span.last; ++codePoint) {
            const PlacedGlyph* from = drawn ? read.font.Glyph(codePoint) : nullptr;
            // A character without a glyph is noted and still gets an empty cell, so the font holds
            // every character chosen.
            if (drawn && !from) made.missing.Add(codePoint);
            bool clipped = false;
            PlacedGlyph glyph = CellGlyph(choices, codePoint, from, clipped);
            if (clipped) made.clipped.Add(codePoint);
            // Ink is looked for after clipping: a font whose dots all fall outside the cell is
            // refused below as having none.
            for (const std::uint8_t dot : glyph.dots) inked = inked || dot;
            if (std::string error = made.font.SetGlyph(std::move(glyph)); !error.empty())
                return NewFontRefused(error);
        }
    // Blank glyphs are an error only when a font file was to supply them; without one they are
    // what was asked for.
    if (drawn && !inked)
        return NewFontRefused("the font has no dots in the cell for " +
                              SpansNamed(choices.characters));
    return made;
}

// Tries all 256 byte values and leaves out those the encoding gives no character.
std::optional<CodeSpans> CodePageCharacters(const std::string& encoding) {
    const std::optional<CodePage> page = CodePage::Named(encoding);
    if (!page) return std::nullopt;
    std::vector<int> characters;
    for (int code = 0; code < 256; ++code)
        if (const std::optional<int> character = page->Character(code))
            characters.push_back(*character);
    return CodeSpans::Of(characters);
}

// The first line is there for every font; the lines on missing and clipped characters appear only
// when there are some, and the reader's warnings come last.
std::vector<std::string> NewFontSummary(const NewFont& made, const NewFontChoices& choices) {
    std::vector<std::string> lines;
    lines.push_back(CharacterCount(made.font.Size()) + " in a cell of " +
                    std::to_string(choices.width) + " x " + std::to_string(choices.height) + ", " +
                    std::to_string(choices.ascent) + " rows above the baseline and " +
                    std::to_string(choices.descent) + " below.");
    if (!made.missing.Empty())
        lines.push_back("The font has no glyph for " + SpansNamed(made.missing) +
                        ": they are left empty.");
    if (!made.clipped.Empty())
        lines.push_back("The cell clips the dots of " + SpansNamed(made.clipped) + ".");
    for (const std::string& warning : made.warnings) lines.push_back(warning);
    return lines;
}

}  // namespace dotsmith
