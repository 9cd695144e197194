// A scroll bar that keeps its last painting and shows it again while nothing
// it shows has changed: the style's gradients and lines down a tall bar are
// filled a band at a time by Qt's painting threads, which cost more than the
// whole table beside it in a full paint of the Font window over a long font
// (bench: BM_FullPaintOfTheFontWindowOverUnifont). Hovered or pressed, it
// paints as any scroll bar does.
#pragma once

#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace dotsmith::ui {

class KeptScrollBar : public QScrollBar {
    Q_OBJECT
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What a painting shows: the style's option and the device's pixel ratio.
    struct Look {
        QRect rect;
        int state = 0;
        qint64 palette = 0;
        int minimum = 0;
        int maximum = 0;
        int position = 0;
        int pageStep = 0;
        int direction = 0;
        qreal ratio = 1;
        const QStyle* style = nullptr;
        friend bool operator==(const Look& a, const Look& b) {
            return a.rect == b.rect && a.state == b.state && a.palette == b.palette &&
                   a.minimum == b.minimum && a.maximum == b.maximum && a.position == b.position &&
                   a.pageStep == b.pageStep && a.direction == b.direction && a.ratio == b.ratio &&
                   a.style == b.style;
        }
    };
    Look LookOf(const QStyleOptionSlider& option) const;

    QImage kept_;
    Look keptLook_;
};

}  // namespace dotsmith::ui
