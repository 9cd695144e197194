// The font format of the u8g2 library: a 23-byte header, then each glyph's
// box and its dots as runs of zeros and ones, packed into a bit stream whose
// field widths the header gives, bit 0 of each byte first.
//
// Each glyph is cropped to its dots and placed against the baseline: x and y
// are its box's left column and bottom row from the cursor, y upwards. Of
// the widths the library's converter tries for the runs of zeros (2 to 8
// bits) and of ones (2 to 6), the pair that makes the font smallest is chosen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// The most bytes one glyph may take: its entry's length is one byte.
constexpr int kU8g2LargestGlyph = 255;
// The library reads a glyph's width, height, offsets and advance, and the
// header's box and line, into signed bytes: a glyph 128 wide draws nothing,
// an advance of 128 moves back 128.
constexpr int kU8g2Most = 127;
constexpr int kU8g2Least = -128;
// Codes are two bytes in its Unicode table.
constexpr int kU8g2LastCode = 0xFFFF;
// The Unicode table's lookup has an entry for each block of this many
// glyphs, the last block taking the rest, as the library's converter lays it out.
constexpr std::size_t kU8g2GlyphsPerLookup = 101;

struct U8g2Bytes {
    std::string error;  // names the code of a glyph too large
    std::vector<std::uint8_t> bytes;
};

// The font's glyphs: codes up to 255 in the 8-bit table, the rest in the
// Unicode table that u8g2_DrawUTF8 reads; each glyph its own advance. A
// glyph without dots keeps its x and stands at the top of its own box, as the
// converter leaves it, or at the top of the font's cell when it has one (an
// image map's). The header measures 'A', 'g' and '(' as cropped, or takes
// marks (the whole image map's, of which the font is the codes chosen), else
// the font's own, for those it lacks.
U8g2Bytes EncodeU8g2(const UnicodeFont& font,
                     const std::optional<GlyphMarks>& marks = std::nullopt);
// The same glyphs, those without dots at the top of the font's cell (when it
// has one): how the encoder places them, and measures their marks.
UnicodeFont BlanksAtCellTop(const UnicodeFont& font);

struct U8g2Glyphs {
    std::string error;
    std::vector<PlacedGlyph> glyphs;  // in the font's order; codes above 255 too
    GlyphMarks marks;                 // all four, as the header states them
};

// Whether the bytes begin as a u8g2 font does: a header of plausible field
// widths and room for the table's end.
bool HasU8g2Header(const std::string& bytes);
// Whether the bytes, as far as they go, begin as a u8g2 font's header does:
// a string that is one cut short.
bool BeginsAsU8g2(const std::string& bytes);

// Every glyph of a font's bytes, the 8-bit table and the Unicode one; a
// blank glyph keeps its place. Any field or run that leaves its glyph's box
// or the bytes is an error.
U8g2Glyphs DecodeU8g2(const std::string& bytes);

}  // namespace dotsmith
