// Glyphs of one font written into another that keeps its own cell, range and
// every other code: icons or a second alphabet merged into a text font.
#pragma once

#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Each code's glyph of from replaces into's, the rows standing on the two
// baselines kept level and the left columns aligned. Codes outside into's
// range are passed over. Gives the codes whose dots fell outside into's cell
// and were clipped.
std::vector<int> MergeGlyphs(const FontMap& from, int fromBaselineRow,
                             const std::vector<int>& codes, FontMap& into, int intoBaselineRow);

}  // namespace dotsmith
