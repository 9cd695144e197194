/*
 * Turns colour numbers, red in the lowest byte, into Qt colours and blends two of them channel by
 * channel.
 */
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace dotsmith::ui {

QColor ToQColor(TColor color) {
    if (color == clBtnFace) return QGuiApplication::palette().color(QPalette::Button);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

TColor LevelColor(TColor paper, TColor ink, int level, int top) {
    if (level <= 0) return paper;
    // With the test above, this also keeps a top of 0 from reaching the division.
    if (level >= top) return ink;
    TColor blended = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int from = static_cast<int>((paper >> shift) & 0xFF);
        const int to = static_cast<int>((ink >> shift) & 0xFF);
        // Adding top / 2 rounds to the nearest: 0 to 255 at level 2 of 4 gives (510 + 2) / 4 =
        // 128.
        const int channel = (from * (top - level) + to * level + top / 2) / top;
        blended |= static_cast<TColor>(channel) << shift;
    }
    return blended;
}

}  // namespace dotsmith::ui
