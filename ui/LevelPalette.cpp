#include "LevelPalette.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "ui/GlyphCanvas.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

constexpr int kPaletteMargin = 4;
constexpr int kPaletteSwatchGap = 4;
constexpr int kPaletteTextGap = 8;

}  // namespace

LevelPalette::LevelPalette(GlyphCanvas& canvas, const FontMap& colours, QWidget* parent)
    : QWidget(parent), canvas_(canvas), colours_(colours) {
    setToolTip(
        tr("The level the tools draw: click one; [ and ] step through them, and Alt+click "
           "on the glyph picks the level of a dot"));
    // Every level stays within reach: the window is no narrower than the palette.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&canvas_, &GlyphCanvas::InkLevelChanged, this, &LevelPalette::Follow);
    Follow();
}

int LevelPalette::Levels() const {
    return canvas_.TopInkLevel() + 1;
}

void LevelPalette::Follow() {
    setVisible(Levels() > 2);
    if (Levels() != shownLevels_) {
        shownLevels_ = Levels();
        updateGeometry();
    }
    update();
}

QRect LevelPalette::LevelRect(int level) const {
    if (Levels() <= kMostSwatches)
        return {kPaletteMargin + level * (kSwatch + kPaletteSwatchGap), kPaletteMargin, kSwatch,
                kSwatch};
    return {kPaletteMargin + level * kRampStep, kPaletteMargin, kRampStep, kSwatch};
}

int LevelPalette::LevelAt(QPoint pixel) const {
    // Along the swatches only: a gap belongs to the swatch before it.
    const QRect last = LevelRect(Levels() - 1);
    if (pixel.x() < kPaletteMargin || pixel.x() > last.right() || pixel.y() < 0 ||
        pixel.y() > last.bottom() + kPaletteMargin)
        return -1;
    const int step = LevelRect(1).left() - LevelRect(0).left();
    return std::min(Levels() - 1, (pixel.x() - kPaletteMargin) / step);
}

QSize LevelPalette::sizeHint() const {
    const QString widest = tr("level %1 of %2").arg(Levels() - 1).arg(Levels() - 1);
    return {LevelRect(Levels() - 1).right() + kPaletteTextGap +
                fontMetrics().horizontalAdvance(widest) + kPaletteMargin,
            kSwatch + 2 * kPaletteMargin};
}

void LevelPalette::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int top = Levels() - 1;
    const int chosen = canvas_.InkLevel();
    const bool swatches = Levels() <= kMostSwatches;
    for (int level = 0; level <= top; ++level) {
        const QRect rect = LevelRect(level);
        painter.fillRect(rect,
                         ToQColor(LevelColor(colours_.OffColor(), colours_.OnColor(), level, top)));
        if (swatches) {
            // An outline, so that paper shows against the window.
            painter.setPen(ToQColor(colours_.GridColor()));
            painter.drawRect(rect.adjusted(0, 0, -1, -1));
        }
    }
    // The ink level: framed, or on the ramp marked above and below.
    const QColor mark = palette().highlight().color();
    const QRect at = LevelRect(chosen);
    if (swatches) {
        painter.setPen(QPen(mark, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(at.adjusted(-1, -1, 1, 1));
    } else {
        painter.fillRect(at.left() - 1, 0, at.width() + 2, kPaletteMargin - 1, mark);
        painter.fillRect(at.left() - 1, at.bottom() + 2, at.width() + 2, kPaletteMargin - 1, mark);
    }
    const QRect last = LevelRect(top);
    painter.setPen(palette().windowText().color());
    painter.drawText(QRect(last.right() + kPaletteTextGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("level %1 of %2").arg(chosen).arg(top));
}

void LevelPalette::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (const int level = LevelAt(event->position().toPoint()); level >= 0)
        canvas_.SetInkLevel(level);
}

void LevelPalette::mouseMoveEvent(QMouseEvent* event) {
    // Along the ramp as the button is held.
    if (!(event->buttons() & Qt::LeftButton)) return;
    if (const int level = LevelAt(event->position().toPoint()); level >= 0)
        canvas_.SetInkLevel(level);
}

}  // namespace dotsmith::ui
