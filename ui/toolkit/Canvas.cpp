#include "Canvas.h"

#include <algorithm>

namespace dotsmith::ui {

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width == 0 || height == 0) return;

    painter_.fillRect(x1, y1, width, height, ToQColor(Brush.Color));
    // The outline lies inside the rectangle, Pen.Width pixels thick.
    const QColor pen = ToQColor(Pen.Color);
    const int thickness = std::clamp(Pen.Width, 1, std::min(width, height));
    painter_.fillRect(x1, y1, width, thickness, pen);
    painter_.fillRect(x1, y2 - thickness, width, thickness, pen);
    painter_.fillRect(x1, y1, thickness, height, pen);
    painter_.fillRect(x2 - thickness, y1, thickness, height, pen);
}

}  // namespace dotsmith::ui
