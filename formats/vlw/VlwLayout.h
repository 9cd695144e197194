// The layout of a TFT_eSPI smooth font (.vlw) and what its loader keeps of
// each field, shared by the writer and the reader: six big-endian 32-bit
// numbers of the font, seven of each glyph, then every glyph's rows of one
// byte a dot (0 paper to 255 full ink), then the font's two names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fontmap/UnicodeFont.h"

namespace dotsmith::vlw {

constexpr std::size_t kHeaderBytes = 24;      // glyph count, version, size, 0, ascent, descent
constexpr std::size_t kRecordBytes = 28;      // code, height, width, advance, dY, dX, padding
constexpr std::uint32_t kVersion = 11;        // the version the writer states
constexpr std::uint32_t kOldestVersion = 10;  // the first to end with the names

// The loader keeps a code in 16 bits, a box's sides and the advance in 8, dX
// in a signed 8 and dY in a signed 16; the glyph count in 16.
constexpr int kLargestCode = 0xFFFF;
constexpr int kLargestSide = 255;
constexpr int kLargestAdvance = 255;
constexpr int kLeastDx = -128;
constexpr int kMostDx = 127;
constexpr long long kMostDy = 32767;
constexpr long long kLargestCount = 0xFFFF;

// The model's glyphs fit the loader's bytes: no check of a side is needed.
static_assert(kLargestGlyphSide <= kLargestSide, "a glyph's side must fit the loader's 8 bits");
// Nor of dY (1 - top), however far a glyph lies from its origin.
static_assert(kFarthestGlyphOffset + kLargestGlyphSide < kMostDy,
              "a glyph's top must fit the loader's 16 bits");
// Nor of the count: every code up to the largest, surrogates aside, fits.
static_assert(kLargestCode + 1 - (kLastSurrogate - kFirstSurrogate + 1) <= kLargestCount,
              "the glyphs of every code must fit the loader's count");

}  // namespace dotsmith::vlw
