#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace dotsmith::ui {

QColor ToQColor(TColor color) {
    if (color == clBtnFace) return QGuiApplication::palette().color(QPalette::Button);
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

}  // namespace dotsmith::ui
