// LVGL's fonts of type lv_font_fmt_txt, at the font's bits a pixel, plain or
// compressed, as C source for LVGL 8 and 9 alike. Each glyph is cropped to
// its ink, its rows packed one after another, most significant bit first,
// with no padding between them (or compressed, LvglRle.h); its box is placed from the cursor, ofs_y
// up from the baseline to its bottom row, and it advances the cell's width (in 1/16 pixel). The
// character maps are LvglCmapsOf's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// The LVGL writer: the font's glyphs at their code points, each cropped to
// its dots, its advance as it is. description follows the name in the
// comment. A font that LvglLargeReason names is written for LVGL's large
// glyph descriptions, and stops a build without them with an #error; error
// names a glyph that even those cannot hold.
// compress: the bitmaps compressed (LvglBitmapsOf), for a depth LVGL
// decompresses.
std::string ExportLvgl(const UnicodeFont& font, const std::string& name,
                       const std::string& description, std::string& error, bool compress = false);
// Why the font's glyphs need the glyph descriptions LVGL builds with
// LV_FONT_FMT_TXT_LARGE (boxes of 32-bit bitmap places, 32-bit advances,
// 16-bit sizes and offsets) rather than its default ones (a 20-bit place in
// the bitmaps, a 12-bit advance in 1/16 dot, 8-bit sizes and offsets), as
// in every LVGL from 8.0 to 9.5; empty when the default ones hold them.
std::string LvglLargeReason(const UnicodeFont& font);
// Why no glyph description of LVGL's, even a large one, holds the glyph
// (cropped to its ink): an offset beyond 16 bits, an advance below 0; or empty.
std::string LvglGlyphRefusal(const PlacedGlyph& glyph);
// What a glyph description takes in a 32-bit firmware, default or large.
constexpr std::size_t kLvglGlyphBytes = 8, kLvglLargeGlyphBytes = 16;

// Where a glyph's box (cropped to its ink) lies from its origin as LVGL
// places it: ofs_x, and ofs_y up from the baseline to its bottom row; 0, 0
// for an empty box.
std::pair<int, int> LvglBoxOffsets(const PlacedGlyph& glyph);

// What the export's comment says of the font: of a font of one cell (an
// image map's), its cell and the codes asked (of which the font may leave out
// those without dots; its own codes when none are given), stated for the
// reader to take back; of any other, its glyphs and line.
std::string LvglDescription(const UnicodeFont& font, const std::vector<int>& asked);

// Whether the source holds an lv_font_t.
bool HoldsLvglFont(const CSource& source);
// The lv_font_t called name, or the only one, through its descriptor's
// tables; its codes from lowest to highest. The line height and base line
// give the cell unless a comment states one.
SourceFont ReadLvglSourceFont(const CSource& source, const std::string& name, int lowest = 0,
                              int highest = kLastCodePoint);

// The codes of the font that hold a glyph: dots, or a space character (the
// space, the no-break space...), blank as a space is; the characters as
// toUnicode gives them from the codes. What an export of an image map writes
// unless codes are asked for, rather than blank glyphs LVGL would draw for
// codes the map leaves empty.
std::vector<int> LvglDrawnCodes(const UnicodeFont& font, const CodeToUnicode& toUnicode);

// The codes among 0, 9, 10 and 13 that hold dots: LVGL looks up no glyph for
// 0, and takes the others as a tab and line breaks.
std::vector<int> LvglUndrawnCodes(const UnicodeFont& font);

}  // namespace dotsmith
