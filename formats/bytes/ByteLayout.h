// A font's characters as bytes in the layouts displays commonly want: where
// each dot lies, the bytes of a glyph and back, and raw bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// Columns, most significant bit first, is exactly the image map's layout.
// Pages: for each band of 8 rows from the top, every column's byte, bit 0 the
// band's top row, as page-addressed displays take them; no bit order applies.
enum class Layout { Columns, Rows, Pages };
enum class BitOrder { Msb, Lsb };

// Where the dot of a cell lies in a glyph's bytes: the one rule of each
// layout, which writing and reading both follow.
struct DotPlace {
    int byte;
    int bit;
};
DotPlace PlaceOfDot(int width, int height, Layout layout, BitOrder order, int column, int row);

// Glyphs in cells of one size, from an image map or from a font beyond its
// box: the layouts' one view of a font.
struct Cells {
    int width = 0;
    int height = 0;
    int baselineRow = 0;  // the cursor's row: of a font beyond the box, its ascent less one
    std::function<bool(int code, int column, int row)> dot;
};
Cells CellsOf(const FontMap& font);
// The font's glyphs in one cell: the font's own cell when it states one (an
// image map's, blank margins kept; error names a glyph reaching outside it),
// else from the leftmost reach of any glyph (the origin at most) to the
// widest reach or advance, from its line's top (or the highest glyph) to its
// bottom (or the lowest). error names a cell larger than kLargestGlyphSide a
// side. The font stays as it is while the cells are read.
Cells CellsOf(const UnicodeFont& font, std::string& error);
// The font's code points, in order: the glyphs a cell format writes.
std::vector<int> GlyphCodes(const UnicodeFont& font);

std::vector<std::uint8_t> GlyphBytes(const Cells& cells, int code, Layout layout, BitOrder order);
std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order);
// Each cell's place, column by column and row by row down each, found once
// for every glyph of a font.
std::vector<DotPlace> DotPlaces(int width, int height, Layout layout, BitOrder order);
// What GlyphBytes gives back into the glyph, through the places of the
// font's size; there must be BytesPerGlyph bytes.
void PlaceGlyphBytes(FontMap& font, int code, const std::uint8_t* bytes,
                     const std::vector<DotPlace>& places);
int BytesPerGlyph(int width, int height, Layout layout);
std::string LayoutInWords(int width, int height, Layout layout, BitOrder order);
std::string LayoutInWords(const FontMap& font, Layout layout, BitOrder order);

// codes: which characters, in this order.
std::string ExportRaw(const Cells& cells, Layout layout, BitOrder order,
                      const std::vector<int>& codes);
// The raw writer: every glyph of the font in its cell (CellsOf), in code
// point order; error says why the glyphs have no cell.
std::string ExportRaw(const UnicodeFont& font, Layout layout, BitOrder order, std::string& error);

// How glyphs lie in a run of bytes: each glyph's cell, the byte layout and
// bit order, and the code of the first glyph; or, when codes is not empty,
// the code of each glyph in turn.
struct ByteLayout {
    int width = 0;
    int height = 0;
    Layout layout = Layout::Columns;
    BitOrder order = BitOrder::Msb;
    int first = 0;
    std::vector<int> codes;
};

// Glyph after glyph, BytesPerGlyph each, of cells up to 255 x 255: each
// glyph its whole cell, standing on baselineRow (none: on the cell's bottom
// row, the font stating no baseline), advancing the cell's width; a whole
// run (SourceFont::wholeRun). Codes run on from the first up to lastCode
// when the layout lists none. A length that is no whole number of glyphs is
// refused, naming the count and the remainder.
SourceFont ReadByteFont(const std::vector<std::uint8_t>& bytes, const ByteLayout& layout,
                        std::optional<int> baselineRow = std::nullopt,
                        int lastCode = kLastCodePoint);
// Why an image map cannot take glyphs of the layout (it takes a cell of 1
// to 32 dots a side and a first code of 0 to 255); empty when it can.
std::string ImageMapLayoutRefusal(const ByteLayout& layout);

}  // namespace dotsmith
