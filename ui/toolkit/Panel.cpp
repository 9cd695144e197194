#include "Panel.h"

#include <QPainter>

namespace dotsmith::ui {

TPanel::TPanel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::SetLoweredInnerBevel(bool lowered) {
    loweredInner_ = lowered;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colors = palette();
    auto bevel = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect outer = rect();
    bevel(outer, colors.color(QPalette::Light), colors.color(QPalette::Dark));
    if (loweredInner_)
        bevel(outer.adjusted(1, 1, -1, -1), colors.color(QPalette::Dark),
              colors.color(QPalette::Light));
    if (!caption_.isEmpty()) {
        painter.setPen(colors.color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, caption_);
    }
}

}  // namespace dotsmith::ui
