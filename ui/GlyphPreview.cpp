/*
 * Draws the canvas's frame twice, one above the other, in the colours of the document's font. It
 * keeps no copy of the dots: each paint reads them from the canvas. The canvas's signal repaints
 * the whole widget, while the document's draft signal repaints just the changed cells, at both
 * sizes.
 */
#include "GlyphPreview.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/GlyphCanvas.h"
#include "ui/GlyphPainter.h"
#include "ui/toolkit/Colors.h"

namespace dotsmith::ui {

GlyphPreview::GlyphPreview(const GlyphCanvas& canvas, const FontDocument& document, QWidget* parent)
    : QWidget(parent), canvas_(canvas), colours_(document.Font()) {
    connect(&canvas, &GlyphCanvas::PreviewChanged, this, [this] {
        const GlyphFrame& frame = canvas_.Frame();
        // The parent is asked to lay out again just when the frame's size differs from the last
        // one seen.
        if (shown_ != QSize(frame.width, frame.height)) {
            shown_ = QSize(frame.width, frame.height);
            updateGeometry();
        }
        update();
    });
    connect(&document, &FontDocument::DraftChanged, this,
            [this](int, const QRect& cells) { ShowCells(cells); });
}

void GlyphPreview::ShowCells(const QRect& cells) {
    if (cells.isNull()) return update();
    const GlyphFrame& frame = canvas_.Frame();
    update(cells.translated(kSpacing, kSpacing));
    // For a frame 16 high, cells at (2, 1) sized 4 x 1 become 12 x 3 pixels at (14, 35).
    update(QRect(cells.topLeft() * kLargeZoom, cells.size() * kLargeZoom)
               .translated(kSpacing, 2 * kSpacing + frame.height));
}

QSize GlyphPreview::sizeHint() const {
    const GlyphFrame& frame = canvas_.Frame();
    return {frame.width * kLargeZoom + 2 * kSpacing,
            frame.height * (1 + kLargeZoom) + 3 * kSpacing};
}

void GlyphPreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const GlyphFrame& frame = canvas_.ShownFrame();
    // Each rectangle of the region alone: a drag's cells at both sizes lie far apart.
    for (const QRect& area : event->region()) {
        painter.fillRect(area, ToQColor(colours_.OffColor()));
        PaintFrame(painter, frame, colours_, {kSpacing, kSpacing}, 1, GlyphLook::Dots, area);
        PaintFrame(painter, frame, colours_, {kSpacing, 2 * kSpacing + frame.height}, kLargeZoom,
                   GlyphLook::Dots, area);
    }
}

}  // namespace dotsmith::ui
