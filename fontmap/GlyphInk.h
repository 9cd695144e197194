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

// How far a proportional font moves on after an inked glyph: its dots' width
// and one blank column.
inline int InkAdvance(const Ink& ink) {
    return ink.Width() + 1;
}
// The bytes of the glyph's dots cropped to its ink, row after row with no
// padding between rows: how GFX and LVGL keep a glyph.
inline int CroppedBytes(const Ink& ink) {
    return (ink.Width() * ink.Height() + 7) / 8;
}
// What an empty glyph advances in a proportional font: the median advance of
// the inked ones among codes (a space as wide as a typical letter), or the
// cell width when none has dots.
int MedianAdvance(const FontMap& font, const std::vector<int>& codes);

// The row that most of the range's capitals and digits stand on (their
// lowest dot), the lower row on a tie; nothing when none of them has dots.
std::optional<int> CapitalBaselineRow(const FontMap& font);

}  // namespace dotsmith
