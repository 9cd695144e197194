// Glyphs of a grey font through the model's operations: each keeps every
// dot's level, and any level above paper is ink.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "fontmap/GlyphFrame.h"
#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"

namespace dotsmith {
namespace {

// A 4 x 3 box of four-bit levels with a blank margin left, right and below:
// the faintest level (1) at its top left, full ink (15) at its bottom right.
PlacedGlyph GreyGlyph() {
    PlacedGlyph glyph;
    glyph.code = 'A';
    glyph.x = 1;
    glyph.top = -2;
    glyph.width = 4;
    glyph.height = 3;
    glyph.advance = 6;
    glyph.dots = {0, 1, 8,  0,  //
                  0, 4, 15, 0,  //
                  0, 0, 0,  0};
    return glyph;
}

UnicodeFont GreyFont() {
    UnicodeFont font;
    font.depth = 4;
    font.ascent = 3;
    font.descent = 1;
    font.SetGlyph(GreyGlyph());
    return font;
}

TEST(GreyGlyphTest, CroppedToInkKeepsTheLevels) {
    const PlacedGlyph cropped = CroppedToInk(GreyGlyph());
    EXPECT_EQ(cropped.x, 2);
    EXPECT_EQ(cropped.top, -2);
    EXPECT_EQ(cropped.width, 2);
    EXPECT_EQ(cropped.height, 2);
    EXPECT_EQ(cropped.dots, (std::vector<std::uint8_t>{1, 8, 4, 15}));
    EXPECT_EQ(InkAdvance(cropped), 3);
}

TEST(GreyGlyphTest, TheFaintestLevelIsInk) {
    const PlacedGlyph glyph = GreyGlyph();
    EXPECT_TRUE(glyph.Dot(1, 0));
    EXPECT_FALSE(glyph.Dot(0, 0));
}

TEST(GreyGlyphTest, LevelsMakeGlyphsDiffer) {
    PlacedGlyph lighter = GreyGlyph();
    lighter.dots[6] = 14;
    EXPECT_NE(lighter, GreyGlyph());
}

struct FrameCase {
    const char* name;
    int columns, rows;  // how far the frame is shifted
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

const FrameCase kShifts[] = {
    {"AsItIs", 0, 0},
    {"Right", 1, 0},
    {"Up", 0, -1},
};

class GreyFrameTest : public ::testing::TestWithParam<FrameCase> {};

// The editor's frame holds each level, shifted or not.
TEST_P(GreyFrameTest, GlyphComesBackLevelForLevel) {
    const FrameCase& c = GetParam();
    const UnicodeFont font = GreyFont();
    GlyphFrame frame = FrameOf(font, 'A');
    ShiftFrame(frame, c.columns, c.rows);
    const PlacedGlyph back = GlyphOfFrame(frame, 'A', font.Glyph('A'));
    const PlacedGlyph was = CroppedToInk(GreyGlyph());
    const PlacedGlyph now = CroppedToInk(back);
    EXPECT_EQ(now.dots, was.dots);
    EXPECT_EQ(now.x, was.x + c.columns);
    EXPECT_EQ(now.top, was.top + c.rows);
}

INSTANTIATE_TEST_SUITE_P(Shifts, GreyFrameTest, ::testing::ValuesIn(kShifts),
                         [](const auto& info) { return std::string(info.param.name); });

// A dot drawn into a grey glyph's frame is full ink, and inverting turns
// each level to its opposite.
TEST(GreyFrameDrawTest, PenDrawsFullInk) {
    GlyphFrame frame = FrameOf(GreyFont(), 'A');
    EXPECT_EQ(frame.ink, 15);
    frame.Set(frame.originColumn + 1, frame.baselineRow, true);
    const PlacedGlyph drawn = GlyphOfFrame(frame, 'A', GreyFont().Glyph('A'));
    EXPECT_EQ(CroppedToInk(drawn).dots, (std::vector<std::uint8_t>{0, 1, 8, 0, 4, 15, 15, 0, 0}));
}

TEST(GreyFrameDrawTest, InvertTurnsEachLevel) {
    GlyphFrame frame = FrameOf(GreyFont(), 'A');
    InvertFrame(frame);
    InvertFrame(frame);
    EXPECT_EQ(GlyphOfFrame(frame, 'A', GreyFont().Glyph('A')).dots, GreyGlyph().dots);
    InvertFrame(frame);
    const int column = frame.originColumn + 2, row = frame.baselineRow - 2;
    EXPECT_EQ(frame.dots[row * frame.width + column], 14);      // the faintest, 1
    EXPECT_EQ(frame.dots[row * frame.width + column + 1], 7);   // 8
    EXPECT_EQ(frame.dots[row * frame.width + column - 1], 15);  // paper
}

TEST(GreyDepthsTest, GlyphsGoIntoAFontOfTheirOwnDepth) {
    EXPECT_EQ(DepthsDiffer(4, 4), "");
    EXPECT_EQ(DepthsDiffer(4, 1), "its glyphs have 4 bits a dot, and the font 1");
    EXPECT_EQ(DepthsDiffer(1, 8), "its glyphs have 1 bit a dot, and the font 8");
}

}  // namespace
}  // namespace dotsmith
