// The glyph editor's palette of a grey font's levels: a swatch a level for 4
// or 16 of them, a ramp one clicks along for 256, the canvas's ink level
// marked. A click makes a level the ink level; hidden in a font of one bit.
#pragma once

#include <QWidget>

#include "fontmap/FontMap.h"

namespace dotsmith::ui {

class GlyphCanvas;

class LevelPalette : public QWidget {
    Q_OBJECT
public:
    // Up to this many levels each have a swatch; more make a ramp.
    static constexpr int kMostSwatches = 16;
    static constexpr int kSwatch = 20;
    static constexpr int kRampStep = 1;  // pixels a level along the ramp

    LevelPalette(GlyphCanvas& canvas, const FontMap& colours, QWidget* parent = nullptr);

    // Where level is painted and clicked, 0 to the canvas's top level.
    QRect LevelRect(int level) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int Levels() const;
    // The level a pixel lies on, or -1 off the swatches.
    int LevelAt(QPoint pixel) const;
    // Shows the palette for a grey font alone, laid out for its levels.
    void Follow();

    GlyphCanvas& canvas_;
    const FontMap& colours_;
    int shownLevels_ = 0;
};

}  // namespace dotsmith::ui
