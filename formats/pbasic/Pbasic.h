// PBASIC's rules for names, for the labels an export puts on DATA lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// A letter first, then letters, digits or underscores, at most 32 in all, and
// no word PBASIC reserves (in any case: PBASIC does not tell them apart).
// Otherwise false, with why saying what is wrong.
bool IsPbasicName(std::string_view name, std::string& why);

// Whether PBASIC 2.5 reserves the word for itself, in any case.
bool IsPbasicReservedWord(std::string_view word);

// The PBASIC writer: a comment naming the size, range and byte count, then
// the image map's DATA lines under the label, from the first glyph's code to
// the last: the glyphs laid in the font's cell (an image map's), or fitted
// into one. error says what an image map cannot hold.
std::string ExportPbasic(const UnicodeFont& font, const std::string& label, std::string& error);

}  // namespace dotsmith
