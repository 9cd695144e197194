// Moving a font between depths: a threshold makes one bit, rounding keeps
// paper and full ink at either end and the nearest level between.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fontmap/FontDepth.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {
namespace {

// Makes a font whose only glyph is one row high, with one dot for each level given, so a test can
// read the result back in the same order.
UnicodeFont RampFont(int depth, const std::vector<std::uint8_t>& levels) {
    UnicodeFont font;
    font.depth = depth;
    font.ascent = 1;
    PlacedGlyph glyph;
    glyph.code = 'A';
    glyph.top = -1;
    glyph.width = static_cast<int>(levels.size());
    glyph.height = 1;
    glyph.advance = glyph.width;
    glyph.dots = levels;
    EXPECT_EQ(font.SetGlyph(glyph), "");
    return font;
}

std::vector<std::uint8_t> LevelsOf(const UnicodeFont& font) {
    return font.Glyph('A')->dots;
}

struct DepthCase {
    const char* name;
    int from;
    int to;
    std::vector<std::uint8_t> levels;
    std::vector<std::uint8_t> expected;
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class FontDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(FontDepthTest, EachLevelGoesToTheNearestAtTheNewDepth) {
    const DepthCase& c = GetParam();
    const UnicodeFont moved = AtDepth(RampFont(c.from, c.levels), c.to);
    EXPECT_EQ(moved.depth, c.to);
    EXPECT_EQ(LevelsOf(moved), c.expected);
}

// From 4 bits to 2 a step is 15 / 3 = 5, so 2 falls to 0, 3 rises to 1, and 12 and 13 part into 2
// and 3. The steps downwards, 17, 5 and 255, are all odd, so no level lies exactly halfway; at one
// bit the split therefore falls between 127 and 128.
INSTANTIATE_TEST_SUITE_P(
    Depths, FontDepthTest,
    ::testing::Values(
        // 255 levels to 15: 17 a step, half a step rounds up.
        DepthCase{"EightToFour",
                  8,
                  4,
                  {0, 8, 9, 17, 127, 128, 246, 247, 255},
                  {0, 0, 1, 1, 7, 8, 14, 15, 15}},
        DepthCase{"FourToTwo", 4, 2, {0, 2, 3, 7, 8, 12, 13, 15}, {0, 0, 1, 1, 2, 2, 3, 3}},
        // Upwards each level lands exactly: 15 to 255 is 17 a step.
        DepthCase{"FourToEight", 4, 8, {0, 1, 7, 15}, {0, 17, 119, 255}},
        DepthCase{"TwoToFour", 2, 4, {0, 1, 2, 3}, {0, 5, 10, 15}},
        DepthCase{"OneToEight", 1, 8, {0, 1}, {0, 255}},
        DepthCase{"EightToOneRoundsAtTheMiddle", 8, 1, {0, 127, 128, 255}, {0, 0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The threshold itself counts as ink: at 8, level 7 becomes paper and 8 ink. At 1, the lowest
// threshold, only level 0 stays paper. The font passed in keeps its grey levels, so it can be
// thresholded again at another value.
TEST(FontThresholdTest, InkIsEveryLevelAtTheThresholdOrAbove) {
    const UnicodeFont font = RampFont(4, {0, 1, 7, 8, 9, 15});
    const UnicodeFont oneBit = Thresholded(font, 8);
    EXPECT_EQ(oneBit.depth, 1);
    EXPECT_EQ(LevelsOf(oneBit), (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(LevelsOf(Thresholded(font, 1)), (std::vector<std::uint8_t>{0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(font.Glyph('A')->dots, (std::vector<std::uint8_t>{0, 1, 7, 8, 9, 15}));
}

// An empty answer means the threshold is accepted. The top of the range is the depth's highest
// level, 15 at 4 bits and 3 at 2 bits, and 0 is refused because even paper would reach it. A font
// of one bit has no levels to choose between, so it gets a message of its own instead of a range.
TEST(FontThresholdTest, AThresholdBeyondTheLevelsIsRefusedWithTheRange) {
    EXPECT_EQ(ThresholdRefused(8, 4), "");
    EXPECT_EQ(ThresholdRefused(16, 4), "--threshold 16 is beyond the font's levels, 1 to 15");
    EXPECT_EQ(ThresholdRefused(0, 2), "--threshold 0 is beyond the font's levels, 1 to 3");
    EXPECT_EQ(ThresholdRefused(2, 1),
              "--threshold 2 does not apply: the font has 1 bit a dot, ink or paper");
}

}  // namespace
}  // namespace dotsmith
