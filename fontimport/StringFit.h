// Whether a firmware's strings can be drawn in a font: every character has a
// glyph with dots, and no line is wider than the display.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"

namespace dotsmith {

struct StringProblem {
    int line = 0;    // from 1
    int column = 0;  // in characters, from 1
    std::string message;
};

struct StringsReport {
    std::vector<StringProblem> problems;  // in the order of the text
    int lines = 0;
    int widest = 0;  // in pixels
};

// One string a line of UTF-8 text (a CR before LF passed over), each
// character turned into a code by the encoding of iconv's name (empty: code
// N is Unicode N). A line is as wide as its glyphs' advances, which advance
// gives; with width, a wider line is a problem.
StringsReport CheckStrings(const FontMap& font, const std::string& text,
                           const std::string& encoding, const std::function<int(int)>& advance,
                           std::optional<int> width);
// The same in a font kept as it is: each character its own glyph and
// advance, or, with format, the advance the format draws. A format whose
// library kerns (Kerns) moves on by each glyph's advance in parts of a dot
// and the kerning before the next character, rounded to whole dots glyph by
// glyph, as LVGL does.
StringsReport CheckStrings(const UnicodeFont& font, const std::string& text,
                           std::optional<int> width, const ExportFormat* format = nullptr);

}  // namespace dotsmith
