// The line of an image map's cell: the row it puts on the baseline, and the
// rows above and below it, both ways.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "fontmap/ImageMapLine.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

// A cell 3 wide and 8 tall over a range of codes; each code listed gets a
// bar of dots from row 1 down to its bottom row.
struct BaselineCase {
    const char* name;
    int first, last;
    std::map<int, int> bottoms;  // code to the row its dots end on
    int row;
    std::string why;
};

void PrintTo(const BaselineCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string kCapitals = "the row most capitals and digits stand on";
const std::string kBottom = "the bottom row";

const BaselineCase kBaselineCases[] = {
    {"CapitalsOverADescender", 32, 126, {{'A', 5}, {'B', 5}, {'g', 7}}, 5, kCapitals},
    {"DigitsCount", 32, 126, {{'0', 4}, {'1', 4}, {'A', 6}}, 4, kCapitals},
    {"ATieTakesTheLowerRow", 32, 126, {{'A', 4}, {'B', 6}}, 6, kCapitals},
    {"NoCapitalHasDots", 32, 126, {{'g', 6}, {'a', 5}}, 7, kBottom},
    {"CapitalsOutsideTheRange", 97, 122, {{'A', 3}, {'B', 3}, {'a', 5}}, 7, kBottom},
    {"NothingDrawn", 32, 126, {}, 7, kBottom},
};

class DefaultBaselineRowTest : public ::testing::TestWithParam<BaselineCase> {};

TEST_P(DefaultBaselineRowTest, IsTheRowItsCapitalsStandOn) {
    const BaselineCase& c = GetParam();
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(3, 8, c.first, c.last, 0);
    for (const auto& [code, bottom] : c.bottoms)
        for (int row = 1; row <= bottom; ++row) font.SetCell(code, 1, row, 1);
    std::string why;
    EXPECT_EQ(DefaultBaselineRow(font, why), c.row);
    EXPECT_EQ(why, c.why);
}

INSTANTIATE_TEST_SUITE_P(Fonts, DefaultBaselineRowTest, ::testing::ValuesIn(kBaselineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageMapLineTest, TheBaselineRowAscendsAndTheRestDescend) {
    const FontLine line = LineOfCell(10, 7);
    EXPECT_EQ(line.ascent, 8);
    EXPECT_EQ(line.descent, 2);
    const FontLine bottom = LineOfCell(10, 9);
    EXPECT_EQ(bottom.ascent, 10);
    EXPECT_EQ(bottom.descent, 0);
}

// Every cell of the image map's box, every row of it: the line holds the
// cell's rows, and gives back the row it was made from.
TEST(ImageMapLineTest, TheLineGivesBackItsBaselineRow) {
    for (int height = kMinSize; height <= kMaxRows; ++height)
        for (int row = 0; row < height; ++row) {
            const FontLine line = LineOfCell(height, row);
            EXPECT_EQ(line.ascent + line.descent, height) << height << " " << row;
            EXPECT_EQ(BaselineRowOfLine(line.ascent), row) << height << " " << row;
        }
}

TEST(ImageMapLineTest, TheBoxIsWhatFits) {
    EXPECT_TRUE(FitsImageMap(kMaxColumns, kMaxRows));
    EXPECT_TRUE(FitsImageMap(1, 1));
    EXPECT_FALSE(FitsImageMap(kMaxColumns + 1, 1));
    EXPECT_FALSE(FitsImageMap(1, kMaxRows + 1));
    EXPECT_EQ(ImageMapBox(), std::to_string(kMaxColumns) + " x " + std::to_string(kMaxRows));
}

}  // namespace
}  // namespace dotsmith
