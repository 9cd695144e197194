#include "GlyphPreview.h"

#include <QPainter>

#include "ui/GlyphCanvas.h"
#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

namespace {

constexpr int kSpacing = 8;

}  // namespace

GlyphPreview::GlyphPreview(const GlyphCanvas& canvas, const FontMap& colours, QWidget* parent)
    : QWidget(parent), canvas_(canvas), colours_(colours) {
    connect(&canvas, &GlyphCanvas::PreviewChanged, this, [this] {
        updateGeometry();
        update();
    });
}

QSize GlyphPreview::sizeHint() const {
    const GlyphFrame& frame = canvas_.Frame();
    return {frame.width * kLargeZoom + 2 * kSpacing,
            frame.height * (1 + kLargeZoom) + 3 * kSpacing};
}

void GlyphPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colours_.OffColor()));
    const GlyphFrame frame = canvas_.ShownFrame();
    const QRect everything(0, 0, width(), height());
    PaintFrame(painter, frame, colours_, {kSpacing, kSpacing}, 1, GlyphLook::Dots, everything);
    PaintFrame(painter, frame, colours_, {kSpacing, 2 * kSpacing + frame.height}, kLargeZoom,
               GlyphLook::Dots, everything);
}

}  // namespace dotsmith::ui
