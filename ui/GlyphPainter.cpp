#include "GlyphPainter.h"

#include <QVarLengthArray>
#include <algorithm>

#include "ui/toolkit/Canvas.h"

namespace dotsmith::ui {

namespace {

// Up to an image map's whole character, each cell is painted as a rectangle of its own.
constexpr int kCellsOneByOne = kMaxColumns * kMaxRows;

// The cells from (left, top) to (right, bottom), inclusive.
struct CellSpan {
    int left;
    int top;
    int right;
    int bottom;
};

// The dots of the span in colour, a run of them in a row as one rectangle,
// all in one call: a call a run costs more than the filling (bench:
// BM_FullPaintOfTheFontWindow).
template <typename IsSet>
void FillDotRuns(QPainter& painter, IsSet set, QPoint origin, int zoom, const CellSpan& span,
                 const QColor& colour) {
    QVarLengthArray<QRect, 256> runs;
    for (int row = span.top; row <= span.bottom; ++row)
        for (int column = span.left; column <= span.right;) {
            if (!set(column, row)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column <= span.right && set(column, row)) ++column;
            runs.append(QRect(origin.x() + start * zoom, origin.y() + row * zoom,
                              (column - start) * zoom, zoom));
        }
    if (runs.isEmpty()) return;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(runs.constData(), static_cast<int>(runs.size()));
    painter.setPen(pen);
    painter.setBrush(brush);
}

// The cells of a columns x rows glyph that meet area, set(column, row) saying which hold a dot.
template <typename IsSet>
void PaintCells(QPainter& painter, const FontMap& colours, int columns, int rows, IsSet set,
                QPoint origin, int zoom, GlyphLook look, const QRect& area) {
    const QRect cells = area.translated(-origin);
    const int firstColumn = std::max(0, cells.left() / zoom);
    const int firstRow = std::max(0, cells.top() / zoom);
    const int lastColumn = std::min(columns - 1, cells.right() / zoom);
    const int lastRow = std::min(rows - 1, cells.bottom() / zoom);
    if (look == GlyphLook::Grid &&
        (lastColumn - firstColumn + 1) * (lastRow - firstRow + 1) > kCellsOneByOne) {
        // The same picture as below, in far fewer calls: the cells' insides at
        // once, the dots a run at a time, then each cell's one-pixel outline as lines.
        const int left = origin.x() + firstColumn * zoom, top = origin.y() + firstRow * zoom;
        const int right = origin.x() + (lastColumn + 1) * zoom;
        const int bottom = origin.y() + (lastRow + 1) * zoom;
        painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)),
                         ToQColor(colours.OffColor()));
        FillDotRuns(painter, set, origin, zoom, {firstColumn, firstRow, lastColumn, lastRow},
                    ToQColor(colours.OnColor()));
        const QColor grid = ToQColor(colours.GridColor());
        for (int column = firstColumn; column <= lastColumn; ++column)
            for (const int x : {origin.x() + column * zoom, origin.x() + (column + 1) * zoom - 1})
                painter.fillRect(x, top, 1, bottom - top, grid);
        for (int row = firstRow; row <= lastRow; ++row)
            for (const int y : {origin.y() + row * zoom, origin.y() + (row + 1) * zoom - 1})
                painter.fillRect(left, y, right - left, 1, grid);
        return;
    }
    if (look == GlyphLook::Dots) {
        FillDotRuns(painter, set, origin, zoom, {firstColumn, firstRow, lastColumn, lastRow},
                    ToQColor(colours.OnColor()));
        return;
    }
    TCanvas canvas(painter);
    canvas.Pen.Color = colours.GridColor();
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const int x = origin.x() + column * zoom;
            const int y = origin.y() + row * zoom;
            canvas.Brush.Color = set(column, row) ? colours.OnColor() : colours.OffColor();
            canvas.Rectangle(x, y, x + zoom, y + zoom);
        }
}

}  // namespace

void PaintGlyph(QPainter& painter, const FontMap& font, int code, QPoint origin, int zoom,
                GlyphLook look, const QRect& area) {
    PaintCells(
        painter, font, font.CharWidth(), font.CharHeight(),
        [&](int column, int row) { return font.Cell(code, column, row) != 0; }, origin, zoom, look,
        area);
}

void PaintPlaced(QPainter& painter, const PlacedGlyph& glyph, const FontMap& colours, QPoint cursor,
                 int zoom, const QRect& area) {
    if (glyph.width == 0) return;
    PaintCells(
        painter, colours, glyph.width, glyph.height,
        [&](int column, int row) { return glyph.Dot(column, row); },
        cursor + QPoint(glyph.x * zoom, glyph.top * zoom), zoom, GlyphLook::Dots, area);
}

void PaintFrame(QPainter& painter, const GlyphFrame& frame, const FontMap& colours, QPoint origin,
                int zoom, GlyphLook look, const QRect& area) {
    PaintCells(
        painter, colours, frame.width, frame.height,
        [&](int column, int row) { return frame.Dot(column, row); }, origin, zoom, look, area);
}

}  // namespace dotsmith::ui
