// u8g2 and u8x8 fonts as C source, kept as the library keeps its own: one
// array initialized with a string literal, 32 bytes a line, every byte below
// 32 or above 127, every digit, quote and backslash as an octal escape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"

namespace dotsmith {

// The largest array the library compiles without U8G2_USE_LARGE_FONTS: AVR's
// compilers refuse larger ones, so its own larger fonts stand inside
// "#ifdef U8G2_USE_LARGE_FONTS".
constexpr std::size_t kLargestPlainU8g2Array = 32760;

// "const uint8_t NAME[N] SECTION("NAME") =" and the string, after comment
// (lines without the comment's markers). A last byte of 0 is the string's own.
// An array larger than kLargestPlainU8g2Array stands inside the #ifdef.
std::string U8g2CSource(const std::string& name, const char* section,
                        const std::vector<std::uint8_t>& bytes, const std::string& comment);

// The u8g2 writer: the font in u8g2's format (EncodeU8g2), codes above 255
// in its Unicode table, marks as EncodeU8g2 takes them. The comment of a
// font of one cell (an image map's) states the cell, codes and baseline so
// that the reader gets the same cell back. error names a glyph too large,
// and then the text is empty.
std::string ExportU8g2(const UnicodeFont& font, const std::string& name,
                       const std::optional<GlyphMarks>& marks, std::string& error);

// A warning for a font of these bytes whose array needs U8G2_USE_LARGE_FONTS;
// empty for one that does not.
std::string LargeFontWarning(const std::vector<std::uint8_t>& bytes);

// Whether the source holds an array initialized with a string that is a u8g2 font.
bool HoldsU8g2Font(const CSource& source);
// The u8g2 font called name, or the only one, as it is; a code given twice
// is the first glyph's, as u8g2 finds it.
SourceFont ReadU8g2SourceFont(const CSource& source, const std::string& name);

}  // namespace dotsmith
