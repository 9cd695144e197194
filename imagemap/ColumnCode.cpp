#include "ColumnCode.h"

namespace dotsmith {

std::uint32_t PackColumn(const FontMap& font, int code, int column) {
    const int height = font.CharHeight();
    std::uint32_t value = 0;
    for (int row = 0; row < height; ++row)
        if (font.Cell(code, column, row) != 0) value |= std::uint32_t{1} << (height - 1 - row);
    return value;
}

void UnpackColumn(FontMap& font, int code, int column, std::uint32_t value) {
    const int height = font.CharHeight();
    for (int bit = 0; bit < height; ++bit)
        font.SetCell(code, column, height - 1 - bit, (value >> bit) & 1u);
}

}  // namespace dotsmith
