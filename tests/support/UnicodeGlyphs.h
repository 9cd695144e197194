// Test helpers for fonts beyond the image map's box: glyphs of any size with
// a pattern of dots that tells them apart, fonts that stand in for the
// libraries' own (their sizes, codes and advances), and the comparison of
// two glyphs by where their dots lie from the origin.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fontmap/UnicodeFont.h"

namespace dotsmith::testing {

// A box of dots at its place, each glyph's pattern its own; a frame around
// its edge, so that a glyph cropped to its ink keeps the box.
inline PlacedGlyph PatternedGlyph(int code, int width, int height, int x, int top, int advance) {
    PlacedGlyph g;
    g.code = code;
    g.width = width;
    g.height = height;
    g.x = x;
    g.top = top;
    g.advance = advance;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const bool edge = row == 0 || column == 0 || row == height - 1 || column == width - 1;
            g.dots.push_back(edge || (row * 7 + column * 3 + code) % 5 == 0);
        }
    return g;
}

// Where the glyph's dots lie from the origin, and its advance: what any
// format must give back, however it crops the box.
inline std::pair<std::set<std::pair<int, int>>, int> Drawing(const PlacedGlyph& g) {
    std::set<std::pair<int, int>> dots;
    for (int row = 0; row < g.height; ++row)
        for (int column = 0; column < g.width; ++column)
            if (g.Dot(column, row)) dots.emplace(g.x + column, g.top + row);
    return {dots, g.advance};
}

// A glyph drawn as rows of '#' and '.', its top row at top from the cursor's
// row, its left column at the origin.
inline PlacedGlyph DrawnGlyph(int code, const std::vector<std::string>& rows, int top,
                              int advance) {
    PlacedGlyph g;
    g.code = code;
    g.width = static_cast<int>(rows[0].size());
    g.height = static_cast<int>(rows.size());
    g.top = top;
    g.advance = advance;
    for (const std::string& row : rows)
        for (const char c : row) g.dots.push_back(c == '#');
    return g;
}

// A font of these glyphs, its line from the highest glyph to the lowest.
inline UnicodeFont FontOf(const std::vector<PlacedGlyph>& glyphs) {
    UnicodeFont font;
    for (const PlacedGlyph& g : glyphs) font.SetGlyph(g);
    SetLineFromGlyphs(font);
    return font;
}

// A font of one glyph of 3 x 2 dots standing on the baseline, at depth, its
// levels given row by row: the smallest grey font that shows each level.
inline UnicodeFont OneGreyGlyph(int depth, std::vector<std::uint8_t> levels, int code = 'A') {
    UnicodeFont font;
    font.depth = depth;
    font.ascent = 2;
    PlacedGlyph glyph;
    glyph.code = code;
    glyph.top = -1;
    glyph.width = 3;
    glyph.height = 2;
    glyph.advance = 4;
    glyph.dots = std::move(levels);
    font.SetGlyph(glyph);
    return font;
}

// Digits of 8 x 16 dots standing on the baseline (14 rows above it, 2 below),
// at depth: the codes given, dot i of each at the level levelOf(code, i).
template <typename LevelOf>
UnicodeFont GreyDigits(int depth, const std::vector<int>& codes, LevelOf levelOf) {
    UnicodeFont font;
    font.ascent = 14;
    font.descent = 2;
    font.depth = depth;
    for (const int code : codes) {
        PlacedGlyph glyph;
        glyph.code = code;
        glyph.top = -13;
        glyph.width = 8;
        glyph.height = 16;
        glyph.advance = 8;
        for (int i = 0; i < 8 * 16; ++i)
            glyph.dots.push_back(static_cast<std::uint8_t>(levelOf(code, i)));
        font.SetGlyph(glyph);
    }
    return font;
}

// Digits (and with letters, capitals) standing on the baseline, each glyph
// width x height, advancing one column more: the size of a library's big font.
inline UnicodeFont BigFont(int width, int height, bool letters) {
    std::vector<PlacedGlyph> glyphs;
    for (int code = '0'; code <= (letters ? 'Z' : '9'); ++code)
        if (code <= '9' || code >= 'A') {
            // A wider glyph than the rest, and a deeper one, as fonts have.
            const int w = code == 'M' ? width : width - 2;
            const int h = code == 'Q' ? height : height - 4;
            glyphs.push_back(
                PatternedGlyph(code, w, h, 1, -(h - 1) + (code == 'Q' ? 4 : 0), w + 2));
        }
    glyphs.push_back(PatternedGlyph(' ', 0, 0, 0, 0, width / 2));
    return FontOf(glyphs);
}

// ASCII capitals, Cyrillic capitals and small letters, and the euro sign.
inline UnicodeFont CyrillicFont() {
    std::vector<PlacedGlyph> glyphs;
    for (int code = 'A'; code <= 'Z'; ++code)
        glyphs.push_back(PatternedGlyph(code, 6, 9, 1, -8, 8));
    for (int code = 0x410; code <= 0x44F; ++code)
        glyphs.push_back(
            PatternedGlyph(code, 7, code < 0x430 ? 9 : 7, 0, code < 0x430 ? -8 : -6, 8));
    glyphs.push_back(PatternedGlyph(0x20AC, 7, 9, 0, -8, 8));
    return FontOf(glyphs);
}

// Each glyph its own width and advance, some reaching left of the origin or
// below the baseline.
inline UnicodeFont ProportionalFont() {
    std::vector<PlacedGlyph> glyphs;
    for (int code = 32; code <= 126; ++code) {
        const int width = 1 + code % 9;
        glyphs.push_back(code == ' '
                             ? PatternedGlyph(code, 0, 0, 0, 0, 4)
                             : PatternedGlyph(code, width, 5 + code % 7, code % 4 == 0 ? -1 : 0,
                                              -(4 + code % 5), width + 1 + code % 2));
    }
    return FontOf(glyphs);
}

}  // namespace dotsmith::testing
