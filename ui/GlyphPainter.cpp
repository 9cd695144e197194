#include "GlyphPainter.h"

#include <algorithm>

#include "ui/toolkit/Canvas.h"

namespace dotsmith::ui {

void PaintGlyph(QPainter& painter, const FontMap& font, int code, QPoint origin, int zoom,
                GlyphLook look, const QRect& area) {
    const QRect cells = area.translated(-origin);
    const int firstColumn = std::max(0, cells.left() / zoom);
    const int firstRow = std::max(0, cells.top() / zoom);
    const int lastColumn = std::min(font.CharWidth() - 1, cells.right() / zoom);
    const int lastRow = std::min(font.CharHeight() - 1, cells.bottom() / zoom);
    TCanvas canvas(painter);
    canvas.Pen.Color = font.GridColor();
    const QColor on = ToQColor(font.OnColor());
    for (int column = firstColumn; column <= lastColumn; ++column)
        for (int row = firstRow; row <= lastRow; ++row) {
            const bool set = font.Cell(code, column, row) != 0;
            const int x = origin.x() + column * zoom;
            const int y = origin.y() + row * zoom;
            if (look == GlyphLook::Dots) {
                if (set) painter.fillRect(x, y, zoom, zoom, on);
                continue;
            }
            canvas.Brush.Color = set ? font.OnColor() : font.OffColor();
            canvas.Rectangle(x, y, x + zoom, y + zoom);
        }
}

}  // namespace dotsmith::ui
