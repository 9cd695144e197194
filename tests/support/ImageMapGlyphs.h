// An image map's codes as the export converts them, once, for the one
// writer of each format: what the writers' tests of image maps hand them.
#pragma once

#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"

namespace dotsmith::testing {

// The codes at themselves, on baselineRow, named name; request (when given)
// gets the marks of the whole map, as the export's does.
inline UnicodeFont ImageMapGlyphs(const FontMap& font, const std::vector<int>& codes,
                                  int baselineRow, const std::string& name = "",
                                  ExportRequest* request = nullptr) {
    ExportRequest own;
    ExportRequest& r = request ? *request : own;
    r.name = name;
    r.gfx.baselineRow = baselineRow;
    return ImageMapToWrite(font, codes, r, Latin1ToUnicode);
}

// The same on the row the export chooses when none is given.
inline UnicodeFont ImageMapGlyphs(const FontMap& font, const std::vector<int>& codes) {
    std::string why;
    return ImageMapGlyphs(font, codes, DefaultBaselineRow(font, why));
}

}  // namespace dotsmith::testing
