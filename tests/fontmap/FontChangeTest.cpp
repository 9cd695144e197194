/*
 * Checks that the difference between a snapshot and an edited font can be undone and redone
 * exactly. The snapshot must be taken before the edits, and the change built from it after them;
 * Undo and Redo then work on the font in place. Glyphs travel as rows of 32-bit words, one bit a
 * cell.
 */
#include <gtest/gtest.h>

#include "fontmap/FontChange.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

FontMap DrawnFont() {
    FontMap font;
    font.SetDefaults();
    testing::DrawGlyph(font, 0, {"#..#", ".##.", "...#"});
    testing::DrawGlyph(font, 65, {"##", "#.", ".#"});
    font.SetCell(65, 31, 31, 1);  // outside any corner in use, still part of the glyph
    return font;
}

TEST(FontChangeTest, GlyphBitsHoldEveryCell) {
    const FontMap font = DrawnFont();
    FontMap copy;
    copy.SetGlyph(65, font.Glyph(65));
    EXPECT_EQ(testing::GlyphRows(copy, 65, 32, 32), testing::GlyphRows(font, 65, 32, 32));
    EXPECT_EQ(font.Glyph(65)[31], 1u << 31);
}

TEST(FontChangeTest, UndoAndRedoGiveBothFontsBack) {
    FontMap font = DrawnFont();
    const FontMap start = font;
    const FontSnapshot before(font);
    font.SetCurChar(65);
    font.InvertChar();
    // Height 7 still holds the drawn rows. Character 0 also has dots but is left alone, so it must
    // not appear among the changed glyphs.
    font.ApplySettings(5, 7, 32, 127, 1);  // another size: clears character 32
    const FontMap end = font;

    const FontChange change(before, font);
    EXPECT_FALSE(change.Empty());
    ASSERT_EQ(change.Glyphs().size(), 1u);  // 65 only: 32 was empty already
    EXPECT_EQ(change.Glyphs()[0].code, 65);

    change.Undo(font);
    EXPECT_TRUE(testing::SameFont(font, start));
    change.Redo(font);
    EXPECT_TRUE(testing::SameFont(font, end));
}

TEST(FontChangeTest, AMoveOfTheCurrentCharacterAloneIsNoChange) {
    FontMap font = DrawnFont();
    const FontSnapshot before(font);
    font.SelectChar(65);
    EXPECT_TRUE(FontChange(before, font).Empty());
    font.SetCell(70, 0, 0, 1);
    EXPECT_FALSE(FontChange(before, font).Empty());
}

}  // namespace
}  // namespace dotsmith
