// Adafruit GFX fonts read back from their C source.
#pragma once

#include <string>
#include <string_view>

#include "fontmap/FontMap.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// Whether the source holds an Adafruit GFX font.
bool HoldsGfxFont(const CSource& source);

// The GFXfont called name, or the only one. The cell is the smallest box
// holding every glyph at its offsets (from the highest row any glyph reaches
// to the lowest; from the leftmost column, a negative xOffset counting, to
// the widest of xOffset + width and xAdvance); the range is first to last. A
// font the GFX export wrote keeps the cell, baseline and glyph columns its
// comment states; one that states the cell without the columns is warned of
// (fitWarnings). Only the codes from lowest to highest are read (and their
// glyphs checked); codes are GFXfont's 16 bits, glyphs up to 255 x 255 (the
// image map's box takes those of 0 to 255 that fit it).
SourceFont ReadGfxSourceFont(const CSource& source, const std::string& name, int lowest = 0,
                             int highest = kLastCodePoint);

}  // namespace dotsmith
