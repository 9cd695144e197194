#include "GlyphPainter.h"

#include <algorithm>

#include "ui/toolkit/Canvas.h"

namespace dotsmith::ui {

namespace {

// The cells of a columns x rows glyph that meet area, set(column, row) saying which hold a dot.
template <typename IsSet>
void PaintCells(QPainter& painter, const FontMap& colours, int columns, int rows, IsSet set,
                QPoint origin, int zoom, GlyphLook look, const QRect& area) {
    const QRect cells = area.translated(-origin);
    const int firstColumn = std::max(0, cells.left() / zoom);
    const int firstRow = std::max(0, cells.top() / zoom);
    const int lastColumn = std::min(columns - 1, cells.right() / zoom);
    const int lastRow = std::min(rows - 1, cells.bottom() / zoom);
    TCanvas canvas(painter);
    canvas.Pen.Color = colours.GridColor();
    const QColor on = ToQColor(colours.OnColor());
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const bool dot = set(column, row);
            const int x = origin.x() + column * zoom;
            const int y = origin.y() + row * zoom;
            if (look == GlyphLook::Dots) {
                if (dot) painter.fillRect(x, y, zoom, zoom, on);
                continue;
            }
            canvas.Brush.Color = dot ? colours.OnColor() : colours.OffColor();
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
