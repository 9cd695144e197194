// Builds a font from any font file FreeType reads: BDF and PCF bitmap fonts,
// TrueType and OpenType outlines rendered monochrome at a pixel size.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith::cli {

struct ImportOptions {
    int first = 32;
    int last = 126;
    std::optional<int> cellWidth;  // both or neither
    std::optional<int> cellHeight;
    std::optional<int> pixelSize;  // outline fonts: 16 when not given; bitmap fonts: the strike
};

struct ImportReport {
    std::string error;  // empty on success
    int width = 0;
    int height = 0;
    bool cellLimited = false;  // the font's box was larger than 32 x 32
    std::vector<int> clipped;  // codes with dots outside the cell
    std::vector<int> missing;  // codes the font has no glyph for
};

// Fills font (its settings and the range's cells) from the file.
ImportReport ImportFont(const std::string& path, const ImportOptions& options, FontMap& font);

}  // namespace dotsmith::cli
