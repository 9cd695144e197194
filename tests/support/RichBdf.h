// A BDF font as another program may write it, with everything the format
// lets a font's maker say: comments, a licence, properties of its own,
// glyph names, vertical metrics, a second DWIDTH number, glyphs without a
// code, lower-case rows, and glyphs out of code order.
#pragma once

#include <string>

namespace dotsmith::testing {

inline const std::string kRichBdf =
    "STARTFONT 2.1\n"
    "COMMENT Drawn by hand; every line below is the maker's own.\n"
    "CONTENTVERSION 3\n"
    "FONT -Test-Rich-Medium-R-Normal--10-80-75-75-C-80-ISO10646-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 8 10 0 -2\n"
    "METRICSSET 1\n"
    "\n"
    "STARTPROPERTIES 9\n"
    "COPYRIGHT \"Copyright 2026 the font's maker\"\n"
    "NOTICE \"Licensed under the SIL Open Font License, version 1.1\"\n"
    "FOUNDRY \"Test\"\n"
    "DEFAULT_CHAR 65\n"
    "FONT_ASCENT 8\n"
    "FONT_DESCENT 2\n"
    "_MAKER_NOTE \"a property of its own\"\n"
    "POINT_SIZE 80\n"
    "CAP_HEIGHT 7\n"
    "ENDPROPERTIES\n"
    "CHARS 5\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "SWIDTH 720 0\n"
    "DWIDTH 8 0\n"
    "SWIDTH1 0 1000\n"
    "DWIDTH1 0 10\n"
    "VVECTOR 4 8\n"
    "BBX 6 7 1 0\n"
    "BITMAP\n"
    "30\n48\n84\nFC\n84\n84\n84\n"
    "ENDCHAR\n"
    "COMMENT the alternate B, named as its maker named it\n"
    "STARTCHAR uni0042.alt\n"
    "ENCODING 66\n"
    "SWIDTH 720 0\n"
    "DWIDTH 8 200\n"
    "BBX 5 7 1 0\n"
    "BITMAP\n"
    "f0\n88\nf0\n88\n88\n88\nf0\n"
    "ENDCHAR\n"
    "STARTCHAR ornament\n"
    "ENCODING -1\n"
    "SWIDTH 720 0\n"
    "DWIDTH 8 0\n"
    "BBX 8 2 0 3\n"
    "BITMAP\n"
    "FF\n81\n"
    "ENDCHAR\n"
    "STARTCHAR private\n"
    "ENCODING -1 200\n"
    "SWIDTH 720 0\n"
    "DWIDTH 8 0\n"
    "BBX 2 2 3 0\n"
    "BITMAP\n"
    "C0\nC0\n"
    "ENDCHAR\n"
    "STARTCHAR space\n"
    "ENCODING 32\n"
    "SWIDTH 720 0\n"
    "DWIDTH 8 0\n"
    "BBX 0 0 0 0\n"
    "BITMAP\n"
    "ENDCHAR\n"
    "ENDFONT\n";

// text with its line ends LF changed to ending.
inline std::string WithLineEnds(const std::string& text, const std::string& ending) {
    std::string changed;
    for (const char c : text) changed += c == '\n' ? ending : std::string(1, c);
    return changed;
}

}  // namespace dotsmith::testing
