// What an export states about its font in its comment, for the reader to
// take back: the cell, the codes, and the byte layout or the baseline row.
// The exports write one line of fixed form,
//     dotsmith: 8x13 codes 32-126 layout rows msb
//     dotsmith: 8x13 codes 32-126 baseline 10
//     dotsmith: 8x13 codes 32-126 baseline 10 left 0,2,1,...
// (left: the column of the cell each glyph's box starts at, a number a code,
// where the glyph table does not keep it, as GFX's does not) and files written before that line
// existed are read from their sentences
// ("8 x 13 dots, codes 32 to 126 ...", "Layout: ...", "measured from row 10").
// Each scan is linear in the comment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"
#include "formats/bytes/ByteLayout.h"

namespace dotsmith {

struct StatedFont {
    int width = 0;
    int height = 0;
    std::vector<int> codes;          // in the order the glyphs come
    std::optional<Layout> layout;    // C arrays
    BitOrder order = BitOrder::Msb;  // with layout
    std::optional<int> baselineRow;  // GFX fonts
    std::vector<int> left;           // with a baseline: a column for each code, or none
    // Set when the statement cannot hold (a baseline row outside the cell):
    // the file lies, and is refused rather than read some other way.
    std::string error;
};

// "dotsmith: WxH codes LIST" and its layout or baseline.
std::string StatedLine(int width, int height, const std::vector<int>& codes, Layout layout,
                       BitOrder order);
std::string StatedLine(int width, int height, const std::vector<int>& codes, int baselineRow,
                       const std::vector<int>& left = {});

// The first comment that states a font, in either form; a cell or code out of
// range is no statement, and a baseline outside the cell is its error.
std::optional<StatedFont> FindStatedFont(const std::vector<std::string_view>& comments);
// The stated line of a font beyond the image map's box: cells up to 255 x
// 255, any character.
std::optional<StatedFont> FindStatedFontAsIs(const std::vector<std::string_view>& comments);

// The cell and baseline row a comment states for glyphs placed against the
// cursor (GFX, u8g2 and LVGL fonts), or nothing; error says why a stated
// cell cannot hold.
std::optional<StatedCell> FindStatedCell(const std::vector<std::string_view>& comments,
                                         std::string& error);

// A font beyond the image map's box states its line instead, the rows above
// the baseline (the cursor's row counting) and below it:
//     dotsmith: ascent 45 descent 12
std::string StatedLineOf(int ascent, int descent);
std::optional<FontLine> FindStatedLine(const std::vector<std::string_view>& comments);

// The names the command line and the stated line use: columns, rows, pages; msb, lsb.
const char* LayoutName(Layout layout);
const char* BitOrderName(BitOrder order);
std::optional<Layout> LayoutNamed(std::string_view name);
std::optional<BitOrder> BitOrderNamed(std::string_view name);

}  // namespace dotsmith
