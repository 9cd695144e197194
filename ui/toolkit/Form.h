// What the windows share: their font, their frame sizes, and centring.
#pragma once

#include <QFont>

#include "Colors.h"

class QLabel;
class QWidget;

namespace dotsmith::ui {

// The windows' sizes are given as outer sizes; a single-line border takes 4
// pixels a side and a caption bar 23, so the client area is that much smaller.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 27;

// "MS Sans Serif" where the machine has it, else the closest sans serif whose
// captions fit the windows' sizes.
QFont WindowFont(int pixelSize, bool bold = false);

void CentreOnScreen(QWidget& window);

// Moves window beside anchor (to its right, else to its left) and inside the
// available area of anchor's screen, as far as window's size allows.
void PlaceBeside(QWidget& window, const QWidget& anchor);

// Places left and right side by side, neither over the other, inside the
// available area of anchor's screen: to anchor's right, left, below or above,
// the first room that holds them whole, else the first that holds them at
// their minimum sizes, else over anchor. Each shrinks to fit its room, never
// below its minimum size.
void PlaceSideBySide(QWidget& left, QWidget& right, const QWidget& anchor);

// The colour a window's background is filled with.
void SetFormColor(QWidget& window, TColor color);

}  // namespace dotsmith::ui

namespace dotsmith::ui {

// A label is as wide as its caption, never narrower than given: the widths
// were measured in "MS Sans Serif", and a wider fallback must not clip.
void FitLabelWidth(QLabel& label);

}  // namespace dotsmith::ui
