// The font as the glyph-table structures of the Adafruit GFX library
// (GFXglyph and GFXfont, as its gfxfont.h declares them): every glyph cropped
// to its ink and bit-packed row by row, and a table of where each lies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"

namespace dotsmith {

struct GfxOptions {
    int baselineRow = 0;         // the row that stands on the baseline, the cursor's row
    std::optional<int> advance;  // a fixed advance; else each glyph's ink width and one column
};

// codes: the characters to export; the table runs from the first to the last,
// and a code between them that is not listed gets an empty glyph.
std::string ExportGfx(const FontMap& font, const std::string& name, const std::vector<int>& codes,
                      const GfxOptions& options);

}  // namespace dotsmith
