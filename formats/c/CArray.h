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

// The array called name, or the only array of bytes in the source. Without a
// layout, the one the export's own comment states (StatedFont.h), else an
// error that asks for one. A value that is no byte is an error naming its place.
SourceRead ReadCArrayFont(const CSource& source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font);
SourceRead ReadCArrayFont(std::string_view source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font);

// The array as it is, when its comment states its cell, codes and layout
// (any cell up to 255 x 255, any character, the baseline row if stated);
// nothing when it states none, for the reader above to ask for them.
std::optional<SourceFont> ReadCArrayAsIs(const CSource& source, const std::string& name);

// Whether the array (called name, or the only one) states a font beyond the
// image map's box and none the image map holds: one that ReadCArrayAsIs
// reads and ReadCArrayFont, told no layout, refuses.
bool StatesFontAsIs(const CSource& source, const std::string& name);

// Whether the source holds an array of bytes.
bool HoldsByteArray(const CSource& source);

}  // namespace dotsmith
