#include "GlyphEdit.h"

#include <functional>

namespace dotsmith {

namespace {

// Every cell (column, row) of the corner in use takes the value that cell
// source(column, row) held before; a source outside the corner gives a clear cell.
void Remap(FontMap& font, const std::function<std::pair<int, int>(int, int)>& source) {
    const int code = font.CurChar();
    const GlyphBits before = font.Glyph(code);
    const auto wasSet = [&](int column, int row) {
        return column >= 0 && row >= 0 && column < font.CharWidth() && row < font.CharHeight() &&
               ((before[column] >> row) & 1u) != 0;
    };
    for (int column = 0; column < font.CharWidth(); ++column)
        for (int row = 0; row < font.CharHeight(); ++row) {
            const auto [fromColumn, fromRow] = source(column, row);
            font.SetCell(code, column, row, wasSet(fromColumn, fromRow) ? 1 : 0);
        }
}

}  // namespace

void ShiftChar(FontMap& font, int columns, int rows) {
    Remap(font, [&](int column, int row) { return std::pair{column - columns, row - rows}; });
}

void FlipCharHorizontally(FontMap& font) {
    const int width = font.CharWidth();
    Remap(font, [&](int column, int row) { return std::pair{width - 1 - column, row}; });
}

void FlipCharVertically(FontMap& font) {
    const int height = font.CharHeight();
    Remap(font, [&](int column, int row) { return std::pair{column, height - 1 - row}; });
}

}  // namespace dotsmith
