// A letter made shorter as a designer shortens one to make room for an
// accent above it: rows of its middle dropped where two rows are alike (one
// of an O's straight sides, one of an N's doubled steps), its bottom row
// where it stood.
#pragma once

#include "fontmap/PlacedGlyph.h"

namespace dotsmith {

// The glyph cropped to its dots with rows of them dropped, one at a time:
// each time the row most like a neighbour (of the two, the one with fewer
// dots), from the longest run of equal rows, nearest the middle; never the
// top or bottom row. rows is at most the glyph's ink height less 2, else the
// glyph comes back cropped and no shorter.
PlacedGlyph ShortenedGlyph(const PlacedGlyph& glyph, int rows);

}  // namespace dotsmith
