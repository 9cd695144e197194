/*
 * Runs each edit of a whole glyph on the same small picture and compares the result with one drawn
 * by hand. A case carries its edit as a function on the font, so shifts with arguments and plain
 * flips share one test body, which also checks that dots outside the corner and in another code
 * stay put.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "fontmap/GlyphEdit.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::DrawGlyph;
using testing::GlyphRows;
using testing::Rows;

// An asymmetric glyph in a 4 x 3 corner, so every edit gives another picture.
const Rows kGlyph = {"##..", "#...", "#..#"};

struct EditCase {
    const char* name;
    std::function<void(FontMap&)> edit;
    Rows after;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

class GlyphEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(GlyphEditTest, MovesTheDotsOfTheCornerInUseOnly) {
    FontMap font;
    font.SetDefaults();
    font.SetSize(4, 3);
    // The edits are given no code and act on the current one, so 65 must be selected before the
    // edit runs.
    font.SetCurChar(65);
    DrawGlyph(font, 65, kGlyph);
    font.SetCell(65, 10, 10, 1);  // outside the corner in use: left alone
    font.SetCell(66, 0, 0, 1);    // another code: left alone
    GetParam().edit(font);
    EXPECT_EQ(GlyphRows(font, 65, 4, 3), GetParam().after);
    EXPECT_EQ(font.Cell(65, 10, 10), 1);
    EXPECT_EQ(font.Cell(66, 0, 0), 1);
    EXPECT_EQ(font.Cell(65, 4, 0), 0);  // nothing pushed past the corner
    EXPECT_EQ(font.Cell(65, 0, 3), 0);
}

// Dots shifted over an edge are lost and do not come round on the other side: one step left turns
// "#..#" into "..#.", and the cells left free become blank.
const EditCase kEditCases[] = {
    {"ShiftLeft", [](FontMap& f) { ShiftChar(f, -1, 0); }, {"#...", "....", "..#."}},
    {"ShiftRight", [](FontMap& f) { ShiftChar(f, 1, 0); }, {".##.", ".#..", ".#.."}},
    {"ShiftUp", [](FontMap& f) { ShiftChar(f, 0, -1); }, {"#...", "#..#", "...."}},
    {"ShiftDown", [](FontMap& f) { ShiftChar(f, 0, 1); }, {"....", "##..", "#..."}},
    {"ShiftTwiceRight", [](FontMap& f) { ShiftChar(f, 2, 0); }, {"..##", "..#.", "..#."}},
    {"FlipLeftToRight", FlipCharHorizontally, {"..##", "...#", "#..#"}},
    {"FlipTopToBottom", FlipCharVertically, {"#..#", "#...", "##.."}},
    {"FlipTwiceIsTheSame",
     [](FontMap& f) {
         FlipCharHorizontally(f);
         FlipCharHorizontally(f);
     },
     kGlyph},
};

INSTANTIATE_TEST_SUITE_P(Edits, GlyphEditTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
