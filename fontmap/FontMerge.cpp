/*
 * Copies glyphs code by code between two fonts, moving rows by the difference of the baselines and
 * reporting each glyph that lost dots.
 */
#include "FontMerge.h"

namespace dotsmith {

std::vector<int> MergeGlyphs(const FontMap& from, int fromBaselineRow,
                             const std::vector<int>& codes, FontMap& into, int intoBaselineRow) {
    std::vector<int> clipped;
    // With baselines at row 10 in from and 12 in into, the shift is 2 and row 0 lands on row 2.
    const int shift = intoBaselineRow - fromBaselineRow;
    for (const int code : codes) {
        if (code < into.FirstChar() || code > into.LastChar()) continue;
        // Old dots must go first, since only set cells are written below; a glyph blank in from
        // therefore leaves a blank one.
        into.ClearCode(code);
        bool lost = false;
        for (int row = 0; row < from.CharHeight(); ++row)
            for (int column = 0; column < from.CharWidth(); ++column) {
                if (!from.Cell(code, column, row)) continue;
                const int to = row + shift;
                if (column >= into.CharWidth() || to < 0 || to >= into.CharHeight())
                    lost = true;
                else
                    into.SetCell(code, column, to, 1);
            }
        if (lost) clipped.push_back(code);
    }
    return clipped;
}

}  // namespace dotsmith
