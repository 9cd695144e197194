// How this program writes a BDF glyph and its rows: the one home of that
// text, for fonts written new and glyphs added to or changed in a kept file.
#pragma once

#include <string>
#include <string_view>

#include "fontmap/PlacedGlyph.h"
#include "formats/bdf/BdfParse.h"

namespace dotsmith {

// The KeptSource format of a BDF file.
inline constexpr const char* kBdfSource = "bdf";

// The font's line as the header states it: FONT_ASCENT and FONT_DESCENT, or
// else the font's box's rows above and below the baseline.
FontLine BdfFontLine(const BdfHeader& header);

// "BBX 8 16 0 -2": the box and its bottom row up from the baseline.
std::string BdfBoxLine(const PlacedGlyph& glyph);

// The glyph's rows, two hexadecimal digits a byte, each ended by lineEnd:
// depth bits a dot (its level), the leftmost in the highest bits, a row
// padded to whole bytes.
void AppendBdfRows(std::string& text, const PlacedGlyph& glyph, int depth, std::string_view lineEnd,
                   bool lowerCase = false);

// STARTCHAR to ENDCHAR, named by its code point.
void AppendBdfGlyph(std::string& text, const PlacedGlyph& glyph, int depth, long long swidth,
                    std::string_view lineEnd);

}  // namespace dotsmith
