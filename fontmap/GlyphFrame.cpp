/*
 * Turns glyphs into frames for editing and back again. A frame is a grid of levels whose
 * originColumn and baselineRow say where the cursor stands, so a position against the cursor
 * becomes a cell by adding them and comes back by subtracting them. The edits in between change
 * the dots and leave the frame's size and origin alone, which is what lets GlyphOfFrame put the
 * result back in its place.
 */
#include "GlyphFrame.h"

#include <algorithm>
#include <tuple>

namespace dotsmith {

bool GlyphFrame::Empty() const {
    return std::none_of(dots.begin(), dots.end(), [](std::uint8_t dot) { return dot != 0; });
}

GlyphFrame FrameOf(const FontMap& font, int code, int baselineRow) {
    GlyphFrame frame(font.CharWidth(), font.CharHeight());
    frame.baselineRow = baselineRow;
    frame.advance = font.CharWidth();
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            frame.Set(column, row, font.Cell(code, column, row) != 0);
    return frame;
}

// SetCell passes over cells beyond the store, so a larger frame is cut at 32 x 32 and not at the
// font's own cell size. Grey levels are not kept, as a cell holds only 0 or 1.
void StoreFrame(const GlyphFrame& frame, FontMap& font, int code) {
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            font.SetCell(code, column, row, frame.Dot(column, row));
}

namespace {

// The span [first, last] widened by up to kFrameMargin a side, within
// kLargestGlyphSide cells in all.
std::pair<int, int> WithMargin(int first, int last) {
    // The two margins together never exceed the room left. With room for 5 and a margin of 4, 2 go
    // before and 3 after; with no room the span stays as it is.
    const int room = std::max(0, kLargestGlyphSide - (last - first + 1));
    const int before = std::min(kFrameMargin, room / 2);
    const int after = std::min(kFrameMargin, room - before);
    return {first - before, last + after};
}

}  // namespace

// The bounds are gathered against the cursor, with rows negative above it, and turned into frame
// cells only once the margins are added.
GlyphFrame FrameOf(const UnicodeFont& font, int codePoint, const PlacedGlyph* alsoHolds) {
    const PlacedGlyph* glyph = font.Glyph(codePoint);
    // Columns and rows against the cursor: the line and the glyph's box and advance.
    int left = 0, right = std::max(1, glyph ? glyph->advance : 0) - 1;
    // The cursor's own row 0 counts as part of the ascent: an ascent of 12 and a descent of 3 give
    // rows -11 to 3, 15 in all.
    int top = -(std::max(1, font.ascent) - 1), bottom = font.descent;
    const auto take = [&](const PlacedGlyph& box) {
        // A box without columns has no dots, and its position must not stretch the bounds.
        if (box.width <= 0) return;
        left = std::min(left, box.x);
        right = std::max(right, box.x + box.width - 1);
        top = std::min(top, box.top);
        bottom = std::max(bottom, box.top + box.height - 1);
    };
    if (glyph) take(*glyph);
    // A line taller than the largest glyph is cut to the glyph's side.
    if (bottom - top + 1 > kLargestGlyphSide) top = bottom - kLargestGlyphSide + 1;
    // Columns are cut at the right, so the left edge stays; the rows above are cut at the top, so
    // the descent stays.
    if (right - left + 1 > kLargestGlyphSide) right = left + kLargestGlyphSide - 1;
    // Taken before alsoHolds and the margins widen the bounds, so the body covers just the line
    // and the glyph, the area InvertFrame works on.
    const GlyphFrame::Body body{left, top, right - left + 1, bottom - top + 1};
    if (alsoHolds) {
        // If holding the other glyph too would pass the largest side in either direction, all four
        // bounds go back to the body's, and that glyph may not fit whole.
        const int bodyLeft = left, bodyRight = right, bodyTop = top, bodyBottom = bottom;
        right = std::max(right, alsoHolds->advance - 1);
        take(*alsoHolds);
        if (right - left + 1 > kLargestGlyphSide || bottom - top + 1 > kLargestGlyphSide)
            std::tie(left, right, top, bottom) =
                std::tuple(bodyLeft, bodyRight, bodyTop, bodyBottom);
    }
    std::tie(left, right) = WithMargin(left, right);
    std::tie(top, bottom) = WithMargin(top, bottom);
    GlyphFrame frame(right - left + 1, bottom - top + 1);
    // With left at -3 the cursor's column is cell 3, so a dot at x = 2 lands in cell 5.
    frame.originColumn = -left;
    frame.baselineRow = -top;
    frame.advance = glyph ? glyph->advance : 0;
    frame.ink = static_cast<std::uint8_t>(TopLevel(font.depth));
    // Moves the body from cursor positions to frame cells, using the bounds as widened by the
    // margins.
    frame.body = {body.left - left, body.top - top, body.width, body.height};
    // Each dot's level as it is, so that a grey glyph comes back whole.
    if (glyph)
        for (int row = 0; row < glyph->height; ++row)
            for (int column = 0; column < glyph->width; ++column) {
                const int x = frame.originColumn + glyph->x + column;
                const int y = frame.baselineRow + glyph->top + row;
                // Dots cut off by the size limits above have no cell here and are skipped.
                if (frame.Contains(x, y))
                    frame.dots[static_cast<std::size_t>(y) * frame.width + x] =
                        glyph->dots[static_cast<std::size_t>(row) * glyph->width + column];
            }
    return frame;
}

// Finds the box around the ink, widens it to the box the glyph had before, and copies the levels
// out, so blank edges in the old box survive an edit.
PlacedGlyph GlyphOfFrame(const GlyphFrame& frame, int codePoint, const PlacedGlyph* before) {
    PlacedGlyph glyph;
    glyph.code = codePoint;
    glyph.advance = frame.advance;
    // A finer advance holds while the advance stays what it rounds to.
    if (before) glyph.fineAdvance = before->fineAdvance;
    // The box in frame cells: the ink, and the box it had when that is not empty.
    int left = frame.width, top = frame.height, right = -1, bottom = -1;
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (frame.Dot(column, row)) {
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
    // With no ink right is still -1; the glyph goes back without a box or dots but keeps its code
    // and advance.
    if (right < 0) return glyph;
    if (before && before->width > 0) {
        left = std::min(left, frame.originColumn + before->x);
        top = std::min(top, frame.baselineRow + before->top);
        right = std::max(right, frame.originColumn + before->x + before->width - 1);
        bottom = std::max(bottom, frame.baselineRow + before->top + before->height - 1);
    }
    // Undoes the shift made in FrameOf: with originColumn 3, ink starting in cell 5 gives x = 2.
    glyph.x = left - frame.originColumn;
    glyph.top = top - frame.baselineRow;
    glyph.width = right - left + 1;
    glyph.height = bottom - top + 1;
    // Starts as paper because the old box can reach past the frame, and cells out there are not
    // copied.
    glyph.dots.assign(static_cast<std::size_t>(glyph.width) * glyph.height, 0);
    for (int row = 0; row < glyph.height; ++row)
        for (int column = 0; column < glyph.width; ++column)
            if (frame.Contains(left + column, top + row))
                glyph.dots[row * glyph.width + column] =
                    frame.dots[static_cast<std::size_t>(top + row) * frame.width + left + column];
    return glyph;
}

// Any inked level becomes '#', so rows written this way carry the shape but not the greys.
std::vector<std::string> FrameRows(const GlyphFrame& frame) {
    std::vector<std::string> rows(frame.height, std::string(frame.width, '.'));
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (frame.Dot(column, row)) rows[row][column] = '#';
    return rows;
}

void ShiftFrame(GlyphFrame& frame, int columns, int rows) {
    // The copy gives the target the same size, and reading from the untouched frame keeps moved
    // dots from being moved again. Dots shifted past an edge are dropped.
    GlyphFrame shifted = frame;
    ClearFrame(shifted);
    for (int row = 0; row < frame.height; ++row)
        for (int column = 0; column < frame.width; ++column)
            if (shifted.Contains(column + columns, row + rows))
                shifted
                    .dots[static_cast<std::size_t>(row + rows) * frame.width + column + columns] =
                    frame.dots[static_cast<std::size_t>(row) * frame.width + column];
    frame.dots = std::move(shifted.dots);
}

void FlipFrameHorizontally(GlyphFrame& frame) {
    for (int row = 0; row < frame.height; ++row) {
        // Dots lie row after row, so reversing one stretch of width entries mirrors that row
        // alone.
        auto first = frame.dots.begin() + row * frame.width;
        std::reverse(first, first + frame.width);
    }
}

void FlipFrameVertically(GlyphFrame& frame) {
    // Stops at half the height, as going on would swap the rows back. Of 5 rows, 0 trades with 4
    // and 1 with 3, and the middle one stays.
    for (int row = 0; row < frame.height / 2; ++row)
        std::swap_ranges(frame.dots.begin() + row * frame.width,
                         frame.dots.begin() + (row + 1) * frame.width,
                         frame.dots.begin() + (frame.height - 1 - row) * frame.width);
}

void InvertFrame(GlyphFrame& frame) {
    const GlyphFrame::Body& body = frame.body;
    // Each level turns to its opposite: paper to full ink, a light grey dark.
    for (int row = body.top; row < body.top + body.height; ++row)
        for (int column = body.left; column < body.left + body.width; ++column) {
            if (!frame.Contains(column, row)) continue;
            std::uint8_t& dot = frame.dots[static_cast<std::size_t>(row) * frame.width + column];
            // With full ink at 3, level 1 becomes 2 and 3 becomes 0. The minimum keeps a level
            // above full ink from wrapping below zero.
            dot = static_cast<std::uint8_t>(frame.ink - std::min(frame.ink, dot));
        }
}

void ClearFrame(GlyphFrame& frame) {
    std::fill(frame.dots.begin(), frame.dots.end(), 0);
}

// Every character is written, not just '#', so blanks in the rows replace what lay beneath. Rows
// may differ in length; cells past a short row's end are left alone.
void PlaceRowsAt(GlyphFrame& frame, const std::vector<std::string>& rows, int column, int row) {
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            frame.Set(column + static_cast<int>(x), row + static_cast<int>(y), rows[y][x] == '#');
}

}  // namespace dotsmith
