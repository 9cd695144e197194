// What must hold of the font whatever the input: every setting in its range,
// every cell 0 or 1, and a written font reading back to the same cells.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "imagemap/ImageMap.h"

namespace dotsmith::fuzz {

// The checks walk every cell; tracing their comparisons would only slow the
// search down without telling it anything about the code under test.
#define DOTSMITH_UNTRACED __attribute__((no_sanitize("coverage")))

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

DOTSMITH_UNTRACED inline void CheckCells(const FontMap& font, int code) {
    for (int column = 0; column < kMaxColumns; ++column)
        for (int row = 0; row < kMaxRows; ++row)
            Require(font.Cell(code, column, row) <= 1, "cells hold 0 or 1");
}

inline void CheckSettings(const FontMap& font) {
    Require(InSizeRange(font.CharWidth()) && InSizeRange(font.CharHeight()), "size in its limits");
    Require(InCodeRange(font.FirstChar()) && InCodeRange(font.LastChar()) &&
                InCodeRange(font.CurChar()),
            "codes in their limits");
    Require(font.OutType() == 0 || font.OutType() == 1, "output type 0 or 1");
}

DOTSMITH_UNTRACED inline void CheckInvariants(const FontMap& font) {
    CheckSettings(font);
    for (int code = 0; code < kCodeCount; ++code) CheckCells(font, code);
}

// After a reader ran on the font: a refusal (error) left it as it was
// before, bit for bit; a font read is sound.
DOTSMITH_UNTRACED inline void CheckReadOrUnchanged(const std::string& error, const FontMap& font,
                                                   const FontMap& before) {
    if (!error.empty()) {
        Require(std::memcmp(&font, &before, sizeof font) == 0, "a refused font changes nothing");
        return;
    }
    CheckInvariants(font);
}

// Writes the font, reads the text into a copy, and compares what the file
// holds: the settings and the corner in use of every code of the range.
DOTSMITH_UNTRACED inline void CheckRoundTrip(const FontMap& font, FontMap& scratch) {
    std::ostringstream out;
    WriteImageMap(out, font);
    scratch = font;
    std::istringstream in(out.str());
    Require(ReadImageMap(in, scratch).ok(), "a written font is accepted");
    Require(scratch.CharWidth() == font.CharWidth() && scratch.CharHeight() == font.CharHeight() &&
                scratch.FirstChar() == font.FirstChar() && scratch.LastChar() == font.LastChar(),
            "settings read back");
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code)
        for (int column = 0; column < font.CharWidth(); ++column)
            for (int row = 0; row < font.CharHeight(); ++row)
                Require(scratch.Cell(code, column, row) == font.Cell(code, column, row),
                        "cells read back");
}

// A font written and read back holds the same glyphs, each at its place with
// its advance.
DOTSMITH_UNTRACED inline void CheckSameGlyphs(const UnicodeFont& written, const UnicodeFont& read) {
    Require(read.Size() == written.Size(), "a font written reads back whole");
    for (const auto& [codePoint, glyph] : written.Glyphs()) {
        const PlacedGlyph* back = read.Glyph(codePoint);
        Require(back && *back == glyph, "each glyph reads back the same");
    }
}

}  // namespace dotsmith::fuzz
