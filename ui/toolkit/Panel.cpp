/*
 * Shows a centred caption in a framed box. SetCaption stores the text and asks for a repaint;
 * paintEvent lets QFrame draw first, so that the caption lies on top.
 */
#include "Panel.h"

#include <QPainter>

namespace dotsmith::ui {

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Raised);
    setLineWidth(1);
    setMidLineWidth(0);
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter, caption_);
}

}  // namespace dotsmith::ui
