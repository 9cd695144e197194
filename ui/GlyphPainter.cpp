#include "GlyphPainter.h"

#include <QVarLengthArray>
#include <algorithm>
#include <numeric>

#include "fontmap/UnicodeFont.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Colors.h"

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

// The dots of the span, a run of one level in a row as one rectangle, all
// of a level in one call: a call a run costs more than the filling (bench:
// BM_FullPaintOfTheFontWindow). A one-bit glyph is one call in all.
template <typename LevelOf>
void FillDotRuns(QPainter& painter, LevelOf level, int top, QPoint origin, int zoom,
                 const CellSpan& span, const FontMap& colours) {
    QVarLengthArray<QRect, 256> runs;
    QVarLengthArray<int, 256> levels;  // each run's
    for (int row = span.top; row <= span.bottom; ++row)
        for (int column = span.left; column <= span.right;) {
            const int shade = level(column, row);
            if (shade == 0) {
                ++column;
                continue;
            }
            const int start = column;
            while (column <= span.right && level(column, row) == shade) ++column;
            runs.append(QRect(origin.x() + start * zoom, origin.y() + row * zoom,
                              (column - start) * zoom, zoom));
            levels.append(shade);
        }
    if (runs.isEmpty()) return;
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    painter.setPen(Qt::NoPen);
    const auto fill = [&](const QRect* rects, qsizetype count, int shade) {
        painter.setBrush(ToQColor(LevelColor(colours.OffColor(), colours.OnColor(), shade, top)));
        painter.drawRects(rects, static_cast<int>(count));
    };
    if (top == 1) {
        fill(runs.constData(), runs.size(), 1);
    } else {
        // The runs by level, each level's in one call.
        QVarLengthArray<qsizetype, 256> order(runs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return levels[a] < levels[b]; });
        QVarLengthArray<QRect, 256> same;
        for (qsizetype first = 0; first < order.size();) {
            const int shade = levels[order[first]];
            same.clear();
            for (; first < order.size() && levels[order[first]] == shade; ++first)
                same.append(runs[order[first]]);
            fill(same.constData(), same.size(), shade);
        }
    }
    painter.setPen(pen);
    painter.setBrush(brush);
}

// The cells of a columns x rows glyph that meet area, level(column, row)
// giving each dot's level from 0 (paper) to top (ink).
template <typename LevelOf>
void PaintCells(QPainter& painter, const FontMap& colours, int columns, int rows, LevelOf level,
                int top, QPoint origin, int zoom, GlyphLook look, const QRect& area) {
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
        FillDotRuns(painter, level, top, origin, zoom, {firstColumn, firstRow, lastColumn, lastRow},
                    colours);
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
        FillDotRuns(painter, level, top, origin, zoom, {firstColumn, firstRow, lastColumn, lastRow},
                    colours);
        return;
    }
    TCanvas canvas(painter);
    canvas.Pen.Color = colours.GridColor();
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const int x = origin.x() + column * zoom;
            const int y = origin.y() + row * zoom;
            canvas.Brush.Color =
                LevelColor(colours.OffColor(), colours.OnColor(), level(column, row), top);
            canvas.Rectangle(x, y, x + zoom, y + zoom);
        }
}

}  // namespace

void PaintGlyph(QPainter& painter, const FontMap& font, int code, QPoint origin, int zoom,
                GlyphLook look, const QRect& area) {
    PaintCells(
        painter, font, font.CharWidth(), font.CharHeight(),
        [&](int column, int row) { return font.Cell(code, column, row) != 0 ? 1 : 0; }, 1, origin,
        zoom, look, area);
}

void PaintPlaced(QPainter& painter, const PlacedGlyph& glyph, int depth, const FontMap& colours,
                 QPoint cursor, int zoom, const QRect& area) {
    if (glyph.width == 0) return;
    PaintCells(
        painter, colours, glyph.width, glyph.height,
        [&](int column, int row) {
            return static_cast<int>(glyph.dots[row * glyph.width + column]);
        },
        TopLevel(depth), cursor + QPoint(glyph.x * zoom, glyph.top * zoom), zoom, GlyphLook::Dots,
        area);
}

void PaintFrame(QPainter& painter, const GlyphFrame& frame, const FontMap& colours, QPoint origin,
                int zoom, GlyphLook look, const QRect& area) {
    PaintCells(
        painter, colours, frame.width, frame.height,
        [&](int column, int row) { return frame.Level(column, row); }, frame.ink, origin, zoom,
        look, area);
}

}  // namespace dotsmith::ui
