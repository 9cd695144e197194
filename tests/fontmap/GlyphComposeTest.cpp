// A letter built from a base and an accent: the accent's dots centred over
// the base's, one row clear, above or below; with no room above, the row
// between closes, then the base gives up rows of its middle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fontmap/GlyphCompose.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

using Rows = std::vector<std::string>;

constexpr auto Drawn = testing::DrawnGlyph;

// The glyph's rows from the line's top (rows above the cursor's row,
// counting it) down to its bottom, columns 0 to 5.
Rows Picture(const PlacedGlyph& g, int ascent, int bottom) {
    Rows rows;
    for (int y = -(ascent - 1); y <= bottom; ++y) {
        std::string row;
        for (int x = 0; x < 6; ++x) {
            const int column = x - g.x, line = y - g.top;
            row += column >= 0 && line >= 0 && column < g.width && line < g.height &&
                           g.Dot(column, line)
                       ? '#'
                       : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

const PlacedGlyph kE = Drawn('E', {"####", "#...", "###.", "#...", "####"}, -4, 6);
const PlacedGlyph kAcute = Drawn(0xB4, {".#", "#."}, -9, 6);
const PlacedGlyph kCedilla = Drawn(0xB8, {".#", "##"}, 1, 6);

struct ComposeCase {
    const char* name;
    int ascent;
    int descent;
    PlacedGlyph accent;
    MarkPlace place;
    Rows rows;  // from the line's top to three rows below the baseline
};

void PrintTo(const ComposeCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeGlyphTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeGlyphTest, PlacesTheAccentOverTheBase) {
    const ComposeCase& c = GetParam();
    UnicodeFont font;
    font.ascent = c.ascent;
    font.descent = c.descent;
    std::string why;
    const auto glyph = ComposeGlyph(font, 0xC9, kE, c.accent, c.place, why);
    ASSERT_TRUE(glyph) << why;
    EXPECT_EQ(glyph->code, 0xC9);
    EXPECT_EQ(glyph->advance, 6);
    EXPECT_EQ(Picture(*glyph, c.ascent, 3), c.rows);  // to three rows below the baseline
}

const ComposeCase kCases[] = {
    {"RoomAbove",
     8,
     3,
     kAcute,
     MarkPlace::Above,
     {"..#...", ".#....", "......", "####..", "#.....", "###...", "#.....", "####..", "......",
      "......", "......"}},
    {"RowBetweenCloses",
     7,
     3,
     kAcute,
     MarkPlace::Above,
     {"..#...", ".#....", "####..", "#.....", "###...", "#.....", "####..", "......", "......",
      "......"}},
    // No room even without the row between: the E gives up a row of its
    // middle, and stays on the baseline.
    {"BaseIsShortened",
     6,
     3,
     kAcute,
     MarkPlace::Above,
     {"..#...", ".#....", "####..", "###...", "#.....", "####..", "......", "......", "......"}},
    {"CedillaBelow",
     5,
     3,
     kCedilla,
     MarkPlace::Below,
     {"####..", "#.....", "###...", "#.....", "####..", "......", "..#...", ".##..."}},
    {"CedillaCloses",
     5,
     2,
     kCedilla,
     MarkPlace::Below,
     {"####..", "#.....", "###...", "#.....", "####..", "..#...", ".##...", "......"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ComposeGlyphTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 6x13's A and its accents, where they stand in their own glyphs.
const PlacedGlyph kA = Drawn(
    'A', {"..#..", ".#.#.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}, -8, 6);
const PlacedGlyph kSmallAcute = Drawn(0xB4, {".#", "#."}, -9, 6);
const PlacedGlyph kGrave = Drawn('`', {"#.", ".#"}, -9, 6);
const PlacedGlyph kRing = Drawn(0x2DA, {".#.", "#.#", ".#."}, -9, 6);

// What the font's own accented letters show, and the letter built so.
struct HabitCase {
    const char* name;
    AccentHabit habit;
    PlacedGlyph accent;
    Rows rows;  // from the line's top (11 rows up) to the baseline
};

void PrintTo(const HabitCase& c, std::ostream* out) {
    *out << c.name;
}

class ComposeHabitTest : public ::testing::TestWithParam<HabitCase> {};

TEST_P(ComposeHabitTest, StandsAsTheFontsOwnLetters) {
    const HabitCase& c = GetParam();
    UnicodeFont font;
    font.ascent = 11;
    font.descent = 2;
    std::string why;
    const auto glyph = ComposeGlyph(font, 0xC1, kA, c.accent, MarkPlace::Above, why, c.habit);
    ASSERT_TRUE(glyph) << why;
    EXPECT_EQ(Picture(*glyph, 11, 0), c.rows);
}

const HabitCase kHabits[] = {
    // 6x13's own Á: the accent a row below the line's top, a row clear, the A
    // two rows shorter; the acute's lower end over the A's middle.
    {"KeepsTheClearRow",
     {1, -9, {}},
     kSmallAcute,
     {"......", "...#..", "..#...", "......", "..#...", ".#.#..", "#...#.", "#...#.", "#####.",
      "#...#.", "#...#."}},
    // The grave leans the other way, its lower end over the middle too.
    {"GraveLeansLeft",
     {1, -9, {}},
     kGrave,
     {"......", ".#....", "..#...", "......", "..#...", ".#.#..", "#...#.", "#...#.", "#####.",
      "#...#.", "#...#."}},
    // A quarter of the A's rows is not room enough for the ring: the row between closes.
    {"RingClosesTheRow",
     {1, -9, {}},
     kRing,
     {"......", "..#...", ".#.#..", "..#...", "..#...", ".#.#..", "#...#.", "#...#.", "#####.",
      "#...#.", "#...#."}},
    // Nothing learnt: as high as the line goes, and the row assumed between
    // closes before the A gives up one of its own.
    {"NothingLearnt",
     {},
     kSmallAcute,
     {"...#..", "..#...", "..#...", ".#.#..", "#...#.", "#...#.", "#...#.", "#####.", "#...#.",
      "#...#.", "#...#."}},
};

INSTANTIATE_TEST_SUITE_P(Habits, ComposeHabitTest, ::testing::ValuesIn(kHabits),
                         [](const auto& info) { return std::string(info.param.name); });

// A font whose own accented capitals rise past its ascent (as helvetica's
// do) has its built ones rise as far, rather than lose the clear row.
TEST(ComposeGlyphTest, RisesPastTheAscentWhereTheFontsOwnLettersDo) {
    UnicodeFont font;
    font.ascent = 11;
    std::string why;
    const auto risen =
        ComposeGlyph(font, 0xC1, kA, kSmallAcute, MarkPlace::Above, why, {1, {}, -11});
    ASSERT_TRUE(risen) << why;
    EXPECT_EQ(risen->top, -11);
    EXPECT_EQ(risen->height, 2 + 1 + 9);  // the accent, the clear row, the whole A
    const auto kept = ComposeGlyph(font, 0xC1, kA, kSmallAcute, MarkPlace::Above, why, {1, {}, {}});
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->top, -10);  // the line's top
    EXPECT_EQ(kept->top + kept->height - 1, 0);
}

// Where even half the letter's rows do not make room, nothing is built: the
// line is not grown, and the letter does not move down.
TEST(ComposeGlyphTest, NoRoomAboveIsNamed) {
    UnicodeFont font;
    font.ascent = 5;
    std::string why;
    const PlacedGlyph tall = Drawn(0xB4, {"..#", ".#.", "#.."}, -9, 6);
    EXPECT_FALSE(ComposeGlyph(font, 0xC9, kE, tall, MarkPlace::Above, why));
    EXPECT_EQ(why, "the line has no room above U+0045 for U+00B4 within the font's ascent of 5");
}

TEST(ComposeGlyphTest, APartWithoutDotsIsNamed) {
    UnicodeFont font;
    font.ascent = 8;
    std::string why;
    const PlacedGlyph blank = Drawn(0xB4, {".."}, -8, 6);
    EXPECT_FALSE(ComposeGlyph(font, 0xC9, kE, blank, MarkPlace::Above, why));
    EXPECT_EQ(why, "the glyph of U+00B4 has no dots");
}

}  // namespace
}  // namespace dotsmith
