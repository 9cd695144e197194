// A glyph as firmware libraries keep it: a box of dots placed against the
// cursor, and how far the cursor then moves. The readers of those formats
// fit their glyphs into one cell here.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/Kerning.h"

namespace dotsmith {

struct PlacedGlyph {
    int code = 0;
    int x = 0;    // the box's left column, right of the cursor
    int top = 0;  // the box's top row, below the cursor's row (negative: above it)
    int width = 0;
    int height = 0;
    int advance = 0;
    // The advance in 1/kAdvanceParts dot, where the file states it finer than
    // whole dots (LVGL's adv_w); it holds only while advance is it rounded, so
    // an edit of advance leaves it behind.
    std::optional<int> fineAdvance;
    std::vector<std::uint8_t> dots;  // row by row, 1 for a dot

    // The advance in 1/kAdvanceParts dot.
    int FineAdvance() const {
        return fineAdvance && WholeDots(*fineAdvance) == advance ? *fineAdvance
                                                                 : advance * kAdvanceParts;
    }

    bool Dot(int column, int row) const { return dots[row * width + column] != 0; }
    // Whether any dot holds ink, at any level.
    bool Inked() const {
        return std::any_of(dots.begin(), dots.end(), [](std::uint8_t dot) { return dot != 0; });
    }

    bool Empty() const { return width == 0 || height == 0; }
    // The same box at the same place, or both empty: an empty box draws nothing
    // wherever it stands.
    bool SameBox(const PlacedGlyph& other) const {
        return (Empty() && other.Empty()) ||
               (x == other.x && top == other.top && width == other.width && height == other.height);
    }
    // The same code, box, advance (to its parts of a dot) and dots: the one
    // equality of glyphs.
    friend bool operator==(const PlacedGlyph& a, const PlacedGlyph& b) {
        return a.code == b.code && a.FineAdvance() == b.FineAdvance() && a.SameBox(b) &&
               a.dots == b.dots;
    }
    friend bool operator!=(const PlacedGlyph& a, const PlacedGlyph& b) { return !(a == b); }
};

// A cell a file states for its glyphs: its size and the cursor's row in it,
// and, where the file states them, the column each code's box starts at (a
// GFX glyph table keeps only where a glyph stands against the cursor, and a
// proportional glyph starts at its dots).
struct StatedCell {
    StatedCell() = default;
    StatedCell(int width, int height, int baselineRow, std::map<int, int> left = {})
        : width(width), height(height), baselineRow(baselineRow), left(std::move(left)) {}

    int width = 0;
    int height = 0;
    int baselineRow = 0;
    std::map<int, int> left;  // code to column; a code not listed stands at its x
    // The image map's range the file was written from, when it states one: a
    // format may leave out the codes at its ends that hold no dots.
    int firstCode = -1;
    int lastCode = -1;
};

// The line a file states for glyphs of their own boxes: the rows above the
// baseline (the cursor's row counting) and below it.
struct FontLine {
    int ascent = 0;
    int descent = 0;
};

// Why glyphs do not go into an image map, for each front end to say what
// its user can do about it.
enum class Misfit { None, NoGlyph, NoCode, TooLarge, Grey };

struct FittedFont {
    std::string error;     // empty when the glyphs fit
    int baselineRow = -1;  // the cursor's row in the cell
    Misfit misfit = Misfit::None;
    // What does not fit ("clock: its glyphs need a cell of 26 x 40, ..."),
    // where error may go on to name the command line's way out.
    std::string what;
};

// The glyph of code cropped to its ink, placed against the cursor on
// baselineRow, advancing the cell's width.
PlacedGlyph CropGlyph(const FontMap& font, int code, int baselineRow);

// The glyph cropped to its dots: the smallest box holding every one, at the
// same place against the cursor, its advance as it was; a glyph without dots
// becomes an empty box. The one crop of every format that keeps a box a
// glyph (u8g2, LVGL, GFX), whatever the font was read from.
PlacedGlyph CroppedToInk(const PlacedGlyph& glyph);

// How far a proportional font moves on after a glyph with dots: their width
// and one blank column (ink is the glyph cropped to its dots).
inline int InkAdvance(const PlacedGlyph& ink) {
    return ink.width + 1;
}

// Puts the glyphs into one cell and the font's range from the first code to
// the last: the smallest box holding every glyph at its place (from the
// highest row any reaches to the lowest; from the leftmost column, a negative
// x counting, to the widest of x + width and advance), or the stated cell when
// every glyph's dots fit it; a glyph the stated cell gives a column stands
// there. Codes between that have no glyph are left empty.
// A cell larger than 32 x 32 is an error, and then the font is unchanged.
// what names the font in messages.
FittedFont FitGlyphs(const std::vector<PlacedGlyph>& glyphs,
                     const std::optional<StatedCell>& stated, const std::string& what,
                     FontMap& font);

}  // namespace dotsmith
