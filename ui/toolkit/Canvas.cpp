#include "Canvas.h"

#include <algorithm>

namespace dotsmith::ui {

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width == 0 || height == 0) return;

    // The pen fills the whole, the brush what lies within the one-pixel outline.
    painter_.fillRect(x1, y1, width, height, ToQColor(Pen.Color));
    if (width > 2 && height > 2)
        painter_.fillRect(x1 + 1, y1 + 1, width - 2, height - 2, ToQColor(Brush.Color));
}

}  // namespace dotsmith::ui
