// What must hold of the font whatever the input: every setting in its range,
// every cell 0 or 1, and a written font reading back to the same cells.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "fontmap/FontMap.h"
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

// The 32 x 32 cells of one code lie together, top row of column 0 first.
DOTSMITH_UNTRACED inline void CheckCells(const FontMap& font, int code) {
    const std::uint8_t* cells = font.ColumnCells(code, 0);
    std::uint8_t any = 0;
    for (int i = 0; i < kMaxColumns * kMaxRows; ++i) any |= cells[i];
    Require(any <= 1, "cells hold 0 or 1");
}

inline void CheckSettings(const FontMap& font) {
    Require(font.CharWidth() >= 1 && font.CharWidth() <= 32, "width in 1..32");
    Require(font.CharHeight() >= 1 && font.CharHeight() <= 32, "height in 1..32");
    Require(font.FirstChar() >= 0 && font.FirstChar() <= 255, "first code in 0..255");
    Require(font.LastChar() >= 0 && font.LastChar() <= 255, "last code in 0..255");
    Require(font.CurChar() >= 0 && font.CurChar() <= 255, "current code in 0..255");
    Require(font.OutType() == 0 || font.OutType() == 1, "output type 0 or 1");
}

DOTSMITH_UNTRACED inline void CheckInvariants(const FontMap& font) {
    CheckSettings(font);
    for (int code = 0; code < kCodeCount; ++code) CheckCells(font, code);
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
    const auto rows = static_cast<std::size_t>(font.CharHeight());
    for (int code = font.FirstChar(); code <= font.LastChar(); ++code)
        for (int column = 0; column < font.CharWidth(); ++column)
            Require(std::memcmp(scratch.ColumnCells(code, column), font.ColumnCells(code, column),
                                rows) == 0,
                    "cells read back");
}

}  // namespace dotsmith::fuzz
