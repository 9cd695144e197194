// The Unicode font as text: what show, info and diff print of a font kept
// as it is. A glyph is drawn in the font's line (its ascent and descent) from
// its origin, or further where its box reaches, '#' a dot and '.' none, the
// baseline row marked.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// The text comes in pieces, a glyph each, to be written as it comes: a font
// of Unicode's size is hundreds of megabytes of text.
using TextSink = std::function<void(const std::string& piece)>;

// "U+0041 advance 8" (or 7.5, finer than a dot) and the glyph's rows, for each code point the font
// holds, a blank line between glyphs.
void ShowGlyphs(const UnicodeFont& font, const std::vector<int>& codePoints, const TextSink& write);

// "57086 glyphs, U+0000 to U+FFFD; line 16 (14 above the baseline, 2 below);
// glyphs up to 16 x 16 dots; advances 8 to 16", and how many kerning pairs
std::string DescribeFont(const UnicodeFont& font);

// What differs between two fonts: the line, each kerning pair, then glyph by
// glyph (side by side, "a | b");
// false, and nothing written, when they are the same.
bool DiffGlyphs(const UnicodeFont& a, const UnicodeFont& b, const TextSink& write);

}  // namespace dotsmith
