// The writer of TFT_eSPI smooth fonts (.vlw), drawn by the library's
// loadFont and drawGlyph from a file system or a flash array.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "fontmap/UnicodeFont.h"

namespace dotsmith {

// The font as a .vlw: every glyph cropped to its dots, each dot a byte of
// its level scaled to 0..255 (a font of fewer bits a dot keeps its paper and
// full ink), then the font's name. error names the first glyph the loader
// would narrow away (a code above U+FFFF, an advance beyond 0 to 255, dots
// starting more than 128 dots left of the cursor, or so far right that
// blank columns up to 127 would make the box wider than 255) or a line it
// cannot hold; the bytes are then empty.
std::string WriteVlw(const UnicodeFont& font, std::string& error);

// The bytes WriteVlw writes of the font's header and glyphs (its names at
// the end aside), or nothing when it refuses it.
std::optional<std::size_t> VlwSize(const UnicodeFont& font);

// How far the library moves on after a code: it never looks up a space's
// glyph, and moves (ascent + descent) * 2 / 7 instead; 10 breaks the line.
// 0 for a code the font does not hold.
int VlwAdvance(const UnicodeFont& font, int code);

// What the library does not draw as the font's glyphs say (a space of
// another advance, a glyph at 10); empty when it draws them all.
std::string VlwUndrawn(const UnicodeFont& font);

}  // namespace dotsmith
