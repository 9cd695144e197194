// A letter built from its parts: a base letter's glyph and an accent's, the
// accent's dots centred over the base's, clear of them by the rows the
// font's own accented letters keep, above or below as the mark goes.
#pragma once

#include <optional>
#include <string>

#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

enum class MarkPlace { Above, Below };

// How a font's own accented letters stand, for the built ones to stand
// alike; rows count from the cursor's row, negative above it.
struct AccentHabit {
    // The clear rows between an accent above and its letter; none known: one.
    std::optional<int> gap;
    // The row accents over such a base go no higher than, where the font's
    // own letters were drawn shorter to keep under it (6x13's capitals).
    std::optional<int> topRow;
    // The highest row the font's accented letters reach, where that is past
    // its ascent: the line is as tall as its own letters make it.
    std::optional<int> highestRow;
};

// The glyph of codePoint made of base and accent (each with dots), the
// accent's dots centred over the base's. Above, an accent that would rise
// past the habit's top row first shortens the base by up to a quarter of its
// rows (where the habit knows its gap; GlyphShorten.h), then closes the rows
// between them, then shortens the base by up to half its rows; the base never
// moves down, and the accent never leaves the font's ascent, or the highest
// row its accented letters reach. Below, one that would sink past the descent closes
// the row. The glyph advances as the base does. Nothing, with why, when
// either part has no dots, when the line has no room above, or when the
// glyph would be larger than kLargestGlyphSide or lie farther than
// kFarthestGlyphOffset from its origin, as no reader would take it back.
std::optional<PlacedGlyph> ComposeGlyph(const UnicodeFont& font, int codePoint,
                                        const PlacedGlyph& base, const PlacedGlyph& accent,
                                        MarkPlace place, std::string& why,
                                        const AccentHabit& habit = {});

}  // namespace dotsmith
