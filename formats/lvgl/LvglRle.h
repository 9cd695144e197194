// LVGL's compression of a glyph's bitmap (lv_font_fmt_txt's bitmap_format 1
// and 2), as LVGL 8.0 to 9.5 decompress it: the glyph's levels one after
// another, row after row, optionally each row but the first XORed with the
// one above (the prefilter), then run-length coded in one bit stream, most
// significant bit first:
// - a value is bpp bits; a value equal to the one before it starts a run;
// - in a run, a 1 bit repeats the value and a 0 bit ends the run, the next
//   value following;
// - the 11th 1 bit in a run is followed by a 6-bit count C (1 to 63): the
//   value comes C - 1 more times, then the next value follows without a bit
//   (a count of 0 has the next value come in the 11th's place).
// The stream of each glyph is padded to a byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dotsmith {

enum class LvglBitmapFormat { Plain = 0, Compressed = 1, CompressedNoPrefilter = 2 };

// Why LVGL cannot draw a compressed font of bpp bits a pixel; empty when it
// can. LVGL 9 decompresses 2, 3 and 4 bits alone, and draws nothing of others.
std::string LvglCompressRefused(int bpp);

// The glyph's levels (width a row, each below 1 << bpp, bpp one of 1, 2, 4
// and 8), compressed, the prefilter applied or not: the fewest bytes LVGL
// decompresses back to them.
std::vector<std::uint8_t> LvglRleCompressed(const std::vector<std::uint8_t>& levels, int width,
                                            int bpp, bool prefilter);

// The levels of a glyph of width x height decompressed from bytes[offset]
// on; nothing when the stream runs past the end of bytes.
std::optional<std::vector<std::uint8_t>> LvglRleExpanded(const std::vector<std::uint8_t>& bytes,
                                                         std::size_t offset, int width, int height,
                                                         int bpp, bool prefilter);

}  // namespace dotsmith
