// LVGL's character maps: which glyph id a code finds. Contiguous codes take a
// range (FORMAT0_TINY), scattered ones a sparse list (SPARSE_TINY), whichever
// is smaller. LVGL 8 tests a code against range_start + range_length as
// well, one past what LVGL 9 takes, so a map of no codes at that code (a
// guard, ahead of the others) gives it what LVGL 9 finds there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace dotsmith {

struct LvglCmap {
    int start = 0;   // range_start
    int length = 0;  // range_length; 0 for a guard
    int firstId = 0;
    bool sparse = false;
    std::vector<int> offsets;  // a sparse map's codes less start

    bool Guard() const { return length == 0; }
};

// What LVGL keeps of a map in a 32-bit firmware: sizeof(lv_font_fmt_txt_cmap_t)
// up to LVGL 9.1; from 9.2 its type is an enum, and it takes 24.
constexpr std::size_t kLvglCmapBytes = 20;
// cmap_num is a field of 9 bits.
constexpr int kLvglMostCmaps = 511;

// The maps of codes (increasing, at most 65534), glyph ids 1 up in their
// order, guards first: the fewest bytes within kLvglMostCmaps maps.
std::vector<LvglCmap> LvglCmapsOf(const std::vector<int>& codes);

// The bytes the maps and their lists take.
std::size_t LvglCmapBytes(const std::vector<LvglCmap>& cmaps);

// The lists and the table cmaps[] as C source.
std::string LvglCmapSource(const std::vector<LvglCmap>& cmaps);

}  // namespace dotsmith
