// A letter built from its parts: a base letter's glyph and an accent's, the
// accent's dots centred over the base's, one row clear of them, above or
// below as the mark goes.
#pragma once

#include <optional>
#include <string>

#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

enum class MarkPlace { Above, Below };

// The glyph of codePoint made of base and accent (each with dots). Above,
// an accent that would rise past the font's ascent first closes the row
// between them, then moves the base down; below, one that would sink past
// the descent closes the row. The glyph advances as the base does. Nothing,
// with why, when either part has no dots, or when the glyph would be larger
// than kLargestGlyphSide or lie farther than kFarthestGlyphOffset from its
// origin, as no reader would take it back.
std::optional<PlacedGlyph> ComposeGlyph(const UnicodeFont& font, int codePoint,
                                        const PlacedGlyph& base, const PlacedGlyph& accent,
                                        MarkPlace place, std::string& why);

}  // namespace dotsmith
