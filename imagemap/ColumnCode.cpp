/*
 * Packs a column top row first, so at height 8 a lone top dot gives 128, and unpacks by the same
 * rule, each undoing the other.
 */
#include "ColumnCode.h"

namespace dotsmith {

std::uint32_t PackColumn(const FontMap& font, int code, int column) {
    std::uint32_t value = 0;
    for (int row = 0; row < font.CharHeight(); ++row)
        value = value << 1 | font.Cell(code, column, row);
    return value;
}

void UnpackColumn(FontMap& font, int code, int column, std::uint32_t value) {
    const int height = font.CharHeight();
    for (int row = 0; row < height; ++row)
        font.SetCell(code, column, row, (value >> (height - 1 - row)) & 1u);
}

}  // namespace dotsmith
