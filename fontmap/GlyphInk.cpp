#include "GlyphInk.h"

#include <algorithm>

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

}  // namespace dotsmith
