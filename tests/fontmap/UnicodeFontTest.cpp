// The font beyond the image map's box: sparse glyphs keyed by Unicode, each
// its own box and advance, converting both ways with an image map without
// loss within the box and with a reason where a glyph does not fit.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <ostream>

#include "fontmap/FontMap.h"
#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::Rows;

std::optional<int> Latin1(int value) {
    if (value < 0 || value > 255) return std::nullopt;
    return value;
}

// Windows' code page 1252 as far as these tests need it: the euro at 128.
std::optional<int> EuroAt128(int code) {
    return code == 128 ? std::optional(0x20AC) : Latin1(code);
}
std::optional<int> EuroTo128(int codePoint) {
    return codePoint == 0x20AC ? std::optional(128) : Latin1(codePoint);
}

std::unique_ptr<FontMap> FiveBySeven() {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->ApplySettings(5, 7, 65, 128, 0);
    testing::DrawGlyph(*font, 65, {".....", "..#..", ".#.#.", ".###.", ".#.#.", ".#.#."});
    testing::DrawGlyph(*font, 103, {".....", ".....", ".###.", "#..#.", ".###.", "...#.", ".##.."});
    testing::DrawGlyph(*font, 128, {".....", "..##.", ".#...", "###..", ".#...", "..##."});
    return font;
}

TEST(UnicodeFontTest, AnImageMapComesBackWholeThroughTheModel) {
    const auto font = FiveBySeven();
    std::vector<int> codes;
    for (int code = 65; code <= 128; ++code) codes.push_back(code);
    const UnicodeFont unicode = FromFontMap(*font, codes, 5, EuroAt128);
    EXPECT_EQ(unicode.Size(), codes.size());
    EXPECT_EQ(unicode.ascent, 6);
    EXPECT_EQ(unicode.descent, 1);
    ASSERT_NE(unicode.Glyph(0x20AC), nullptr);
    EXPECT_EQ(unicode.Glyph(0x20AC)->advance, 5);
    EXPECT_EQ(unicode.Glyph(128), nullptr);

    auto back = std::make_unique<FontMap>();
    back->SetDefaults();
    const FittedFont fitted = ToFontMap(unicode, EuroTo128, *back);
    ASSERT_EQ(fitted.error, "");
    EXPECT_EQ(fitted.baselineRow, 5);
    EXPECT_EQ(back->CharWidth(), 5);
    EXPECT_EQ(back->CharHeight(), 7);
    EXPECT_EQ(back->FirstChar(), 65);
    EXPECT_EQ(back->LastChar(), 128);
    for (const int code : {65, 103, 128})
        EXPECT_EQ(testing::GlyphRows(*back, code, 5, 7), testing::GlyphRows(*font, code, 5, 7))
            << code;
}

TEST(UnicodeFontTest, WhatAnImageMapCannotHoldIsNamedAndChangesNothing) {
    UnicodeFont unicode;
    unicode.ascent = 40;
    unicode.descent = 8;
    PlacedGlyph euro;
    euro.code = 0x20AC;
    euro.width = 3;
    euro.height = 2;
    euro.top = -2;
    euro.advance = 4;
    euro.dots = {1, 1, 1, 0, 1, 0};
    ASSERT_EQ(unicode.SetGlyph(euro), "");
    const auto before = std::make_unique<FontMap>(*FiveBySeven());
    auto out = std::make_unique<FontMap>(*before);
    EXPECT_EQ(ToFontMap(unicode, Latin1, *out).error,
              "no code of the code page for U+20AC: choose the characters with --chars or "
              "--range, or another --encoding");
    const FittedFont noCode = ToFontMap(unicode, Latin1, *out);
    EXPECT_EQ(noCode.misfit, Misfit::NoCode);
    EXPECT_EQ(noCode.what, "no code of the code page for U+20AC");

    PlacedGlyph digit;  // a clock's digit, 24 x 40
    digit.code = '8';
    digit.width = 24;
    digit.height = 40;
    digit.top = -40;
    digit.advance = 26;
    digit.dots.assign(24 * 40, 1);
    ASSERT_EQ(unicode.SetGlyph(digit), "");
    unicode.RemoveGlyph(0x20AC);
    unicode.name = "clock";
    EXPECT_EQ(ToFontMap(unicode, Latin1, *out).error,
              "clock: its glyphs need a cell of 26 x 40, more than 32 x 32: choose the "
              "characters that fit with --chars or --range");
    const FittedFont large = ToFontMap(unicode, Latin1, *out);
    EXPECT_EQ(large.misfit, Misfit::TooLarge);
    EXPECT_EQ(large.what, "clock: its glyphs need a cell of 26 x 40, more than 32 x 32");
    EXPECT_TRUE(testing::SameFont(*out, *before));
}

struct RefusedGlyph {
    const char* name;
    int codePoint;
    int width;
    int height;
    std::size_t dots;
    const char* error;
};

