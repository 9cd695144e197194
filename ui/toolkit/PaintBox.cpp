#include "PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <cmath>

namespace dotsmith::ui {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    if (!OnPaint) return;
    QPainter painter(this);  // Qt clips it to the exposed region
    TCanvas canvas(painter);
    OnPaint(canvas, event->rect());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (!OnMouseDown) return;
    // Whole pixels, as the cell under the pointer is found by division.
    const QPointF at = event->position();
    OnMouseDown(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

}  // namespace dotsmith::ui
