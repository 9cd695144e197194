// The kerning an outline font states between the glyphs a read takes, at
// the face's pixel size: FreeType's reading of the font's kern table, or,
// in a font without one, the pair kerning of its GPOS table as HarfBuzz
// applies it.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

#include "fontmap/Kerning.h"

namespace dotsmith {

// A glyph the read took: where the font keeps it (its character in the
// face's charmap, its glyph index) and the code point it stands at.
struct TakenGlyph {
    int codePoint;
    FT_ULong character;
    FT_UInt index;
};

struct OutlineKerning {
    Kerning kerning;
    std::vector<std::string> warnings;  // what was left unread, and why
};

// The kerning between the glyphs taken, in 1/kAdvanceParts dot, each pair
// rounded to the nearest part. face is sized, and data holds the bytes it
// was opened from. The time it takes grows with the font's own kerning,
// not with the square of the glyphs taken: the kern table's pairs are
// walked as they are listed, and GPOS pairs are tried only between glyphs
// the font's kerning names, at most kMostShapedGlyphs of them.
OutlineKerning ReadOutlineKerning(FT_Face face, const std::string& data,
                                  const std::vector<TakenGlyph>& glyphs);

// The most glyphs whose GPOS kerning is tried each against each: a font
// whose kerning names more of the glyphs taken is read without it, and a
// warning says so. A pair's shaping takes about two microseconds
// (bench/KerningBench.cpp), so that the most pairs take half a second.
constexpr std::size_t kMostShapedGlyphs = 512;
static_assert(kMostShapedGlyphs * kMostShapedGlyphs <= kMostKerningPairs,
              "every pair of the glyphs tried fits the font's kerning");

}  // namespace dotsmith
