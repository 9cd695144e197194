// The column code: one column of a character as an unsigned number whose
// bit 0 is the bottom row in use and bit CharHeight-1 the top row.
#pragma once

#include <cstdint>

#include "fontmap/FontMap.h"

namespace dotsmith {

// Bytes a column takes in the file: 1 for heights 1..8, up to 4 for 25..32.
constexpr int BytesPerColumn(int charHeight) {
    return (charHeight + 7) / 8;
}

// 0 for a column outside the store, and for a font whose height is still 0.
std::uint32_t PackColumn(const FontMap& font, int code, int column);

// Stores bits 0..CharHeight-1 of value into the rows in use; higher bits are ignored.
void UnpackColumn(FontMap& font, int code, int column, std::uint32_t value);

}  // namespace dotsmith
