// Where a character's dots lie within the corner in use: the one ink scan
// that the exports and the windows share.
#pragma once

#include <optional>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

// The smallest box holding every dot; bounds inclusive.
struct Ink {
    int left = kMaxColumns;
    int top = kMaxRows;
    int right = -1;
    int bottom = -1;

    bool Empty() const { return right < 0; }
    int Width() const { return Empty() ? 0 : right - left + 1; }
    int Height() const { return Empty() ? 0 : bottom - top + 1; }
};

Ink InkOf(const FontMap& font, int code);

// The bytes of the glyph's dots cropped to its ink, row after row with no
// padding between rows: how GFX and LVGL keep a glyph.
inline int CroppedBytes(const Ink& ink) {
    return (ink.Width() * ink.Height() + 7) / 8;
}

// The row that most of the range's capitals and digits stand on (their
// lowest dot), the lower row on a tie; nothing when none of them has dots.
std::optional<int> CapitalBaselineRow(const FontMap& font);

}  // namespace dotsmith