void PrintTo(const RefusedGlyph& c, std::ostream* out) {
    *out << c.name;
}

class UnicodeGlyphTest : public ::testing::TestWithParam<RefusedGlyph> {};

TEST_P(UnicodeGlyphTest, IsRefusedWithItsReason) {
    const RefusedGlyph& c = GetParam();
    PlacedGlyph glyph;
    glyph.code = c.codePoint;
    glyph.width = c.width;
    glyph.height = c.height;
    glyph.dots.assign(c.dots, 0);
    UnicodeFont font;
    EXPECT_EQ(font.SetGlyph(glyph), c.error);
    EXPECT_EQ(font.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Glyphs, UnicodeGlyphTest,
    ::testing::Values(RefusedGlyph{"BeyondUnicode", 0x110000, 1, 1, 1,
                                   "code point 1114112 is beyond Unicode"},
                      RefusedGlyph{"Surrogate", 0xD800, 1, 1, 1,
                                   "U+D800 is a surrogate code (U+D800 to U+DFFF), which is no "
                                   "character"},
                      RefusedGlyph{"WiderThan255", 0x41, 256, 1, 256,
                                   "the glyph of U+0041 is 256 x 1 dots, more than 255 x 255"},
                      RefusedGlyph{"DotsForAnotherBox", 0x41, 2, 2, 3,
                                   "the glyph of U+0041 has 3 dots for a box of 2 x 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The code space costs nothing: only the glyphs present take memory.
TEST(UnicodeFontTest, GlyphsAtTheEndsOfUnicodeAreTwoGlyphs) {
    UnicodeFont font;
    for (const int codePoint : {0, kLastCodePoint}) {
        PlacedGlyph glyph;
        glyph.code = codePoint;
        glyph.width = kLargestGlyphSide;
        glyph.height = kLargestGlyphSide;
        glyph.dots.assign(static_cast<std::size_t>(kLargestGlyphSide) * kLargestGlyphSide, 1);
        ASSERT_EQ(font.SetGlyph(glyph), "");
    }
    EXPECT_EQ(font.Size(), 2u);
    EXPECT_EQ(font.Glyphs().begin()->first, 0);
    EXPECT_EQ(font.Glyphs().rbegin()->first, kLastCodePoint);
}

PlacedGlyph FromRows(const Rows& rows, int x, int top, int advance) {
    PlacedGlyph g;
    g.code = 'i';
    g.x = x;
    g.top = top;
    g.advance = advance;
    g.height = static_cast<int>(rows.size());
    g.width = g.height ? static_cast<int>(rows[0].size()) : 0;
    for (const std::string& row : rows)
        for (const char dot : row) g.dots.push_back(dot == '#');
    return g;
}

// A box wider and taller than its dots (a BDF's, a .hex cell's) shrinks to
// them and its dots stay where they were drawn from the cursor.
TEST(UnicodeFontTest, CroppingKeepsEveryDotWhereItWas) {
    PlacedGlyph loose = FromRows({"....", "..#.", "....", "..#.", "..#.", "...."}, -1, -6, 5);
    loose.fineAdvance = 5 * 16 - 4;  // 4.75 dots
    PlacedGlyph expected = FromRows({"#", ".", "#", "#"}, 1, -5, 5);
    expected.fineAdvance = loose.fineAdvance;
    EXPECT_EQ(CroppedToInk(loose), expected);
}

// A space drawn as a box of blank dots keeps its advance and nothing else.
TEST(UnicodeFontTest, CroppingABlankBoxLeavesNoBox) {
    PlacedGlyph blank = FromRows({"...", "..."}, 1, -2, 6);
    blank.fineAdvance = 6 * 16 - 8;  // 5.5 dots
    const PlacedGlyph space = CroppedToInk(blank);
    EXPECT_TRUE(space.Empty());
    EXPECT_EQ(space.advance, 6);
    EXPECT_EQ(space.FineAdvance(), 6 * 16 - 8);
    EXPECT_TRUE(space.dots.empty());
}

// A glyph a source places near the end of what an int holds is a glyph that
// does not fit, said as one, not an overflow while its box is measured.
TEST(UnicodeFontTest, AGlyphPlacedAtTheEndOfTheIntsDoesNotFit) {
    for (const int top : {std::numeric_limits<int>::max() - 10, std::numeric_limits<int>::min()}) {
        PlacedGlyph far = FromRows({"##", "##"}, std::numeric_limits<int>::max() - 1, top, 3);
        far.height = 14;
        far.dots.resize(2 * 14, 1);
        FontMap font;
        font.SetDefaults();
        const FittedFont fitted = FitGlyphs({far}, std::nullopt, "far", font);
        EXPECT_NE(fitted.error, "") << top;
    }
}

}  // namespace
}  // namespace dotsmith
