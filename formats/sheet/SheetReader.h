// Glyphs drawn in a paint program, read from a PNG sheet: cells of the same
// size in rows, dark pixels the dots. render --plain writes such a sheet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// The largest sheet read, a side and in all: far more than 256 cells of
// 32 x 32 dots at 16 pixels a dot would need, and a bound on memory.
constexpr long long kLargestSheetSide = 16384;
constexpr long long kLargestSheetPixels = 32LL << 20;

struct SheetLayout {
    int cellWidth = 8;  // dots
    int cellHeight = 8;
    int scale = 1;               // pixels a dot, read at its centre
    int gap = 0;                 // pixels between cells, across and down
    std::optional<int> columns;  // cells a row; else as many as the width holds
    int first = 32;              // the code of the first cell
    int threshold = 128;         // a pixel darker than this is a dot (0 to 255)
};

bool IsPng(const std::string& data);

// The cells of the sheet from its top left, row by row, code after code from
// layout.first up to 255. With codes, only those are read; else the range
// ends at the last cell with dots. Transparent pixels are paper.
SourceRead ReadSheet(const std::string& png, const SheetLayout& layout,
                     const std::vector<int>& codes, FontMap& font);

}  // namespace dotsmith
