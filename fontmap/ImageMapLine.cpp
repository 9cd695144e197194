/*
 * Chooses a cell's baseline row from its glyphs and splits the cell there.
 */
#include "ImageMapLine.h"

#include "fontmap/GlyphInk.h"

namespace dotsmith {

int DefaultBaselineRow(const FontMap& font, std::string& why) {
    if (const auto row = CapitalBaselineRow(font)) {
        why = "the row most capitals and digits stand on";
        return *row;
    }
    why = "the bottom row";
    return font.CharHeight() - 1;
}

FontLine LineOfCell(int height, int baselineRow) {
    // Row 6 of 8 gives ascent 7 and descent 1.
    return {baselineRow + 1, height - baselineRow - 1};
}

}  // namespace dotsmith
