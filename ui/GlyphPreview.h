// The glyph beside the canvas at its real size (1 pixel a dot) and at 3
// pixels a dot, following a drag as it goes, not only once it is released.
#pragma once

#include <QWidget>

#include "fontmap/FontMap.h"

namespace dotsmith::ui {

class GlyphCanvas;

class GlyphPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargeZoom = 3;

    GlyphPreview(const GlyphCanvas& canvas, const FontMap& colours, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const GlyphCanvas& canvas_;
    const FontMap& colours_;
};

}  // namespace dotsmith::ui
