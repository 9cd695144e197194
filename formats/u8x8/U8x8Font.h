// The tile fonts of u8g2's u8x8 layer: four bytes (first code, last code,
// tiles across, tiles down), then for every code from first to last its
// tiles, row by row, each 8 bytes of columns with bit 0 the top row. Cells
// are multiples of 8 a side; codes missing between first and last are
// blank tiles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// Why a cell cannot be u8x8 tiles, or empty when it can.
std::string U8x8Refusal(int width, int height);
std::string U8x8Refusal(const FontMap& font);

struct U8x8Bytes {
    std::string error;  // why the font is no tiles
    std::vector<std::uint8_t> bytes;
};
// The font's glyphs in one cell of tiles: the font's own cell (an image
// map's), else the font's line high and as wide as the widest glyph reaches
// or advances; codes up to 255.
U8x8Bytes EncodeU8x8(const UnicodeFont& font);
// The u8x8 writer: the C source of EncodeU8x8's bytes; error says why the
// cell does not fit, and then the text is empty.
std::string ExportU8x8(const UnicodeFont& font, const std::string& name, std::string& error);

// Whether the source holds a string-initialized array whose length is that
// of the u8x8 font its first four bytes describe.
bool HoldsU8x8Font(const CSource& source);
// The font called name, or the only one: each code a glyph of its whole
// cell (up to 255 x 255 dots), from lowest to highest.
SourceFont ReadU8x8SourceFont(const CSource& source, const std::string& name, int lowest = 0,
                              int highest = kLastCodePoint);

}  // namespace dotsmith
