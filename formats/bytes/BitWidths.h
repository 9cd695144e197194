// The fewest bits a field of a bit-packed glyph needs for a value: u8g2's
// glyph headers and LVGL's binary glyph descriptions both size their
// fields so.
#pragma once

namespace dotsmith {

// Bits of an unsigned field for value >= 0: 0 for 0, 3 for 5.
inline int UnsignedBits(long long value) {
    int bits = 0;
    for (; value != 0; value /= 2) ++bits;
    return bits;
}

// Bits of a two's complement field: 1 for 0 and -1, 4 for 5 and -8.
inline int SignedBits(long long value) {
    return (value < 0 ? UnsignedBits(-value - 1) : UnsignedBits(value)) + 1;
}

}  // namespace dotsmith
