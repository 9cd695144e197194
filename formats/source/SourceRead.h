// What the readers of fonts kept as source share: their outcome, and the
// choice of the initializer that holds the font.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/CSourceReader.h"

namespace dotsmith {

struct SourceRead {
    std::string error;     // empty when the font was read
    int baselineRow = -1;  // a GFX font's: the row its cursor stands on
    // The codes the file holds a glyph for, in increasing order, for formats
    // that list their glyphs; nothing when every code of the range has one.
    std::optional<std::vector<int>> held = std::nullopt;
    // What the image map could not take back or keep as the file was written.
    std::vector<std::string> warnings = {};
};

// A font kept as source, read as it is: every glyph at its code, beyond the
// image map's box.
struct SourceFont {
    std::string error;  // empty when the font was read
    std::string name;   // the font's own name, for messages
    UnicodeFont font;
    std::optional<StatedCell> cell;  // the cell its comment states, if any
    std::optional<FontLine> line;    // the line its comment states, if any
    // What putting the glyphs in the stated cell cannot know from the file.
    std::vector<std::string> fitWarnings = {};
    // Glyphs one after another in one cell from a stated first code (C
    // arrays, raw bytes): an image map takes the run whole, whatever codes
    // are asked for, and every code of its range is held.
    bool wholeRun = false;
    // Whether the file places its glyphs against a baseline; cells that
    // state none (tiles, arrays of bytes) stand on their bottom row, and an
    // image map read from them reports no baseline.
    bool statesBaseline = true;
};

// The glyphs of codes from lowest to highest in the image map's box (the
// stated cell when they fit it); the codes held are those of the font (none
// listed for a whole run), the baseline row the fit's (-1 for a font that
// states none). A warning says the kerning and advances finer than a dot
// are not kept.
SourceRead FitSourceFont(const SourceFont& read, int lowest, int highest, FontMap& font);
// The cell with its stated range (if it states one) as far as lowest to
// highest reach: the codes an import asks for.
std::optional<StatedCell> StatedCellWithin(std::optional<StatedCell> cell, int lowest, int highest);
// The warnings of read's glyphs put into an image map (none when fitted
// failed): what the cell cannot know from the file, and the kerning and
// advances finer than a dot that an image map does not keep.
std::vector<std::string> FitWarnings(const SourceFont& read, const FittedFont& fitted);

// The font's ascent and descent: the stated line, else the stated cell's,
// else the glyphs' own.
void SetLine(SourceFont& read);

// The initializer called name among those found that fit, or the only one
// that fits; else nullptr, and error says why ("more than one ... (a, b); --name chooses one").
const CInitializer* ChooseInitializer(const std::vector<CInitializer>& found,
                                      const std::string& name, bool (*fits)(const CInitializer&),
                                      const std::string& what, std::string& error);
// The initializer called name, or nullptr.
const CInitializer* FindInitializer(const std::vector<CInitializer>& found,
                                    const std::string& name);

// The comments that belong to a font made of these initializers: those that
// stand before (or inside) one of them, and after the one before it.
std::vector<std::string_view> CommentsOf(const CSource& source,
                                         std::initializer_list<const CInitializer*> parts);

// The dots of a glyph packed 8 to a byte, row after row with no padding,
// most significant bit first (GFX and LVGL bitmaps): count dots from the
// byte at offset, which with the bytes it needs must be in numbers.
std::vector<std::uint8_t> PackedDots(const Numbers& numbers, std::size_t offset, std::size_t count);
// The same of dots of depth bits each (IsDepth), the first in the highest
// bits: count levels.
std::vector<std::uint8_t> PackedLevels(const Numbers& numbers, std::size_t offset,
                                       std::size_t count, int depth);

// "line 1, column 25: value 2 (256) is not a byte": the first value of the
// initializer that is no byte.
std::string NotAByte(const CInitializer& initializer);

}  // namespace dotsmith
