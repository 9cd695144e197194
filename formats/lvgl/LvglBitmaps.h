// The bitmaps of an LVGL font's glyphs, plain or compressed, as the C font
// and the binary font both hold them: each glyph cropped to its ink, at the
// font's depth, in code order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "formats/lvgl/LvglRle.h"

namespace dotsmith {

struct LvglBitmaps {
    LvglBitmapFormat format = LvglBitmapFormat::Plain;
    std::vector<std::vector<std::uint8_t>> glyphs;  // a glyph's bytes, in code order
    std::size_t Bytes() const;
};

// The glyph's rows packed one after another, depth bits a dot (its level),
// the first dot in the highest bits: LVGL's plain bitmap, rows unpadded.
std::vector<std::uint8_t> LvglPackedRows(const PlacedGlyph& glyph, int depth);

// Every glyph of the font cropped to its ink, in code order.
std::vector<PlacedGlyph> LvglInkedGlyphs(const UnicodeFont& font);

// The bitmaps of the glyphs (LvglInkedGlyphs') at depth: plain, or
// compressed with the prefilter or without, whichever makes the fewer bytes
// for the whole font (LVGL applies one to every glyph, even those that
// compress to more than they hold plain). The caller checks
// LvglCompressRefused first.
LvglBitmaps LvglBitmapsOf(const std::vector<PlacedGlyph>& inked, int depth, bool compress);

}  // namespace dotsmith
