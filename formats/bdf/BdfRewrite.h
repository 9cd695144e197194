// A font read from a BDF file, written back as that file: what the program
// did not change as it was read, byte for byte (comments, properties, glyph
// names, SWIDTH, DWIDTH1, VVECTOR, glyphs without a code, line ends); a
// changed glyph's own lines restated; added glyphs in code order where the
// file is in that order; FONTBOUNDINGBOX, CHARS, FONT, FONT_ASCENT and
// FONT_DESCENT restated only where they no longer hold. A font at another
// depth than its file has every glyph's rows restated at its own (those
// without a code rounded to it) and states it where BDF 2.3 does.
#pragma once

#include <optional>
#include <string>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// Nothing when the font keeps no BDF text, or the text no longer reads.
std::optional<std::string> RewriteKeptBdf(const UnicodeFont& font);

}  // namespace dotsmith
