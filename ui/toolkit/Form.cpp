#include "Form.h"

#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace dotsmith::ui {

QFont WindowFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
    const QScreen* screen = anchor.screen();
    if (!screen) return;
    constexpr int kGap = 8;
    const QRect area = screen->availableGeometry();
    const QRect beside = anchor.frameGeometry();
    // The frame the window will have: its size with the anchor's frame around it.
    const QSize frame = window.size() + (beside.size() - anchor.size());
    int left = beside.right() + 1 + kGap;
    if (left + frame.width() > area.right() + 1) left = beside.left() - kGap - frame.width();
    left = std::max(area.left(), std::min(left, area.right() + 1 - frame.width()));
    const int top =
        std::max(area.top(), std::min(beside.top(), area.bottom() + 1 - frame.height()));
    window.move(left, top);
}

}  // namespace dotsmith::ui

namespace dotsmith::ui {

void SetFormColor(QWidget& window, TColor color) {
    QPalette colors = window.palette();
    colors.setColor(QPalette::Window, ToQColor(color));
    window.setPalette(colors);
    window.setAutoFillBackground(true);
}

}  // namespace dotsmith::ui

namespace dotsmith::ui {

void FitLabelWidth(QLabel& label) {
    const int needed = label.fontMetrics().horizontalAdvance(label.text()) + 1;
    if (needed <= label.width()) return;
    QRect geometry = label.geometry();
    // Right-aligned labels keep their right edge.
    if (label.alignment() & Qt::AlignRight)
        geometry.setLeft(geometry.right() + 1 - needed);
    else
        geometry.setWidth(needed);
    label.setGeometry(geometry);
}

}  // namespace dotsmith::ui
