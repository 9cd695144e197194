/*
 * Converts image maps to fonts keyed by code point and back, and measures the glyphs of such
 * fonts. Glyphs enter through SetGlyph, which checks code, box and dot count and keeps dots_ equal
 * to the dots held; RemoveGlyph lowers that total. FromFontMap crops each code's cell to a glyph,
 * while ToFontMap goes the other way, rekeying glyphs with OnCodes before FitGlyphs puts them into
 * one cell. Refusals travel as text, an empty string meaning success.
 */
#include "UnicodeFont.h"

#include <algorithm>

#include "fontmap/ImageMapLine.h"

namespace dotsmith {

std::string CodePointName(int codePoint) {
    static const char* const digits = "0123456789ABCDEF";
    std::string text;
    // Pads to four digits and grows beyond them: 0x41 gives "U+0041", 0x1F600 gives "U+1F600". The
    // unsigned cast makes the shift bring in zeros, so the loop ends for a negative value too.
    for (auto value = static_cast<unsigned>(codePoint); value != 0 || text.size() < 4; value >>= 4)
        text.insert(text.begin(), digits[value & 0xF]);
    return "U+" + text;
}

std::string OneBitRefused(int depth, const std::string& holder) {
    if (depth == 1) return "";
    return "the font has " + std::to_string(depth) + " bits a dot, and " + holder + " holds one";
}

std::string DepthsDiffer(int glyphs, int font) {
    if (glyphs == font) return "";
    return "its glyphs have " + std::to_string(glyphs) + (glyphs == 1 ? " bit" : " bits") +
           " a dot, and the font " + std::to_string(font);
}

std::string SurrogateRefused(int codePoint) {
    return CodePointName(codePoint) + " is a surrogate code (" + CodePointName(kFirstSurrogate) +
           " to " + CodePointName(kLastSurrogate) + "), which is no character";
}

// Every check comes before the first change to the font, so a refused glyph leaves the font, and
// any glyph it held at that code point, as they were.
std::string UnicodeFont::SetGlyph(PlacedGlyph glyph) {
    if (glyph.code < 0 || glyph.code > kLastCodePoint)
        return "code point " + std::to_string(glyph.code) + " is beyond Unicode";
    if (IsSurrogate(glyph.code)) return SurrogateRefused(glyph.code);
    if (glyph.width < 0 || glyph.height < 0 || glyph.width > kLargestGlyphSide ||
        glyph.height > kLargestGlyphSide)
        return "the glyph of " + CodePointName(glyph.code) + " is " + std::to_string(glyph.width) +
               " x " + std::to_string(glyph.height) + " dots, more than " +
               std::to_string(kLargestGlyphSide) + " x " + std::to_string(kLargestGlyphSide);
    if (glyph.dots.size() != static_cast<std::size_t>(glyph.width) * glyph.height)
        return "the glyph of " + CodePointName(glyph.code) + " has " +
               std::to_string(glyph.dots.size()) + " dots for a box of " +
               std::to_string(glyph.width) + " x " + std::to_string(glyph.height);
    // An empty box keeps where its file placed it: u8g2 measures a string's
    // width from an empty glyph's x, and writes its place as it was read.
    if (glyph.width == 0 || glyph.height == 0) glyph.width = glyph.height = 0;
    const PlacedGlyph* old = Glyph(glyph.code);
    // A replaced glyph's dots leave the total before the new ones join it: 1000 held, with 64
    // replaced by 80, makes 1016. Otherwise redrawing a glyph would creep toward the limit.
    const std::size_t dots = dots_ - (old ? old->dots.size() : 0) + glyph.dots.size();
    if (dots > kLargestFontDots)
        return "the font's glyphs hold more than " + std::to_string(kLargestFontDots >> 20) +
               " M dots in all";
    dots_ = dots;
    const int codePoint = glyph.code;
    glyphs_[codePoint] = std::move(glyph);
    return "";
}

// The pointer leads into glyphs_ itself, so it must not be used after that glyph is removed.
const PlacedGlyph* UnicodeFont::Glyph(int codePoint) const {
    const auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

void UnicodeFont::RemoveGlyph(int codePoint) {
    const auto found = glyphs_.find(codePoint);
    if (found == glyphs_.end()) return;
    dots_ -= found->second.dots.size();
    glyphs_.erase(found);
}

std::optional<int> Latin1ToUnicode(int code) {
    return code;
}

std::optional<int> UnicodeToLatin1(int codePoint) {
    if (codePoint < kMinCode || codePoint > kMaxCode) return std::nullopt;
    return codePoint;
}

namespace {

// Widens reach by one glyph. Right is exclusive and bottom inclusive: x 1 and width 5 reach right
// 6, while top -6 and height 7 reach bottom 0. A glyph without a box counts by its advance alone.
void Reach(const PlacedGlyph& g, GlyphReach& reach) {
    reach.right = std::max(reach.right, g.advance);
    if (g.width == 0) return;
    reach.left = std::min(reach.left, g.x);
    reach.right = std::max(reach.right, g.x + g.width);
    reach.top = std::min(reach.top, g.top);
    reach.bottom = std::max(reach.bottom, g.top + g.height - 1);
}

// The baseline row is row 0 and belongs to the ascent, so ascent 7 and descent 2 span rows -6 to
// 2.
GlyphReach LineReach(const UnicodeFont& font) {
    GlyphReach reach;
    reach.top = -BaselineRowOfLine(font.ascent);
    reach.bottom = font.descent;
    return reach;
}

}  // namespace

GlyphReach ReachOf(const UnicodeFont& font, const std::vector<int>& codePoints) {
    GlyphReach reach = LineReach(font);
    for (const int codePoint : codePoints)
        if (const PlacedGlyph* g = font.Glyph(codePoint)) Reach(*g, reach);
    // With ascent 0 and descent 0 the line starts as top 1, bottom 0; without glyphs, bottom rises
    // to 1.
    reach.bottom = std::max(reach.bottom, reach.top);  // a row at least
    return reach;
}

GlyphReach ReachOf(const UnicodeFont& font) {
    GlyphReach reach = LineReach(font);
    for (const auto& [codePoint, g] : font.Glyphs()) Reach(g, reach);
    reach.bottom = std::max(reach.bottom, reach.top);  // a row at least
    return reach;
}

// A box with top -6 and height 9 covers rows -6 to 2, giving ascent 7 and descent 2. Both start at
// 0, so neither goes negative, and a font without boxes gets 0 for both.
void SetLineFromGlyphs(UnicodeFont& font) {
    int ascent = 0, descent = 0;
    for (const auto& [codePoint, g] : font.Glyphs()) {
        if (g.height == 0) continue;
        ascent = std::max(ascent, -g.top + 1);
        descent = std::max(descent, g.top + g.height - 1);
    }
    font.ascent = ascent;
    font.descent = descent;
}

GlyphMarks MarksOf(const UnicodeFont& font) {
    // The rows up from the baseline to the top of the glyph's dots and to
    // their bottom.
    struct Reach {
        int top, bottom;
    };
    // Counts edges upward from the baseline's lower edge: top -6 and height 7 give top 7 and
    // bottom 0, while a g with top -4 and height 7 gives bottom -2. A glyph without dots has both
    // edges at its box's top.
    const auto reach = [&](int codePoint) -> std::optional<Reach> {
        const PlacedGlyph* glyph = font.Glyph(codePoint);
        if (!glyph) return std::nullopt;
        const PlacedGlyph cropped = CroppedToInk(*glyph);
        if (cropped.Empty()) return Reach{1 - glyph->top, 1 - glyph->top};
        return Reach{1 - cropped.top, 1 - cropped.top - cropped.height};
    };
    // Starts from the marks the font holds, so a mark whose glyph is absent keeps its value. The
    // digit 1 stands in for A only where those marks have no ascentA.
    GlyphMarks marks = font.marks;
    const auto a = reach('A'), one = reach('1'), g = reach('g'), parenthesis = reach('(');
    if (a && a->top > 0)
        marks.ascentA = a->top;
    else if (!marks.ascentA && one)
        marks.ascentA = one->top;
    if (g) marks.descentG = g->bottom;
    if (parenthesis) {
        marks.ascentParenthesis = parenthesis->top;
        marks.descentParenthesis = parenthesis->bottom;
    }
    return marks;
}

UnicodeFont FromFontMap(const FontMap& font, const std::vector<int>& codes, int baselineRow,
                        const CodeToUnicode& toUnicode, std::vector<int>* undefined) {
    UnicodeFont unicode;
    const FontLine line = LineOfCell(font.CharHeight(), baselineRow);
    unicode.ascent = line.ascent;
    unicode.descent = line.descent;
    unicode.cell = StatedCell{font.CharWidth(), font.CharHeight(), baselineRow};
    // The range is read from the two ends of codes, so codes must be in ascending order.
    if (!codes.empty()) {
        unicode.cell->firstCode = codes.front();
        unicode.cell->lastCode = codes.back();
    }
    for (const int code : codes) {
        const std::optional<int> codePoint = toUnicode(code);
        if (!codePoint) {
            if (undefined) undefined->push_back(code);
            continue;
        }
        PlacedGlyph glyph = CropGlyph(font, code, baselineRow);
        // The glyph is rekeyed from map code to code point; when two codes share a code point, the
        // later one replaces the earlier.
        glyph.code = *codePoint;
        unicode.SetGlyph(std::move(glyph));  // within the box, it always fits
    }
    return unicode;
}

const char* const kNoCodeWayOut =
    "choose the characters with --chars or --range, or another --encoding";

// All or nothing: one glyph without a code yields an empty font and fills what. On success what is
// left untouched, so a caller that tests it must pass it in empty.
UnicodeFont OnCodes(const UnicodeFont& font, const UnicodeToCode& toCode, std::string& what) {
    UnicodeFont coded;
    coded.name = font.name;
    coded.ascent = font.ascent;
    coded.descent = font.descent;
    coded.depth = font.depth;
    std::vector<std::string> lacking;
    for (const auto& [codePoint, glyph] : font.Glyphs()) {
        const std::optional<int> code = toCode(codePoint);
        if (!code || !InCodeRange(*code)) {
            // The loop runs on so the message can name several code points, but stops collecting
            // at eight.
            if (lacking.size() < 8) lacking.push_back(CodePointName(codePoint));
            continue;
        }
        PlacedGlyph placed = glyph;
        placed.code = *code;
        coded.SetGlyph(std::move(placed));  // a glyph the font held
    }
    if (lacking.empty()) return coded;
    what = "no code of the code page for ";
    for (std::size_t i = 0; i < lacking.size(); ++i) what += (i ? ", " : "") + lacking[i];
    return UnicodeFont();
}

// The depth and code checks return before out is touched, and FitGlyphs leaves it unchanged when
// the glyphs don't fit.
FittedFont ToFontMap(const UnicodeFont& font, const UnicodeToCode& toCode, FontMap& out) {
    std::string what = OneBitRefused(font.depth, "an image map");
    if (!what.empty()) return {what, -1, Misfit::Grey, what};
    const UnicodeFont coded = OnCodes(font, toCode, what);
    if (!what.empty()) return {what + ": " + kNoCodeWayOut, -1, Misfit::NoCode, what};
    std::vector<PlacedGlyph> placed;  // in the order of their codes
    for (const auto& [code, glyph] : coded.Glyphs()) placed.push_back(glyph);
    // The font's own line, when its glyphs fit it: the ascent above the
    // baseline row, the descent below.
    std::optional<StatedCell> cell;
    // Ascent 0 would put the baseline on row -1, so no cell is stated and FitGlyphs measures the
    // glyphs instead. Ascent 7 and descent 1 state a cell 8 rows tall with baseline row 6.
    if (font.ascent > 0) {
        int width = 1;
        for (const PlacedGlyph& g : placed) width = std::max({width, g.advance, g.x + g.width});
        const int height = font.ascent + font.descent;
        if (FitsImageMap(width, height))
            cell = StatedCell{width, height, BaselineRowOfLine(font.ascent)};
    }
    // The advice added below goes into error alone; what keeps the bare reason.
    FittedFont fitted = FitGlyphs(placed, cell, font.name.empty() ? "the font" : font.name, out);
    if (!fitted.error.empty())
        fitted.error += ": choose the characters that fit with --chars or --range";
    return fitted;
}

std::string NotKeptInImageMap(const UnicodeFont& font) {
    std::size_t finer = 0;
    // An advance of 100 sixteenths is 6.25 dots and leaves remainder 4, so it counts; 96 is 6
    // whole dots and doesn't.
    for (const auto& [codePoint, glyph] : font.Glyphs())
        finer += glyph.FineAdvance() % kAdvanceParts != 0;
    const std::size_t pairs = font.kerning.Size();
    std::string lost;
    if (pairs) lost = std::to_string(pairs) + (pairs == 1 ? " kerning pair" : " kerning pairs");
    if (finer)
        lost += (lost.empty() ? "the advances of " : " and the advances of ") +
                std::to_string(finer) + (finer == 1 ? " glyph" : " glyphs") + " finer than a dot";
    return lost;
}

// Measures ink rather than stated advances, and glyphs without dots, such as a space, have no say.
// A font with no ink falls back to its cell's width, or 0 without a cell.
int MedianAdvance(const UnicodeFont& font) {
    std::vector<int> advances;
    for (const auto& [code, glyph] : font.Glyphs())
        if (const PlacedGlyph ink = CroppedToInk(glyph); !ink.Empty())
            advances.push_back(InkAdvance(ink));
    if (advances.empty()) return font.cell ? font.cell->width : 0;
    // Only the middle element needs its sorted place. An even count takes the upper of the two
    // middles: 4, 5, 6, 7 gives 6.
    std::nth_element(advances.begin(), advances.begin() + advances.size() / 2, advances.end());
    return advances[advances.size() / 2];
}

}  // namespace dotsmith
