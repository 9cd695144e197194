#include "GlyphGrid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

GlyphGrid::GlyphGrid(const FontMap& font, QWidget* parent) : QWidget(parent), font_(font) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GlyphGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(this);  // Qt clips it to the exposed region
    const QRect exposed = event->rect();
    painter.fillRect(exposed, ToQColor(clBtnFace));
    if (frame_)
        PaintFrame(painter, *frame_, font_, {0, 0}, kCellSize, GlyphLook::Grid, exposed);
    else
        PaintGlyph(painter, font_, font_.CurChar(), {0, 0}, kCellSize, GlyphLook::Grid, exposed);
}

void GlyphGrid::mousePressEvent(QMouseEvent* event) {
    // Whole pixels, as the cell under the pointer is found by division.
    const QPointF at = event->position();
    const QPoint pixel(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
    if (pixel.x() < 0 || pixel.y() < 0) return;
    const QPoint cell = CellAt(pixel);
    emit CellPressed(cell.x(), cell.y());
}

}  // namespace dotsmith::ui
