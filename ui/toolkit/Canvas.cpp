#include "Canvas.h"

#include <algorithm>

namespace dotsmith::ui {

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    const int width = x2 - x1;
    const int height = y2 - y1;
    if (width == 0 || height == 0) return;

    // The outline lies inside the rectangle, Pen.Width pixels thick: the pen
    // fills the whole, the brush what lies within the outline.
    const int thickness = std::clamp(Pen.Width, 1, std::min(width, height));
    painter_.fillRect(x1, y1, width, height, ToQColor(Pen.Color));
    if (width > 2 * thickness && height > 2 * thickness)
        painter_.fillRect(x1 + thickness, y1 + thickness, width - 2 * thickness,
                          height - 2 * thickness, ToQColor(Brush.Color));
}

}  // namespace dotsmith::ui
