// What a BDF font declares, looked at before its glyphs are read: a reader
// that allocates each glyph's declared box and the declared count of glyphs
// up front (FreeType does) can be asked for gigabytes by a few bytes of text.
#pragma once

#include <string>
#include <string_view>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// The largest box of a whole font: a bound on what a box placed anywhere
// can make of the font's.
constexpr int kLargestFontBox = 2 * kFarthestGlyphOffset + 2 * kLargestGlyphSide;

bool IsBdf(std::string_view data);

// Empty when the declarations are ones a font of this program can have;
// else what is wrong, with its line: a BBX larger than kLargestGlyphSide a
// side or placed farther than kFarthestGlyphOffset from its origin, a
// FONTBOUNDINGBOX larger than kLargestFontBox, a CHARS count above the
// glyphs the file holds, or glyph boxes whose bitmaps would take more bytes
// than the file's own rows could give.
std::string CheckBdfDeclarations(std::string_view data);

}  // namespace dotsmith
