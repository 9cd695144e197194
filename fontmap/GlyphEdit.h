// Edits of the whole current character that a font editor offers beside the
// cell flips: shifting it by a cell and mirroring it. Each works on the
// corner in use (CharWidth x CharHeight) of CurChar and leaves the cells
// outside it alone.
#pragma once

#include "fontmap/FontMap.h"

namespace dotsmith {

// Moves every dot by columns and rows (negative: left or up). Dots that leave
// the corner in use are dropped; what comes in is clear.
void ShiftChar(FontMap& font, int columns, int rows);

// Mirrors the character left to right.
void FlipCharHorizontally(FontMap& font);

// Mirrors the character top to bottom.
void FlipCharVertically(FontMap& font);

}  // namespace dotsmith
