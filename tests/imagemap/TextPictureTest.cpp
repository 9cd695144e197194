/*
 * Turns text pictures of glyphs into rows with ParsePicture and puts such rows into a font with
 * PlacePicture. The table covers which texts count as a picture, and the two tests after it cover
 * the way from ShowCharacters back into a font and the cutting to the font's size.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "imagemap/TextPicture.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::Rows;

struct PictureCase {
    const char* name;
    const char* text;
    std::optional<Rows> rows;  // nothing: no picture
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.name;
}

class ParsePictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ParsePictureTest, GivesTheRowsOrNothing) {
    EXPECT_EQ(ParsePicture(GetParam().text), GetParam().rows);
}

// Blank lines at the edges are dropped, and a line of spaces alone is blank, whereas a line of
// dots is a row of clear cells. The code line is skipped only in the full form "65 0x41".
const PictureCase kPictureCases[] = {
    {"AsShowWritesIt", "65 0x41\n.#.\n#.#\n", Rows{".#.", "#.#"}},
    {"WithoutTheCodeLine", "##\n.#", Rows{"##", ".#"}},
    {"SpacesAreClear", "# #\n  #\n", Rows{"#.#", "..#"}},
    {"CrLfAndBlankEdges", "\r\n\r\n#.\r\n.#\r\n\r\n", Rows{"#.", ".#"}},
    {"AllClearIsAPicture", "...\n...", Rows{"...", "..."}},
    {"OtherCharactersAreNoPicture", "hello\n", std::nullopt},
    {"ANumberAloneIsNoPicture", "65\n##", std::nullopt},
    {"EmptyText", "", std::nullopt},
    {"OnlySpaces", "   \n  ", std::nullopt},
    {"WideRowsAreCut", "########################################",
     Rows{std::string(kMaxColumns, '#')}},
};

INSTANTIATE_TEST_SUITE_P(Texts, ParsePictureTest, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextPictureTest, WhatShowWritesReadsBackToTheSameGlyph) {
    FontMap font;
    font.SetDefaults();
    font.SetSize(5, 4);
    testing::DrawGlyph(font, 65, {"#...#", ".#.#.", "..#..", "....."});
    const auto rows = ParsePicture(ShowCharacters(font, {65}));
    ASSERT_TRUE(rows);
    FontMap copy;
    copy.SetDefaults();
    copy.SetSize(5, 4);
    copy.SetCell(70, 31, 31, 1);  // replaced: the whole code is cleared first
    // The rows go to code 70 although the text names 65: the caller chooses the code.
    PlacePicture(copy, 70, *rows);
    EXPECT_EQ(testing::GlyphRows(copy, 70, 5, 4), testing::GlyphRows(font, 65, 5, 4));
    EXPECT_EQ(copy.Cell(70, 31, 31), 0);
}

TEST(TextPictureTest, PlacingDropsDotsBeyondTheCornerInUse) {
    FontMap font;
    font.SetDefaults();
    font.SetSize(2, 2);
    PlacePicture(font, 65, {"###", "###", "###"});
    // Reads one row and column more than the size in use, so a dot placed outside the 2 by 2
    // corner would show.
    EXPECT_EQ(testing::GlyphRows(font, 65, 3, 3), Rows({"##.", "##.", "..."}));
}

}  // namespace
}  // namespace dotsmith
