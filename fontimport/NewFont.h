// A new font as it is, made from the choices of the editor's New Font: one
// cell for every glyph, the line it stands on, the characters, and glyphs
// left empty or drawn from any font file the import reads.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "fontmap/UnicodeFont.h"
#include "imagemap/CodeList.h"

namespace dotsmith {

struct NewFontChoices {
    int width = 8;  // the cell, 1 to kLargestGlyphSide a side
    int height = 16;
    int ascent = 13;  // rows above the baseline, its own row counting; at least 1
    int descent = 3;  // rows below it; ascent + descent is the height
    CodeSpans characters;
    // The bytes of the font file the glyphs are drawn from; empty: every glyph is empty.
    std::string drawnFrom;
    int pixelSize = 16;  // for an outline font; a bitmap font has its own
};

struct NewFont {
    std::string error;  // empty when the font was made
    UnicodeFont font;
    CodeSpans missing;  // characters the font file has no glyph for: left empty
    CodeSpans clipped;  // characters whose dots reach beyond the cell
    std::vector<std::string> warnings;
};

// Why the cell and line cannot be, or an empty string when they can.
std::string NewCellError(const NewFontChoices& choices);

// Every character a glyph the size of the cell, its top row on the top of
// the line, advancing the cell's width; drawn from the font file, each glyph
// keeps its place against the baseline, and what lies beyond the cell is
// clipped. An error (bad cell, no characters, more dots than a font holds, a
// file unread or without dots for the characters) leaves the font empty.
NewFont MakeNewFont(const NewFontChoices& choices);

// The characters a code page has codes for (up to 256); nothing when iconv
// does not know it.
std::optional<CodeSpans> CodePageCharacters(const std::string& encoding);

// Characters as a person lists them, parted by commas: a character itself
// ("A", "0"), a code of two digits or more, 0x or U+ ("65", "0x41",
// "U+0041"), or a span of either ("0-9", "A-Z", "U+0410-U+044F"). Surrogate
// codes are left out of a span and refused alone. Nothing, with why, for a
// part that is none of these.
std::optional<CodeSpans> ParseCharacterList(const std::string& text, std::string& error);

// What the making did, a sentence a line, as a dialog shows it.
std::vector<std::string> NewFontSummary(const NewFont& made, const NewFontChoices& choices);

}  // namespace dotsmith
