// Colours as the font and the windows name them: 0x00BBGGRR values, or a
// system colour. The one place where they become Qt colours.
#pragma once

#include <QColor>
#include <cstdint>

namespace dotsmith::ui {

using TColor = std::uint32_t;

// The face of buttons and dialogs, taken from the running style's palette.
constexpr TColor clBtnFace = 0xFF00000F;

QColor ToQColor(TColor color);

// A dot's level (0 to top) as a display shows it: paper blended towards ink
// by level / top, each channel rounded; paper and ink are 0x00BBGGRR values.
TColor LevelColor(TColor paper, TColor ink, int level, int top);

}  // namespace dotsmith::ui
