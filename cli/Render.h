// Pictures of a font: a sheet of every character of the range, 16 a row,
// each under its code, or a line of sample text drawn in the font.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include "fontmap/FontMap.h"

namespace dotsmith::cli {

constexpr int kSheetColumns = 16;

QImage RenderSheet(const FontMap& font, int scale);
// Where the top-left dot of the n-th character of the range (from 0) lies on the sheet.
QPoint SheetGlyphOrigin(const FontMap& font, int scale, int n);

// Codes of the text (Latin-1) outside the font's range leave an empty cell.
QImage RenderText(const FontMap& font, const QString& text, int scale);

}  // namespace dotsmith::cli
