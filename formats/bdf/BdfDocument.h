// BDF 2.1 as a document of the program's own, beyond the image map's box:
// every glyph at its Unicode code point with its own box and advance, read
// by a reader of this program (strict, bounded, every fault with its line)
// rather than by FreeType, and written back the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

struct BdfDocument {
    UnicodeFont font;
    std::string error;                  // "line 12, column 3: ..."; empty when the font was read
    std::vector<std::string> warnings;  // what was read without certainty, with its line
};

// The glyphs of an encoded BDF, ENCODING taken as the code point (BDF
// fonts of ISO 10646 and of Latin-1 alike); glyphs with ENCODING -1 have no
// code and are kept with the file's text. The declarations are checked
// first (CheckBdfDeclarations); the font keeps the text (KeptSource).
BdfDocument ReadBdfDocument(std::string text);

// A font read from a BDF, as that file with only what changed restated
// (RewriteKeptBdf); any other as BDF 2.1 in ISO 10646: ENCODING the code
// point, DWIDTH the advance, BBX each glyph's own box. A grey font (a depth
// above 1) is a greymap: STARTFONT 2.3, its depth as SIZE's fourth number
// and BITS_PER_PIXEL, each row depth bits a dot.
std::string WriteBdfDocument(const UnicodeFont& font);

}  // namespace dotsmith
