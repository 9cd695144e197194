// A drawing surface with a pen colour and a brush colour. Rectangle(X1, Y1,
// X2, Y2) fills with the brush and outlines with the pen, one pixel wide; the
// right and bottom edges are exclusive, so the outline runs from X1 to X2-1
// and Y1 to Y2-1.
#pragma once

#include <QPainter>

#include "Colors.h"

namespace dotsmith::ui {

struct TPen {
    TColor Color = 0;
};

struct TBrush {
    TColor Color = 0x00FFFFFF;
};

class TCanvas {
public:
    explicit TCanvas(QPainter& painter) : painter_(painter) {}

    TPen Pen;
    TBrush Brush;

    void Rectangle(int x1, int y1, int x2, int y2);

private:
    QPainter& painter_;
};

}  // namespace dotsmith::ui
