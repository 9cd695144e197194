/*
 * Gives windows their font, background, size and place on the screen. The placing functions reckon
 * with whole frames, because move() sets the frame's corner while resize() sets the client area;
 * without a screen they do nothing. PlaceBeside and PlaceSideBySide borrow the border sizes from
 * the anchor's frame, so the anchor should already have its frame when they are called.
 */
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
    // Matters only where none of the families above is installed.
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
    // QRect's right() is the last pixel inside, so an anchor frame from 0 to 99 puts the window at
    // 99 + 1 + 8 = 108.
    int left = beside.right() + 1 + kGap;
    if (left + frame.width() > area.right() + 1) left = beside.left() - kGap - frame.width();
    // The outer max wins: a window wider than the area starts at its left edge and runs over the
    // right one.
    left = std::max(area.left(), std::min(left, area.right() + 1 - frame.width()));
    const int top =
        std::max(area.top(), std::min(beside.top(), area.bottom() + 1 - frame.height()));
    window.move(left, top);
}

namespace {

// The smallest a window may be made to let another stand beside it.
QSize LeastSize(const QWidget& window) {
    // Bounded last, so the least size never exceeds the present one and the growth worked out from
    // it is never negative.
    return window.minimumSizeHint().expandedTo(window.minimumSize()).boundedTo(window.size());
}

}  // namespace

void PlaceSideBySide(QWidget& left, QWidget& right, const QWidget& anchor) {
    const QScreen* screen = anchor.screen();
    if (!screen) return;
    constexpr int kGap = 8;
    const QRect area = screen->availableGeometry();
    const QRect taken = anchor.frameGeometry();
    // Each window's frame around its client area, taken to be the anchor's.
    const QSize border = taken.size() - anchor.size();
    // Takes two client sizes and gives the frame around both: widths 200 and 300 with 8 of border
    // need 200 + 300 + 16 + 8 = 524.
    const auto pair = [&](QSize first, QSize second) {
        return QSize(first.width() + second.width() + 2 * border.width() + kGap,
                     std::max(first.height(), second.height()) + border.height());
    };
    const QSize least = pair(LeastSize(left), LeastSize(right));
    const QSize wanted = pair(left.size(), right.size());
    // In order of preference: right, left, below, above. The index is kept in side, and the
    // placing at the end tests it, so the order must not change alone.
    const QRect rooms[] = {
        QRect(QPoint(taken.right() + 1 + kGap, area.top()), area.bottomRight()),
        QRect(area.topLeft(), QPoint(taken.left() - 1 - kGap, area.bottom())),
        QRect(QPoint(area.left(), taken.bottom() + 1 + kGap), area.bottomRight()),
        QRect(area.topLeft(), QPoint(area.right(), taken.top() - 1 - kGap)),
    };
    // The first room that holds both whole, else the first that holds them shrunk.
    QRect room = area;
    // Stays -1 when no room fits even the least sizes; room is then the whole area and the pair
    // may cover the anchor.
    int side = -1;
    for (const QSize& needed : {wanted, least})
        for (int i = 0; i < 4 && side < 0; ++i) {
            if (rooms[i].width() < needed.width() || rooms[i].height() < needed.height()) continue;
            room = rooms[i];
            side = i;
        }

    // What the room has beyond the least sizes goes to the windows in
    // proportion to what each would take more, up to their own sizes.
    const int spareWidth = std::max(0, room.width() - least.width());
    // At least 1, so that two windows already at their least widths do not divide by zero.
    const int growable = std::max(1, wanted.width() - least.width());
    // Least widths 100 and 200, own widths 200 and 500 and 200 to spare: the first gets 100 + 100
    // * 200 / 400 = 150, the second 200 + 300 * 200 / 400 = 350. Rounding down keeps the pair
    // within its room.
    const auto width = [&](const QWidget& window) {
        const int own = LeastSize(window).width();
        const int more = window.width() - own;
        return own + std::min(more, int(qint64(more) * spareWidth / growable));
    };
    const auto height = [&](const QWidget& window) {
        return std::max(LeastSize(window).height(),
                        std::min(window.height(), room.height() - border.height()));
    };
    left.resize(width(left), height(left));
    right.resize(width(right), height(right));
    // Measured from the sizes the windows really took, since resize() keeps to their own minimum
    // and maximum.
    const QSize frame = pair(left.size(), right.size());
    // To the left of the anchor, or above it, the pair is set against the room's far edge, so that
    // it stands next to the anchor and not at the screen's edge.
    const int x = side == 1 ? room.right() + 1 - frame.width() : room.left();
    const int y = side == 2   ? room.top()
                  : side == 3 ? room.bottom() + 1 - frame.height()
                              : std::max(area.top(),
                                         std::min(taken.top(), area.bottom() + 1 - frame.height()));
    left.move(x, y);
    right.move(x + left.width() + border.width() + kGap, y);
}

}  // namespace dotsmith::ui

namespace dotsmith::ui {

void SetFormColor(QWidget& window, TColor color) {
    QPalette colors = window.palette();
    // A system colour is looked up here once; a later change of palette is not followed until the
    // colour is set again.
    colors.setColor(QPalette::Window, ToQColor(color));
    window.setPalette(colors);
    window.setAutoFillBackground(true);
}

}  // namespace dotsmith::ui

namespace dotsmith::ui {

void FitLabelWidth(QLabel& label) {
    const int needed = label.fontMetrics().horizontalAdvance(label.text()) + 1;
    if (needed <= label.width()) return;
    // QRect's setLeft keeps right() and changes the width: right() 99 with 60 needed gives left
    // 40, and 40 to 99 is 60 pixels.
    QRect geometry = label.geometry();
    // Right-aligned labels keep their right edge.
    if (label.alignment() & Qt::AlignRight)
        geometry.setLeft(geometry.right() + 1 - needed);
    else
        geometry.setWidth(needed);
    label.setGeometry(geometry);
}

}  // namespace dotsmith::ui
