// A glyph laid out for drawing: a grid of cells holding its dots, with the
// cursor's place in it (the origin column and the baseline row). An image
// map's frame is the corner in use of a code; a font as it is gets a frame
// around each glyph's box and the font's line, with a margin to draw into.
// The drawing tools and the windows work on frames alone, so they draw any
// font the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

struct GlyphFrame {
    int width = 0;
    int height = 0;
    int originColumn = 0;  // the cursor's column
    int baselineRow = 0;   // the cursor's row
    int advance = 0;
    std::vector<std::uint8_t> dots;  // row by row, each dot's level (1 for ink at 1 bit)
    // The level a dot drawn takes: its font's full ink (TopLevel).
    std::uint8_t ink = 1;
    // The frame less its margin: the line, the advance and the glyph's box.
    struct Body {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    } body;

    GlyphFrame() = default;
    GlyphFrame(int width, int height)
        : width(width),
          height(height),
          dots(static_cast<std::size_t>(width) * height),
          body{0, 0, width, height} {}

    bool Contains(int column, int row) const {
        return column >= 0 && row >= 0 && column < width && row < height;
    }
    bool Dot(int column, int row) const { return dots[row * width + column] != 0; }
    int Level(int column, int row) const { return dots[row * width + column]; }
    // Cells outside the frame are left alone.
    void Set(int column, int row, bool on) {
        if (Contains(column, row)) dots[row * width + column] = on ? ink : 0;
    }
    // level is 0 to ink.
    void SetLevel(int column, int row, int level) {
        if (Contains(column, row)) dots[row * width + column] = static_cast<std::uint8_t>(level);
    }
    bool Empty() const;
};

// Cells the frame keeps around a glyph of a font as it is, on each side
// where the largest glyph leaves room.
constexpr int kFrameMargin = 2;

// The corner in use of code, the cursor on baselineRow.
GlyphFrame FrameOf(const FontMap& font, int code, int baselineRow);
// Writes the frame's dots back into code's corner in use.
void StoreFrame(const GlyphFrame& frame, FontMap& font, int code);

// The glyph of codePoint (an empty one when the font has none) within the
// font's line and its own box and advance, with kFrameMargin around them, at
// most kLargestGlyphSide a side. The frame holds alsoHolds's box and advance
// too, placed on the same cursor, where that keeps within the side.
GlyphFrame FrameOf(const UnicodeFont& font, int codePoint, const PlacedGlyph* alsoHolds = nullptr);
// The frame's dots as the glyph of codePoint: its box is the one it had
// (before) where the dots lie within it, else grown to hold them, so a
// glyph drawn within its box keeps it as its file states it.
PlacedGlyph GlyphOfFrame(const GlyphFrame& frame, int codePoint, const PlacedGlyph* before);

// The frame's rows, '#' a dot and '.' a clear cell.
std::vector<std::string> FrameRows(const GlyphFrame& frame);

// Edits of a whole frame: the same as those of an image map's corner in use.
void ShiftFrame(GlyphFrame& frame, int columns, int rows);
void FlipFrameHorizontally(GlyphFrame& frame);
void FlipFrameVertically(GlyphFrame& frame);
// Inverts the body's cells.
void InvertFrame(GlyphFrame& frame);
void ClearFrame(GlyphFrame& frame);
// The picture's rows ('#' a dot) from the cell (column, row) on; the rest kept.
void PlaceRowsAt(GlyphFrame& frame, const std::vector<std::string>& rows, int column, int row);

}  // namespace dotsmith
