// A letter shortened for an accent as designers shorten one: rows of its
// middle that repeat a neighbour go first, from the longest run, nearest
// the middle; its ends stay, and so does its bottom row's place.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fontmap/GlyphShorten.h"

namespace dotsmith {
namespace {

using Rows = std::vector<std::string>;

// A glyph drawn as rows of '#' and '.', standing on the baseline, with a
// blank column each side so that its box is wider than its dots.
PlacedGlyph GlyphOfRows(const Rows& rows) {
    PlacedGlyph g;
    g.code = 'A';
    g.width = static_cast<int>(rows[0].size()) + 2;
    g.height = static_cast<int>(rows.size());
    g.top = 1 - g.height;
    g.advance = g.width;
    for (const std::string& row : rows) {
        g.dots.push_back(0);
        for (const char c : row) g.dots.push_back(c == '#');
        g.dots.push_back(0);
    }
    return g;
}

Rows Picture(const PlacedGlyph& g) {
    Rows rows;
    for (int row = 0; row < g.height; ++row) {
        std::string line;
        for (int column = 0; column < g.width; ++column) line += g.Dot(column, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

struct ShortenCase {
    const char* name;
    Rows glyph;
    int rows;
    Rows shortened;
};

void PrintTo(const ShortenCase& c, std::ostream* out) {
    *out << c.name;
}

class ShortenedGlyphTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenedGlyphTest, DropsRowsOfTheMiddle) {
    const ShortenCase& c = GetParam();
    const PlacedGlyph glyph = GlyphOfRows(c.glyph);
    const PlacedGlyph shortened = ShortenedGlyph(glyph, c.rows);
    EXPECT_EQ(Picture(shortened), c.shortened);
    EXPECT_EQ(shortened.x, 1);  // cropped to its dots, where they were
    EXPECT_EQ(shortened.top + shortened.height, glyph.top + glyph.height);  // on its baseline
    EXPECT_EQ(shortened.advance, glyph.advance);
}

const ShortenCase kShortenCases[] = {
    // 6x13's A as its designer shortens it under an accent: a row each side of the bar.
    {"AKeepsARowEachSideOfItsBar",
     {"..#..", ".#.#.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
     2,
     {"..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"}},
    {"OKeepsItsRoundEnds",
     {".###.", "#...#", "#...#", "#...#", "#...#", ".###."},
     2,
     {".###.", "#...#", "#...#", ".###."}},
    // No two rows alike: the row most like a neighbour goes, and of the two the
    // one with fewer dots, so the bar stays.
    {"EKeepsItsBar", {"####", "#...", "###.", "#...", "####"}, 1, {"####", "###.", "#...", "####"}},
    {"NoRows", {"#.#", ".#.", "#.#"}, 0, {"#.#", ".#.", "#.#"}},
    // Two rows have no middle to give.
    {"TwoRowsStay", {"#.#", "###"}, 1, {"#.#", "###"}},
};

INSTANTIATE_TEST_SUITE_P(Letters, ShortenedGlyphTest, ::testing::ValuesIn(kShortenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
