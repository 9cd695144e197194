// LVGL's binary font, the file that LVGL 9's lv_binfont_create and LVGL 8's
// lv_font_load read from a file system into an lv_font_fmt_txt font: the
// tables head, cmap, loca, glyf and (with kerning) kern, one after another,
// each its size and its name first; numbers little-endian, each glyph a bit
// stream of its advance, box and bitmap. The character maps and the kerning
// are the C font's (LvglCmapsOf, ChooseLvglKerning).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// How the glyphs' bitmaps are kept: the head's compression id, and the bytes
// of a glyph cropped to its ink at bpp bits a dot (its levels, 0 to
// TopLevel(bpp)), a bit stream from the highest bit, padded to a byte.
struct LvglBitmapCoding {
    int compressionId;
    std::vector<std::uint8_t> (*encode)(const PlacedGlyph& glyph, int bpp);
};

// The plain rows, compression id 0 (LvglPackedRows).
LvglBitmapCoding LvglPlainCoding();
// The font's glyphs compressed as the C font's are (LvglBitmapsOf's choice
// for the whole font): id 1, each row XORed with the one above, or id 2,
// the rows as they are. The caller checks LvglCompressRefused first.
LvglBitmapCoding LvglCompressedCoding(const UnicodeFont& font);

// The file of the font's glyphs at its depth, each cropped to its ink, its
// advance in 1/16 dot where one is finer than a dot; error (and no bytes)
// when LVGL cannot hold the font.
std::string WriteLvglBinary(const UnicodeFont& font, const LvglBitmapCoding& coding,
                            std::string& error);
// The bytes of that file, found without making it; nothing when LVGL cannot
// hold the font.
std::optional<std::size_t> LvglBinaryBytes(const UnicodeFont& font, const LvglBitmapCoding& coding);

// Whether the bytes begin as a binary font does: a head table's size (below
// 16 MB, so text is never taken for one) and name.
bool IsLvglBinaryFont(std::string_view data);

// The font the file holds, level for level, with its kerning; an error that
// names the table and the field that lie, and the font empty, when the file
// is no font LVGL would load as it was written.
SourceFont ReadLvglBinaryFont(std::string_view data);

}  // namespace dotsmith
