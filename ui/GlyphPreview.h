// The glyph beside the canvas at its real size (1 pixel a dot) and at 3
// pixels a dot, following a drag as it goes, not only once it is released.
#pragma once

#include <QWidget>

#include "fontmap/FontMap.h"
#include "ui/FontDocument.h"

namespace dotsmith::ui {

class GlyphCanvas;

class GlyphPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeZoom = 3;
    // Pixels around and between the two sizes.
    static constexpr int kSpacing = 8;

    GlyphPreview(const GlyphCanvas& canvas, const FontDocument& document,
                 QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Paints the frame's cells that changed, at both sizes.
    void ShowCells(const QRect& cells);

    const GlyphCanvas& canvas_;
    const FontMap& colours_;
    QSize shown_;  // the frame's size last laid out
};

}  // namespace dotsmith::ui
