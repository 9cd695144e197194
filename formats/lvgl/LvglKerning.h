// LVGL's kerning of a font of type lv_font_fmt_txt, read into the font's
// Kerning and written back: pairs of glyph ids (kern_pair) or classes of
// glyphs (kern_classes), 8-bit values scaled by kern_scale. LVGL adds
// (value * kern_scale) >> 4 sixteenths of a dot to the left glyph's adv_w
// before it rounds the advance to whole dots; that is the value kept.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "fontmap/Kerning.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/CSourceReader.h"

namespace dotsmith {

// The kerning the font's descriptor dsc states (kern_dsc, kern_scale,
// kern_classes), between the codes of ids (each code's glyph id); the font
// holds glyphs glyph descriptions, id 0 counting. A table that lies (an id
// past glyph_dsc, counts beyond its arrays, pairs out of LVGL's search order)
// is refused: the answer says what is wrong, and kerning is then unfinished.
std::string ReadLvglKerning(const std::vector<CInitializer>& found, const CInitializer& dsc,
                            const std::map<int, long long>& ids, long long glyphs,
                            Kerning& kerning);

// The kerning as LVGL holds it, in the C font and the binary font alike:
// pairs of glyph ids, or a class each side for every glyph id (0 for none)
// and a value between each left and right class; each value an int8_t that
// LVGL scales by scale. No pairs: scale 0.
struct LvglKerningChoice {
    int scale = 0;
    bool exact = true;  // whether each pair's value is stated exactly
    bool classes = false;
    std::size_t bytes = 0;         // what the tables take in the firmware
    bool wideIds = false;          // glyph ids of 16 bits, for more than 255 glyphs
    std::vector<int> pairIds;      // left, right, left, right... in LVGL's search order
    std::vector<int> pairValues;   // one a pair
    std::vector<int> leftClasses;  // one a glyph id, 0 to glyphs
    std::vector<int> rightClasses;
    int lefts = 0, rights = 0;
    std::vector<int> classValues;  // lefts x rights, a left class a row
};

// The kerning between the glyphs of ids (each code point's glyph id, 1 to
// glyphs), as pairs or as classes, whichever takes fewer bytes (classes when
// they are as few), with the kern_scale that gives each pair's value
// exactly; where none does, with the smallest whose steps reach every pair,
// each pair the nearest step. error says why no kern_scale reaches them.
LvglKerningChoice ChooseLvglKerning(const Kerning& kerning, const std::map<int, int>& ids,
                                    int glyphs, std::string& error);

// What LVGL adds to the left glyph's advance for a value at kern_scale
// scale, in 1/16 dot: (value * scale) >> 4.
int LvglKernParts(long long value, long long scale);

// The kerning's C tables and the descriptor's fields that name them.
struct LvglKerningTables {
    std::string text;  // before the font's descriptor; empty without kerning
    std::string dsc = "NULL";
    int scale = 0;
    bool exact = true;  // whether each pair's value is written exactly
    bool classes = false;
    std::size_t bytes = 0;  // what the tables take in the firmware
};

// ChooseLvglKerning's tables as C source.
LvglKerningTables WriteLvglKerning(const Kerning& kerning, const std::map<int, int>& ids,
                                   int glyphs, std::string& error);

// The bytes the font's kerning takes in the firmware, its glyphs numbered
// from 1 in the order of their codes as the export numbers them; 0 when
// it has none or cannot be written.
std::size_t LvglKerningBytes(const UnicodeFont& font);

}  // namespace dotsmith
