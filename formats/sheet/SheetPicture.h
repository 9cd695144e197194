// Pictures of a font as PNG: a sheet of every character of the range, 16 a
// row, each under its code, or a line of sample text drawn in the font.
// Grey levels, one byte a pixel; no toolkit, so that render and the sheet
// export draw the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

constexpr int kSheetColumns = 16;
// The largest picture side render makes; a larger one is refused before
// anything is allocated.
constexpr int kMaxPictureSide = 16384;

constexpr std::uint8_t kPaper = 255;
constexpr std::uint8_t kInk = 0;
constexpr std::uint8_t kLabelInk = 96;

struct Point {
    int x;
    int y;
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> grey;  // row by row

    std::uint8_t At(int x, int y) const { return grey[static_cast<std::size_t>(y) * width + x]; }
};

struct PictureSize {
    long long width;
    long long height;
    bool fits() const { return width <= kMaxPictureSide && height <= kMaxPictureSide; }
};

// The sheet of the given codes (RangeCodes(font) for the whole range). A
// plain sheet has neither labels nor margins: cell after cell, each the
// character's dots, for a paint program and import to take back.
PictureSize SheetSize(const FontMap& font, int scale, const std::vector<int>& codes,
                      bool plain = false);
Picture RenderSheet(const FontMap& font, int scale, const std::vector<int>& codes,
                    bool plain = false);
// Where the top-left dot of the n-th character of the sheet (from 0) lies.
Point SheetGlyphOrigin(const FontMap& font, int scale, int n, bool plain = false);

// Codes of the text outside the font's range leave an empty cell.
PictureSize TextSize(const FontMap& font, const std::vector<int>& codes, int scale);
Picture RenderText(const FontMap& font, const std::vector<int>& codes, int scale);

// A font kept as it is: each glyph at its offsets from the cursor, the line
// from the highest row any glyph reaches to the lowest. A sheet labels each
// glyph with its character (U+0416); text advances each glyph's own advance,
// and leaves out the characters the font lacks.
PictureSize FontSheetSize(const UnicodeFont& font, int scale, const std::vector<int>& codePoints);
Picture RenderFontSheet(const UnicodeFont& font, int scale, const std::vector<int>& codePoints);
PictureSize FontTextSize(const UnicodeFont& font, const std::vector<int>& codePoints, int scale);
Picture RenderFontText(const UnicodeFont& font, const std::vector<int>& codePoints, int scale);

// The picture as PNG bytes, or nothing when libpng fails.
std::optional<std::string> EncodePng(const Picture& picture);

// The sheet as a PNG file: of the image map's codes (a plain sheet every
// code from the first to the last, stating its layout for import), else of
// every glyph of the font as it is. Empty, with why, for a picture larger
// than kMaxPictureSide a side.
std::string WriteSheet(const UnicodeFont& font, const FontMap* imageMap,
                       const std::vector<int>& codes, int scale, bool plain, std::string& error);

}  // namespace dotsmith
