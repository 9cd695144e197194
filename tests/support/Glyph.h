// Test helpers for fonts: glyphs as readable rows ('#' a set cell, '.' a
// clear one), whole-font comparison, and CR LF texts.
#pragma once

#include <string>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith::testing {

using Rows = std::vector<std::string>;

// Cells marked '.' are cleared, not skipped, but cells beyond the given rows and columns keep
// their old values. SetCell takes the column before the row, the reverse of the indexing into
// rows.
inline void DrawGlyph(FontMap& font, int code, const Rows& rows) {
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        for (int column = 0; column < static_cast<int>(rows[row].size()); ++column)
            font.SetCell(code, column, row, rows[row][column] == '#' ? 1 : 0);
}

// The inverse of DrawGlyph for the width and height asked for, so a test can compare whole glyphs
// as text. Set cells outside that box do not show.
inline Rows GlyphRows(const FontMap& font, int code, int width, int height) {
    Rows rows(height, std::string(width, '.'));
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (font.Cell(code, column, row) != 0) rows[row][column] = '#';
    return rows;
}

// Scans the largest cell, not the font's current width and height, so stray dots outside the
// visible glyph are counted too.
inline int CountSetCells(const FontMap& font, int code) {
    int count = 0;
    for (int column = 0; column < kMaxColumns; ++column)
        for (int row = 0; row < kMaxRows; ++row) count += font.Cell(code, column, row) != 0;
    return count;
}

inline bool SameFont(const FontMap& a, const FontMap& b) {
    if (a.CharWidth() != b.CharWidth() || a.CharHeight() != b.CharHeight() ||
        a.FirstChar() != b.FirstChar() || a.LastChar() != b.LastChar() ||
        a.CurChar() != b.CurChar() || a.OutType() != b.OutType())
        return false;
    // Compares every code and the full grid, so fonts with equal settings still differ by a dot
    // outside their character range or size.
    for (int code = 0; code < kCodeCount; ++code)
        for (int column = 0; column < kMaxColumns; ++column)
            for (int row = 0; row < kMaxRows; ++row)
                if (a.Cell(code, column, row) != b.Cell(code, column, row)) return false;
    return true;
}

// Joins lines with the CR LF line ends the writer uses.
inline std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its line end too, and no lines give an empty text.
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace dotsmith::testing
