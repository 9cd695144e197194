// Fonts as C arrays of bytes, one glyph after another in a byte layout,
// with a comment per character and a line that states the font for the
// reader to take back; and reading such arrays, from any C or C++ source.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bytes/ByteLayout.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

struct CExportOptions {
    std::string header;    // the header's file name to include, or empty for none
    bool progmem = false;  // the arrays in AVR program memory
    bool widths = false;   // a table of each glyph's ink extent
};

// The C writer: every glyph of the font in one cell (CellsOf), in code point
// order. A font of one cell (an image map's) labels its codes by number and
// states its cell; any other labels each glyph with its character and states
// the cell's baseline row too. error names a cell that cannot be.
std::string ExportC(const UnicodeFont& font, const std::string& name, Layout layout, BitOrder order,
                    const CExportOptions& options, std::string& error);
// The header for ExportC's file: the size, codes and byte count as #defines,
// and the arrays declared extern.
std::string ExportCHeader(const UnicodeFont& font, const std::string& name, Layout layout,
                          const CExportOptions& options);

// The array called name, or the only array of bytes in the source, as it
// is (ReadByteFont): in the layout given, else the one the export's own
// comment states (StatedFont.h: an image map's cell and codes, or any cell
// up to 255 x 255, any character and its baseline row), else an error that
// asks for one. A given layout's codes run up to lastCode. A value that is
// no byte is an error naming its place.
SourceFont ReadCArrayFont(const CSource& source, const std::optional<ByteLayout>& layout,
                          const std::string& name, int lastCode = kLastCodePoint);

// Whether the array (called name, or the only one) states a font beyond the
// image map's box and none the image map holds: one that stays a font as it
// is rather than an image map.
bool StatesFontAsIs(const CSource& source, const std::string& name);

// Whether the source holds an array of bytes.
bool HoldsByteArray(const CSource& source);

}  // namespace dotsmith
