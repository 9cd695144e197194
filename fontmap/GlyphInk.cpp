/*
 * Scans an image map's cells for dots: the lowest inked row of each capital and digit in range
 * casts a vote, and the row with the most votes becomes the baseline.
 */
#include "GlyphInk.h"

#include <algorithm>
#include <utility>

namespace dotsmith {

Ink InkOf(const FontMap& font, int code) {
    Ink ink;
    for (int column = 0; column < font.CharWidth(); ++column)
        for (int row = 0; row < font.CharHeight(); ++row)
            if (font.Cell(code, column, row)) {
                ink.left = std::min(ink.left, column);
                ink.right = std::max(ink.right, column);
                ink.top = std::min(ink.top, row);
                ink.bottom = std::max(ink.bottom, row);
            }
    return ink;
}

std::optional<int> CapitalBaselineRow(const FontMap& font) {
    int standing[kMaxRows] = {};
    for (const auto& [from, to] : {std::pair{'A', 'Z'}, std::pair{'0', '9'}})
        for (int code = from; code <= to; ++code) {
            if (!font.InRange(code)) continue;
            const Ink ink = InkOf(font, code);
            if (!ink.Empty()) ++standing[ink.bottom];
        }
    std::optional<int> row;
    // Rows are tried from the top and >= lets a later one win, so 5 glyphs ending on row 6 and 5
    // on row 7 give row 7.
    for (int candidate = 0; candidate < kMaxRows; ++candidate)
        if (standing[candidate] > 0 && (!row || standing[candidate] >= standing[*row]))
            row = candidate;
    return row;
}

}  // namespace dotsmith
