// A font beyond the image map's box: glyphs keyed by Unicode code point
// (0 to 0x10FFFF), each its own box of up to kLargestGlyphSide dots a side
// placed against the origin, with its own advance; the font's ascent,
// descent and name. Sparse: memory grows with the glyphs present, never
// with the code space. Every format's glyphs are PlacedGlyphs already, so a
// reader fills one and a writer reads one; an image map is the one font
// that fits the box of FontMap, and converts both ways without loss there.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/Kerning.h"
#include "fontmap/PlacedGlyph.h"

namespace dotsmith {

// The largest glyph, in dots a side, that any reader takes and the model holds.
constexpr int kLargestGlyphSide = 255;
// How far a glyph's box (its left column, its bottom row) may lie from its
// origin, in dots: far beyond any real font, and what the BDF reader takes.
constexpr int kFarthestGlyphOffset = 1024;
// The most rows a font's line reaches above or below its baseline: as far as
// a glyph placed farthest reaches.
constexpr int kFarthestLineReach = kFarthestGlyphOffset + kLargestGlyphSide;
constexpr int kLastCodePoint = 0x10FFFF;
// The codes UTF-16 pairs to reach beyond U+FFFF: no character is one of them,
// and no font holds a glyph there.
constexpr int kFirstSurrogate = 0xD800;
constexpr int kLastSurrogate = 0xDFFF;
constexpr bool IsSurrogate(int codePoint) {
    return codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate;
}
// "U+D800 is a surrogate code, which is no character": why a reader refuses it.
std::string SurrogateRefused(int codePoint);
// The most dots a font holds in all (a byte each here): four times GNU
// Unifont's, and far beyond any firmware font.
constexpr std::size_t kLargestFontDots = std::size_t{64} << 20;

// How many bits a dot holds: 1 (ink or paper), or 2, 4 or 8 for grey levels.
// A dot is a level from 0 (paper) to TopLevel (full ink).
constexpr bool IsDepth(int depth) {
    return depth == 1 || depth == 2 || depth == 4 || depth == 8;
}
constexpr int TopLevel(int depth) {
    return (1 << depth) - 1;
}

// "U+20AC"
std::string CodePointName(int codePoint);

// "the font has 4 bits a dot, and u8g2 holds one": why a format of one bit a
// dot refuses a grey font rather than flatten its levels unasked; empty for
// a font of one bit.
std::string OneBitRefused(int depth, const std::string& holder);
// "its glyphs have 4 bits a dot, and the font 1": why glyphs go into a font
// only at the font's own depth, whose levels would mean another thing;
// empty when the depths agree.
std::string DepthsDiffer(int glyphs, int font);

// The file a font was read from, kept whole by its reader so that its
// writer writes what the program did not change as it was read: comments,
// properties, glyph names, glyphs without a code, the file's own spacing and
// line ends. Shared, never changed: copies of a font cost nothing.
struct KeptSource {
    std::string format;  // the reader that kept it, "bdf"
    std::string text;
};

// What a firmware header states of particular glyphs, in rows up from the
// baseline: the top of 'A' (of '1' in a font without an 'A'), the bottom of
// 'g', the top and bottom of '('. u8g2's header holds them; a font read from
// one keeps them for the glyphs it lacks (a font of digits still states the
// descent of a 'g'), so that it is written back with the same header.
struct GlyphMarks {
    std::optional<int> ascentA, descentG, ascentParenthesis, descentParenthesis;

    friend bool operator==(const GlyphMarks& a, const GlyphMarks& b) {
        return a.ascentA == b.ascentA && a.descentG == b.descentG &&
               a.ascentParenthesis == b.ascentParenthesis &&
               a.descentParenthesis == b.descentParenthesis;
    }
};

class UnicodeFont {
public:
    std::string name;
    int ascent = 0;    // rows above the baseline row
    int descent = 0;   // rows below it
    GlyphMarks marks;  // for the glyphs it does not hold
    // What the font was read from, when its reader keeps it; a part of the
    // font (fewer glyphs) keeps it too.
    std::shared_ptr<const KeptSource> source;
    // Pairs between code points, whether the font holds their glyphs or not:
    // a writer writes those between the glyphs it writes.
    Kerning kerning;
    // Bits a dot (IsDepth): each glyph's dots are levels up to TopLevel(depth).
    int depth = 1;
    // The one cell every glyph stands in, for a font of one cell (an image
    // map's: its width, height, baseline row and range): formats that lay
    // glyphs in cells use it, so the cell's blank margins are kept.
    std::optional<StatedCell> cell;

