// Fonts kept as firmware source, read back: C and C++ arrays of bytes, raw
// bytes, and Adafruit GFX fonts. The layouts, bit orders and GFX placement
// are the ones the exports write (Export.h, GfxExport.h). Each reader fills
// the font's settings and the range's cells, or says why it cannot and
// changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "imagemap/CSourceReader.h"
#include "imagemap/Export.h"

namespace dotsmith {

// How glyphs lie in a run of bytes: each glyph's cell, the byte layout and
// bit order, and the code of the first glyph; or, when codes is not empty,
// the code of each glyph in turn.
struct ByteLayout {
    int width = 0;
    int height = 0;
    Layout layout = Layout::Columns;
    BitOrder order = BitOrder::Msb;
    int first = 0;
    std::vector<int> codes;
};

struct SourceRead {
    std::string error;     // empty when the font was read
    int baselineRow = -1;  // a GFX font's: the row its cursor stands on
};

// Glyph after glyph, BytesPerGlyph each; a length that is no whole number
// of glyphs is refused, naming the count and the remainder.
SourceRead ReadByteFont(const std::vector<std::uint8_t>& bytes, const ByteLayout& layout,
                        FontMap& font);

// The array called name, or the only array of bytes in the source. Without a
// layout, the one the export's own comment states (StatedFont.h), else an
// error that asks for one. A value that is no byte is an error naming its place.
SourceRead ReadCArrayFont(const CSource& source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font);
SourceRead ReadCArrayFont(std::string_view source, const std::optional<ByteLayout>& layout,
                          const std::string& name, FontMap& font);

// The initializer called name among those found that fit, or the only one
// that fits; else nullptr, and error says why ("several ...: --name chooses one").
const CInitializer* ChooseInitializer(const std::vector<CInitializer>& found,
                                      const std::string& name, bool (*fits)(const CInitializer&),
                                      const std::string& what, std::string& error);
// The initializer called name, or nullptr.
const CInitializer* FindInitializer(const std::vector<CInitializer>& found,
                                    const std::string& name);

// Whether the source holds an Adafruit GFX font, or an array of bytes.
bool HoldsGfxFont(const CSource& source);
bool HoldsByteArray(const CSource& source);

// The GFXfont called name, or the only one. The cell is the smallest box
// holding every glyph at its offsets (from the highest row any glyph reaches
// to the lowest; from the leftmost column, a negative xOffset counting, to
// the widest of xOffset + width and xAdvance); the range is first to last. A
// font the GFX export wrote keeps the cell and baseline its comment states.
// Only the codes from lowest to highest are read (and their glyphs checked).
SourceRead ReadGfxFont(const CSource& source, const std::string& name, FontMap& font,
                       int lowest = kMinCode, int highest = kMaxCode);
SourceRead ReadGfxFont(std::string_view source, const std::string& name, FontMap& font);

}  // namespace dotsmith
