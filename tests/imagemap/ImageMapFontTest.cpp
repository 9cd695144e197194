// An image map as the one font model: its range's codes as characters, each
// glyph cropped to its dots on the row its capitals stand on, in its cell.
#include <gtest/gtest.h>

#include "fontmap/ImageMapLine.h"
#include "imagemap/ImageMapFont.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::DrawGlyph;

// A cell 4 wide and 8 tall, codes 65 to 103: 'A' stands on row 5, 'g' hangs
// two rows below it, and the codes between hold no dots.
FontMap Font() {
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(4, 8, 'A', 'g', 0);
    DrawGlyph(font, 'A', {"....", "....", ".##.", "#..#", "####", "#..#"});
    DrawGlyph(font, 'g', {"....", "....", "....", ".##.", "#..#", ".###", "...#", ".##."});
    return font;
}

TEST(ImageMapFontTest, GlyphsStandOnTheCapitalsRow) {
    const FontMap map = Font();
    const UnicodeFont font = ImageMapFont(map);
    std::string why;
    ASSERT_EQ(DefaultBaselineRow(map, why), 5);
    EXPECT_EQ(font.ascent, 6);
    EXPECT_EQ(font.descent, 2);
    ASSERT_TRUE(font.cell);
    EXPECT_EQ(font.cell->width, 4);
    EXPECT_EQ(font.cell->height, 8);
    EXPECT_EQ(font.cell->baselineRow, 5);
    EXPECT_EQ(font.cell->firstCode, 'A');
    EXPECT_EQ(font.cell->lastCode, 'g');
    EXPECT_EQ(font.Size(), static_cast<std::size_t>('g' - 'A' + 1));

    const PlacedGlyph* a = font.Glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->top, -3);  // its top row, three rows above the baseline row
    EXPECT_EQ(a->width, 4);
    EXPECT_EQ(a->height, 4);
    EXPECT_EQ(a->advance, 4);
    const PlacedGlyph* g = font.Glyph('g');
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->top, -2);
    EXPECT_EQ(g->height, 5);  // two rows of it below the baseline row
    const PlacedGlyph* blank = font.Glyph('B');
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->Empty());
    EXPECT_EQ(blank->advance, 4);
}

// The codes are the characters of the page given: a code the page leaves
// undefined has no glyph.
TEST(ImageMapFontTest, CodesAreTheCharactersOfTheirPage) {
    const CodeToUnicode shifted = [](int code) -> std::optional<int> {
        if (code == 'B') return std::nullopt;
        return code + 0x400;
    };
    const UnicodeFont font = ImageMapFont(Font(), shifted);
    EXPECT_EQ(font.Glyph('A'), nullptr);
    ASSERT_NE(font.Glyph('A' + 0x400), nullptr);
    EXPECT_EQ(font.Glyph('A' + 0x400)->height, 4);
    EXPECT_EQ(font.Glyph('B' + 0x400), nullptr);
    EXPECT_EQ(font.Size(), static_cast<std::size_t>('g' - 'A'));
}

}  // namespace
}  // namespace dotsmith