    // Refuses (with why) a code point beyond Unicode or a surrogate, a box beyond the
    // limits, or dots beyond kLargestFontDots in all. A box 0 wide or 0 tall is
    // empty, and keeps its place (its x and top).
    std::string SetGlyph(PlacedGlyph glyph);
    const PlacedGlyph* Glyph(int codePoint) const;
    void RemoveGlyph(int codePoint);
    // Every glyph, in code point order.
    const std::map<int, PlacedGlyph>& Glyphs() const { return glyphs_; }
    std::size_t Size() const { return glyphs_.size(); }

    std::size_t Dots() const { return dots_; }

private:
    std::map<int, PlacedGlyph> glyphs_;
    std::size_t dots_ = 0;
};

// A code of an 8-bit code page to its Unicode character, or nothing when the
// page leaves it undefined; and back. Latin-1 when no page is named.
using CodeToUnicode = std::function<std::optional<int>(int code)>;
using UnicodeToCode = std::function<std::optional<int>(int codePoint)>;
// Latin-1: code N is U+00N, and back.
std::optional<int> Latin1ToUnicode(int code);
std::optional<int> UnicodeToLatin1(int codePoint);

// Where glyphs reach from the origin: from the font's line's top (or the
// highest glyph) to its bottom (or the lowest), rows from the cursor's row;
// from the origin (or the leftmost dot) to the widest advance or dot, right
// one past the last column.
struct GlyphReach {
    int left = 0;
    int top = 0;
    int right = 1;
    int bottom = 0;
};
GlyphReach ReachOf(const UnicodeFont& font, const std::vector<int>& codePoints);
GlyphReach ReachOf(const UnicodeFont& font);  // of every glyph

// The font's marks, each measured from its glyph cropped to its dots (one
// without dots at the top of its box) where the font holds it, else as the
// font keeps it: what a part of the font keeps of the whole.
GlyphMarks MarksOf(const UnicodeFont& font);

// What a glyph without dots advances in a proportional font: the median
// advance of those with dots (a space as wide as a typical letter), or the
// cell's width (0 without a cell) when none has dots.
int MedianAdvance(const UnicodeFont& font);

// The rows the glyphs reach above the cursor's row (it counting) and below
// it: the line a font without stated metrics has.
void SetLineFromGlyphs(UnicodeFont& font);

// What an image map, of whole dots and no kerning, would not keep of the
// font: "12 kerning pairs and the advances of 3 glyphs finer than a dot";
// empty when it keeps everything.
std::string NotKeptInImageMap(const UnicodeFont& font);

// The image map's codes as Unicode glyphs: each code's ink cropped, placed
// against baselineRow, advancing the cell's width; ascent and descent are
// the cell's rows above and below it, and the cell is the font's cell. Codes the page leaves
// undefined are left out and listed in undefined.
UnicodeFont FromFontMap(const FontMap& font, const std::vector<int>& codes, int baselineRow,
                        const CodeToUnicode& toUnicode, std::vector<int>* undefined = nullptr);

// What the command line does about characters a code page has no code for.
extern const char* const kNoCodeWayOut;

// The same glyphs, each at the code the page gives its character (0 to 255),
// with the font's name and line; what names the characters the page has no
// code for ("no code of the code page for U+20AC"), and the font is then empty.
UnicodeFont OnCodes(const UnicodeFont& font, const UnicodeToCode& toCode, std::string& what);

// The font in the image map's box: each glyph at the code the page gives it,
// in one cell with the baseline row on the font's ascent. An error names
// what does not fit (a character with no code, glyphs larger than 32 x 32)
// and the command line's option that would make it fit, and misfit and what
// say it for another front end to word; the image map is then unchanged.
FittedFont ToFontMap(const UnicodeFont& font, const UnicodeToCode& toCode, FontMap& out);

}  // namespace dotsmith
