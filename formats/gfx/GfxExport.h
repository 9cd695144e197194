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

// The GFX writer. The font's glyphs, each cropped to its dots, in a table
// from the first code to the last; a code between them that the font does
// not hold is an empty glyph. A font of one cell (an image map's) is
// proportional (each glyph starting at its dots and advancing their width
// and one column, an empty one options.space or the median advance), or
// with options.advance fixed, keeping its place in the cell; its comment
// states each glyph's column in the cell and its baseline row, for the
// reader to put it back. Any other font keeps each glyph's own box and
// advance. error names what GFXglyph cannot hold, and a code above
// kGfxLastCode.
std::string ExportGfx(const UnicodeFont& font, const std::string& name, const GfxOptions& options,
                      std::string& error);

// How far the library moves on after a code's glyph as ExportGfx writes a
// font of one cell without options: its dots' width and one column, an
// empty one the median of those.
int GfxAdvance(const UnicodeFont& font, int code);

// The codes among 10 and 13 that hold dots: the library's print() takes them
// as a line feed and a carriage return and never draws them.
std::vector<int> GfxLineControlCodes(const UnicodeFont& font);

}  // namespace dotsmith
