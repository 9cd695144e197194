// Glyphs drawn in a paint program, read from a PNG sheet: cells of the same
// size in rows, dark pixels the dots. render --plain writes such a sheet.
#pragma once

#include <optional>
#include <string>
#include <utility>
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

// What the command line gives of a sheet's layout; the rest comes from the
// layout the sheet records (render --plain writes it), else the defaults.
struct SheetChoices {
    std::optional<std::pair<int, int>> cell;
    std::optional<int> scale;
    std::optional<int> gap;
    std::optional<int> columns;
    std::optional<int> first;
    std::optional<int> threshold;
};

bool IsPng(const std::string& data);

// The PNG with its layout recorded in a tEXt chunk after the header, for
// import to read the sheet back without being told.
std::string WithSheetRecord(const std::string& png, const SheetLayout& layout);
// The layout a PNG records, if it records one.
std::optional<SheetLayout> RecordedSheet(const std::string& png);
// The side of the blocks every dark area of the picture is made of: the
// pixels a dot it looks drawn at. Nothing for a picture without dark pixels.
std::optional<int> BlockSize(const std::string& png, int threshold);

// The layout choices and the sheet's own record give, the pixels a dot found
// from the picture when neither says; an error when no cell is known.
std::optional<SheetLayout> ResolveSheet(const std::string& png, const SheetChoices& choices,
                                        std::string& error);

// The cells of the sheet from its top left, row by row, code after code from
// layout.first up to 255. With codes, only those are read; else the range
// ends at the last cell with dots. Transparent pixels are paper.
SourceRead ReadSheet(const std::string& png, const SheetLayout& layout,
                     const std::vector<int>& codes, FontMap& font);

}  // namespace dotsmith
