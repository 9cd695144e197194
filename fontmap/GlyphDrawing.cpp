/*
 * Works out lists of cells for the line, rectangle and fill shapes without changing a font,
 * leaving the caller to apply them. Only the quarter turn writes to the font itself. A fill on a
 * font goes through a frame, so both kinds of fill share one search.
 */
#include "GlyphDrawing.h"

#include <algorithm>
#include <cstdlib>

namespace dotsmith {

std::vector<CellPoint> LineCells(CellPoint a, CellPoint b) {
    // Bresenham's line: one cell a step along the longer axis.
    std::vector<CellPoint> cells;
    const int dx = std::abs(b.column - a.column);
    const int dy = -std::abs(b.row - a.row);
    const int sx = a.column < b.column ? 1 : -1;
    const int sy = a.row < b.row ? 1 : -1;
    // The running error decides which axis moves. From (0, 0) to (3, 1) it starts at 3 - 1 = 2 and
    // the cells are (0, 0), (1, 0), (2, 1), (3, 1).
    int error = dx + dy;
    CellPoint at = a;
    while (true) {
        cells.push_back(at);
        if (at == b) break;
        // Taken once per step, so that both tests judge the same error although the first one may
        // change it; when both hold, the step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.column += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.row += sy;
        }
    }
    return cells;
}

std::vector<CellPoint> RectangleCells(CellPoint a, CellPoint b, bool filled) {
    const int left = std::min(a.column, b.column), right = std::max(a.column, b.column);
    const int top = std::min(a.row, b.row), bottom = std::max(a.row, b.row);
    std::vector<CellPoint> cells;
    // Visiting each cell once keeps corners from being listed twice; equal corners give a single
    // cell.
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            if (filled || row == top || row == bottom || column == left || column == right)
                cells.push_back({column, row});
    return cells;
}

std::vector<CellPoint> FillCells(const FontMap& font, int code, CellPoint start) {
    // A fill only compares levels, so the baseline given here has no effect.
    return FillCells(FrameOf(font, code, 0), start);
}

std::vector<CellPoint> FillCells(const GlyphFrame& frame, CellPoint start) {
    std::vector<CellPoint> cells;
    if (!frame.Contains(start.column, start.row)) return cells;
    const int width = frame.width;
    const int level = frame.Level(start.column, start.row);
    std::vector<bool> seen(frame.dots.size());
    std::vector<CellPoint> pending{start};
    // Cells are marked when first met, not when taken off the stack, so none is queued twice. An
    // explicit stack also spares the call stack on large areas.
    seen[start.row * width + start.column] = true;
    while (!pending.empty()) {
        const CellPoint p = pending.back();
        pending.pop_back();
        cells.push_back(p);
        for (const CellPoint next :
             {CellPoint{p.column - 1, p.row}, CellPoint{p.column + 1, p.row},
              CellPoint{p.column, p.row - 1}, CellPoint{p.column, p.row + 1}}) {
            if (!frame.Contains(next.column, next.row) || seen[next.row * width + next.column])
                continue;
            seen[next.row * width + next.column] = true;
            if (frame.Level(next.column, next.row) == level) pending.push_back(next);
        }
    }
    return cells;
}

void RotateCharClockwise(FontMap& font) {
    const int size = font.CharWidth();
    if (size != font.CharHeight()) return;
    const int code = font.CurChar();
    // A full copy is needed, as the turn would otherwise overwrite cells it has yet to read. At
    // size 3 the cell (0, 0) goes to (2, 0), and (2, 0) to (2, 2).
    std::vector<std::uint8_t> before;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            before.push_back(font.Cell(code, column, row));
    // The cell at (column, row) goes to (size - 1 - row, column).
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            font.SetCell(code, size - 1 - row, column, before[row * size + column]);
}

}  // namespace dotsmith
