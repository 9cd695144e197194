// The enlarged grid of the current character: 10 pixels a cell, painted from
// the font it is given (it keeps no copy). A press of any button says which
// cell lies under it; moving or releasing says nothing.
#pragma once

#include <QWidget>

#include "fontmap/FontMap.h"
#include "fontmap/GlyphFrame.h"

namespace dotsmith::ui {

class GlyphGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellSize = 10;

    GlyphGrid(const FontMap& font, QWidget* parent);

    // The cell under a pixel: x / 10 and y / 10.
    static QPoint CellAt(QPoint pixel) { return {pixel.x() / kCellSize, pixel.y() / kCellSize}; }
    static QRect CellRect(int column, int row) {
        return {column * kCellSize, row * kCellSize, kCellSize, kCellSize};
    }

    // Shows the frame's cells instead of the font's current character (a
    // font as it is); nothing goes back to the character.
    void ShowFrame(const GlyphFrame* frame) { frame_ = frame; }

    // Paints one cell now, without the rest of the grid.
    void RepaintCell(int column, int row) { repaint(CellRect(column, row)); }

signals:
    void CellPressed(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const FontMap& font_;
    const GlyphFrame* frame_ = nullptr;
};

}  // namespace dotsmith::ui
