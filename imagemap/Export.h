// A font's characters as bytes in the layouts displays commonly want, and as
// C source, BDF or raw bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"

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

std::vector<std::uint8_t> GlyphBytes(const FontMap& font, int code, Layout layout, BitOrder order);
// Each cell's place, column by column and row by row down each, found once
// for every glyph of a font.
std::vector<DotPlace> DotPlaces(int width, int height, Layout layout, BitOrder order);
// What GlyphBytes gives back into the glyph, through the places of the
// font's size; there must be BytesPerGlyph bytes.
void PlaceGlyphBytes(FontMap& font, int code, const std::uint8_t* bytes,
                     const std::vector<DotPlace>& places);
int BytesPerGlyph(int width, int height, Layout layout);
std::string LayoutInWords(const FontMap& font, Layout layout, BitOrder order);

// codes: which characters, in this order; RangeCodes(font) for all of them.
std::string ExportRaw(const FontMap& font, Layout layout, BitOrder order,
                      const std::vector<int>& codes);

struct CExportOptions {
    std::string header;    // the header's file name to include, or empty for none
    bool progmem = false;  // the arrays in AVR program memory
    bool widths = false;   // a table of each glyph's ink extent
};

std::string ExportC(const FontMap& font, const std::string& name, Layout layout, BitOrder order,
                    const std::vector<int>& codes, const CExportOptions& options);
// The header for ExportC's file: the size, codes and byte count as #defines,
// and the arrays declared extern.
std::string ExportCHeader(const FontMap& font, const std::string& name, Layout layout,
                          const std::vector<int>& codes, const CExportOptions& options);

// The columns from the first up to the last that has a dot: 0 for an empty glyph.
int InkExtent(const FontMap& font, int code);
// An image map records no baseline: baselineRow names the row that stands on
// it (the bottom row unless given), and the rows below it descend. name is the
// family; the pixel size is the character height, at 72 dots an inch.
std::string ExportBdf(const FontMap& font, const std::string& name, int baselineRow,
                      const std::vector<int>& codes);

}  // namespace dotsmith
