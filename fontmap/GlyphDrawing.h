// The shapes a drawing tool sets: the cells a line crosses, a rectangle's
// outline or area, the area a fill reaches, and a quarter turn. Cells are
// (column, row) within the corner in use of a character.
#pragma once

#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/GlyphFrame.h"

namespace dotsmith {

struct CellPoint {
    int column = 0;
    int row = 0;
    bool operator==(const CellPoint& other) const {
        return column == other.column && row == other.row;
    }
};

// Every cell on the line from a to b, both ends included, with no gap
// between neighbours: each step moves to one of the eight neighbours.
std::vector<CellPoint> LineCells(CellPoint a, CellPoint b);

// The cells of the rectangle with corners a and b: its outline, or every
// cell inside it too.
std::vector<CellPoint> RectangleCells(CellPoint a, CellPoint b, bool filled);

// The 4-connected cells of code's corner in use that hold the same value as
// the one at start, start included.
std::vector<CellPoint> FillCells(const FontMap& font, int code, CellPoint start);
// The same within a frame: the cells of the same level as start's.
std::vector<CellPoint> FillCells(const GlyphFrame& frame, CellPoint start);

// Turns the current character a quarter turn clockwise; the corner in use
// must be square (nothing happens otherwise).
void RotateCharClockwise(FontMap& font);

}  // namespace dotsmith
