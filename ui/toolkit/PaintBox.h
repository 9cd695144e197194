// A plain drawing area that keeps no picture of its own: every paint, whole
// or of one exposed rectangle, goes through OnPaint, which draws at least
// what meets the rectangle it is given. Repaint() paints the whole box at
// once; RepaintRect() only part of it.
#pragma once

#include <QWidget>
#include <functional>

#include "Canvas.h"

namespace dotsmith::ui {

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    std::function<void(TCanvas& canvas, const QRect& exposed)> OnPaint;
    // Any button; x and y in whole pixels from the box's top-left corner.
    std::function<void(int x, int y)> OnMouseDown;

    void Repaint() { repaint(); }
    void RepaintRect(const QRect& rect) { repaint(rect.intersected(this->rect())); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace dotsmith::ui
