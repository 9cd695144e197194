// The reader of TFT_eSPI smooth fonts (.vlw): each glyph as the library
// draws it, at 8 bits a dot. The format has no magic: a file is taken for
// one by its header's fixed fields, and then read or refused with why.
#pragma once

#include <string>
#include <string_view>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// Whether the bytes start as a .vlw's header does: 24 bytes or more, whose
// version is 10 or 11 and whose unused fourth number is 0.
bool IsVlw(std::string_view data);

struct VlwRead {
    std::string error;  // empty when the font was read; the font is then empty
    UnicodeFont font;
};

// Every glyph at its code, cropped to its dots (those of level above 0) and
// placed and advancing as the loader draws it, its levels as the file holds
// them; the line and the name the file states.
// Refuses, naming the glyph and why, what the loader would read otherwise
// than the file states (a count, a code, a side, an advance or an offset
// beyond what it keeps), dots farther from the baseline than kFarthestGlyphOffset,
// a code given twice, and a table or bitmaps that run past the end. Nothing is held before the file
// is known to hold it.
VlwRead ReadVlw(std::string_view data);

}  // namespace dotsmith
