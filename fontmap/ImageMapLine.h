// The line of a cell: which of its rows stands on the baseline (the cursor's
// row), and the rows above and below it. The one home of that rule for the
// image map, its exports, its imports and every command.
#pragma once

#include <string>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"

namespace dotsmith {

// The row an image map puts on the baseline when none is given: the one most
// capitals and digits stand on, else the bottom row; why says which.
int DefaultBaselineRow(const FontMap& font, std::string& why);

// The line of a cell height rows tall whose baselineRow stands on the
// baseline: that row and those above it ascend, the rest descend.
FontLine LineOfCell(int height, int baselineRow);

// The row of a cell that stands on the baseline of a line ascending ascent
// rows (the baseline row counting): LineOfCell's other way.
constexpr int BaselineRowOfLine(int ascent) {
    return ascent - 1;
}

}  // namespace dotsmith
