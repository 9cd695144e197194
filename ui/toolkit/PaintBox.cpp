#include "PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <cmath>

namespace dotsmith::ui {

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TPaintBox::~TPaintBox() = default;

void TPaintBox::Repaint() {
    stale_ = true;
    repaint();
}

void TPaintBox::PaintWhole() {
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
    if (OnPaint) {
        QPainter painter(&image_);
        TCanvas canvas(painter);
        OnPaint(canvas);
    }
    stale_ = false;
}

void TPaintBox::DrawOnCanvas(const QRect& touched, const std::function<void(TCanvas&)>& draw) {
    if (stale_) PaintWhole();
    {
        QPainter painter(&image_);
        TCanvas canvas(painter);
        draw(canvas);
    }
    repaint(touched.intersected(rect()));
}

void TPaintBox::paintEvent(QPaintEvent* event) {
    if (stale_ || image_.size() != size()) PaintWhole();
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (!OnMouseDown) return;
    TMouseButton button = TMouseButton::mbLeft;
    if (event->button() == Qt::RightButton) button = TMouseButton::mbRight;
    if (event->button() == Qt::MiddleButton) button = TMouseButton::mbMiddle;
    // Whole pixels, as the cell under the pointer is found by division.
    const QPointF at = event->position();
    OnMouseDown(button, event->modifiers(), static_cast<int>(std::floor(at.x())),
                static_cast<int>(std::floor(at.y())));
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    stale_ = true;
    QWidget::resizeEvent(event);
}

}  // namespace dotsmith::ui
