/*
 * Walks text line by line and reports the characters a font cannot draw and the lines wider than a
 * limit. CheckLines does the splitting, decoding, summing and reporting; each CheckStrings
 * overload gives it a callback that answers for one character with a problem, or with its ink and
 * advance. The FontMap overload first turns the character into a code through a code page, while
 * the UnicodeFont overload looks up the code point directly. The callback also receives the
 * following character, because kerning depends on the pair.
 */
#include "StringFit.h"

#include <algorithm>
#include <cstdio>

#include "fontimport/CodePage.h"
#include "fontimport/TextCodes.h"
#include "fontmap/GlyphInk.h"

namespace dotsmith {

namespace {

// Characters that are blank on purpose.
bool IsBlank(std::uint32_t character) {
    // Being blank excuses a character from having dots and from nothing else: it still needs a
    // glyph, and its advance still counts.
    return character == ' ' || character == 0xA0 || character == '\t';
}

}  // namespace

namespace {

// What a string needs of the glyph of one character: why the font cannot
// draw it (empty if it can), and how far it advances.
struct Drawn {
    std::string problem;  // after the character's quoted form
    bool inked = false;
    // Added to the line's width even when problem is set, so the callback decides how wide a
    // missing glyph counts.
    int advance = 0;
    std::string code;  // " (65)": where the font keeps it, for a glyph without dots
};

// No character after the last of a line.
constexpr std::uint32_t kLineEnd = 0xFFFFFFFF;

// glyphOf is given each character and the one after it (kLineEnd for none).
StringsReport CheckLines(
    const std::string& text,
    const std::function<Drawn(std::uint32_t character, std::uint32_t next)>& glyphOf,
    std::optional<int> width) {
    StringsReport report;
    std::size_t start = 0;
    // A final LF opens no further line: "a\nb\n" is two lines, since start then equals the size.
    // Empty lines in between are counted, and empty text has none.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const int number = ++report.lines;
        const Utf8Prefix decoded = DecodeUtf8Prefix(line);
        int pixels = 0;
        int column = 0;
        const std::vector<std::uint32_t>& characters = decoded.characters;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            ++column;
            const std::uint32_t character = characters[i];
            const Drawn drawn =
                glyphOf(character, i + 1 < characters.size() ? characters[i + 1] : kLineEnd);
            const std::string shown = "'" + Utf8(character) + "'";
            if (!drawn.problem.empty())
                report.problems.push_back({number, column, shown + drawn.problem});
            else if (!IsBlank(character) && !drawn.inked)
                report.problems.push_back(
                    {number, column, shown + drawn.code + " has no dots in the font"});
            pixels += drawn.advance;
        }
        // The decoder stopped early, so the sum covers just part of the line. Skipping the rest of
        // the loop body keeps that partial width out of widest and out of the width check.
        if (decoded.end < line.size()) {
            // Where the next character would be; the line's width is not known.
            char byte[8];
            // The cast keeps a byte from 0x80 up from being sign-extended where char is signed, so
            // that two digits are printed and fit the buffer.
            std::snprintf(byte, sizeof byte, "0x%02X",
                          static_cast<unsigned char>(line[decoded.end]));
            report.problems.push_back(
                {number, column + 1, std::string("the line is not UTF-8 at byte ") + byte});
            continue;
        }
        report.widest = std::max(report.widest, pixels);
        // A line exactly as wide as the limit fits. This problem follows those of the line's
        // characters, although it stands at column 1.
        if (width && pixels > *width)
            report.problems.push_back({number, 1,
                                       "the line is " + std::to_string(pixels) +
                                           " pixels wide, more than " + std::to_string(*width)});
    }
    return report;
}

}  // namespace

StringsReport CheckStrings(const FontMap& font, const std::string& text,
                           const std::string& encoding, const std::function<int(int)>& advance,
                           std::optional<int> width) {
    const std::optional<CodePage> page = CodePage::Named(encoding);
    return CheckLines(
        text,
        [&](std::uint32_t character, std::uint32_t) {
            // Without a page, no character gets a code, and each one is reported below.
            const auto code = page ? page->Code(static_cast<int>(character)) : std::nullopt;
            if (!code)
                return Drawn{" has no code " + (encoding.empty() ? std::string("from 0 to 255")
                                                                 : "in " + encoding),
                             false, font.CharWidth(), ""};
            const std::string named = " (" + std::to_string(*code) + ")";
            // Tested before InkOf and advance, so that both are asked about codes the font has. A
            // character refused here or above counts as one CharWidth, which keeps the line's
            // width meaningful.
            if (!font.InRange(*code))
                return Drawn{named + " is not in the font (codes " +
                                 std::to_string(font.FirstChar()) + " to " +
                                 std::to_string(font.LastChar()) + ")",
                             false, font.CharWidth(), ""};
            return Drawn{"", !InkOf(font, *code).Empty(), advance(*code), named};
        },
        width);
}

StringsReport CheckStrings(const UnicodeFont& font, const std::string& text,
                           std::optional<int> width, const ExportFormat* format) {
    const bool kerned = format && Kerns(*format);
    return CheckLines(
        text,
        [&](std::uint32_t character, std::uint32_t next) {
            const PlacedGlyph* glyph = character <= static_cast<std::uint32_t>(kLastCodePoint)
                                           ? font.Glyph(static_cast<int>(character))
                                           : nullptr;
            // A missing glyph adds nothing to the width here, unlike in the FontMap overload,
            // where it counts as a CharWidth.
            if (!glyph)
                return Drawn{
                    " (" + CodePointName(static_cast<int>(character)) + ") is not in the font",
                    false, 0, ""};
            const bool inked = glyph->Inked();
            // kLineEnd lies above the last code point, so this test also leaves the last character
            // of a line without kerning.
            const int kerning = kerned && next <= static_cast<std::uint32_t>(kLastCodePoint)
                                    ? font.kerning.Value(glyph->code, static_cast<int>(next))
                                    : 0;
            // Each glyph is rounded with its kerning before CheckLines sums, so fractions do not
            // carry over: two glyphs of 5.4 dots come to 5 + 5 = 10, not the 11 their sum would
            // round to.
            const int advance = kerned   ? WholeDots(glyph->FineAdvance() + kerning)
                                : format ? DrawnAdvance(*format, font, glyph->code)
                                         : glyph->advance;
            return Drawn{"", inked, advance,
                         " (" + CodePointName(static_cast<int>(character)) + ")"};
        },
        width);
}

}  // namespace dotsmith
