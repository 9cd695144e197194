// The font as the glyph-table structures of the Adafruit GFX library
// (GFXglyph and GFXfont, as its gfxfont.h declares them): every glyph cropped
// to its ink and bit-packed row by row, and a table of where each lies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/ImageMapLine.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

struct GfxOptions {
    int baselineRow = 0;         // the row that stands on the baseline, the cursor's row
    std::string baselineWhy;     // how that row was chosen, for the header comment
    std::optional<int> advance;  // a fixed advance; else each glyph's ink width and one column
    std::optional<int> space;    // an empty glyph's advance when proportional
};

// The library draws bytes: write(uint8_t) and drawChar(unsigned char) take
// one, and read GFXfont's first and last (uint16_t fields) as bytes.
constexpr int kGfxLastCode = 255;

// The font's glyphs, each cropped to its dots with its own advance, in a
// table from the first code to the last; a code between them that the font
// does not hold is an empty glyph that does not advance. description follows
// the name in the comment. error names what GFXglyph cannot hold, and a code
// above kGfxLastCode.
std::string ExportGfx(const UnicodeFont& font, const std::string& name,
                      const std::string& description, std::string& error);

// The image map's glyphs: proportional (each glyph starting at its ink and
// advancing its width and one column), or with options.advance fixed,
// keeping their place in the cell. The comment states each glyph's column in
// the cell, for the reader to put it back.
// codes: the characters to export; the table runs from the first to the last,
// and a code between them that is not listed gets an empty glyph.
std::string ExportGfx(const FontMap& font, const std::string& name, const std::vector<int>& codes,
                      const GfxOptions& options);

// The codes among 10 and 13 that hold dots: the library's print() takes them
// as a line feed and a carriage return and never draws them.
std::vector<int> GfxLineControlCodes(const FontMap& font, const std::vector<int>& codes);

}  // namespace dotsmith
