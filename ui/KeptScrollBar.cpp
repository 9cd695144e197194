#include "KeptScrollBar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace dotsmith::ui {

KeptScrollBar::Look KeptScrollBar::LookOf(const QStyleOptionSlider& option) const {
    return {option.rect,
            static_cast<int>(option.state),
            option.palette.cacheKey(),
            option.minimum,
            option.maximum,
            option.sliderPosition,
            option.pageStep,
            static_cast<int>(option.direction),
            devicePixelRatio(),
            style()};
}

void KeptScrollBar::paintEvent(QPaintEvent* event) {
    // Under the pointer the style marks the part hovered or pressed, which
    // the option below does not hold.
    if (underMouse() || isSliderDown() ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        kept_ = QImage();
        return QScrollBar::paintEvent(event);
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const Look look = LookOf(option);
    if (kept_.isNull() || !(look == keptLook_)) {
        // Painted over nothing: what lies beneath shows through as it would.
        kept_ = QImage(size() * look.ratio, QImage::Format_ARGB32_Premultiplied);
        kept_.setDevicePixelRatio(look.ratio);
        kept_.fill(Qt::transparent);
        QPainter painter(&kept_);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        keptLook_ = look;
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), kept_);
}

}  // namespace dotsmith::ui
