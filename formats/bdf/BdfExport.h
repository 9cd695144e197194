// Fonts as BDF 2.1, the bitmap font format of X11, which FreeType reads
// back (and u8g2's converter and many other tools take).
#pragma once

#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// An image map records no baseline: baselineRow names the row that stands on
// it (the bottom row unless given), and the rows below it descend. name is the
// family; the pixel size is the character height, at 72 dots an inch. Each
// code is written at the character toUnicode gives it, in ISO 10646.
std::string ExportBdf(const FontMap& font, const std::string& name, int baselineRow,
                      const std::vector<int>& codes,
                      const CodeToUnicode& toUnicode = Latin1ToUnicode);

}  // namespace dotsmith
