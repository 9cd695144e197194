#include "ColumnCode.h"

#include <cstring>

namespace dotsmith {

namespace {

// Eight cells of 0 or 1, the first as bit 7. The multiplier moves byte j to
// bit 63 - j; every partial product is a distinct power of two, so no carries.
std::uint32_t PackEightRows(const std::uint8_t* cells) {
    std::uint64_t bytes;
    std::memcpy(&bytes, cells, sizeof bytes);
    if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) bytes = __builtin_bswap64(bytes);
    return static_cast<std::uint32_t>((bytes * 0x8040201008040201ull) >> 56);
}

}  // namespace

std::uint32_t PackColumn(const FontMap& font, int code, int column) {
    if (!InStore(code, column)) return 0;
    const std::uint8_t* cells = font.ColumnCells(code, column);
    // All 32 rows with row 0 as bit 31, then the rows in use moved down to bit 0.
    const std::uint32_t all = PackEightRows(cells) << 24 | PackEightRows(cells + 8) << 16 |
                              PackEightRows(cells + 16) << 8 | PackEightRows(cells + 24);
    return all >> (kMaxRows - font.CharHeight());
}

void UnpackColumn(FontMap& font, int code, int column, std::uint32_t value) {
    if (!InStore(code, column)) return;
    std::uint8_t* cells = font.ColumnCells(code, column);
    const int height = font.CharHeight();
    for (int row = 0; row < height; ++row) cells[row] = (value >> (height - 1 - row)) & 1u;
}

}  // namespace dotsmith
