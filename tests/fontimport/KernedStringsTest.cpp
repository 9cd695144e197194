// A string's width in a kerned font as a library draws it: LVGL adds each
// pair to the left glyph's advance in sixteenths of a dot and rounds the sum
// to whole dots; u8g2 moves on by each glyph's whole advance.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "fontimport/StringFit.h"
#include "formats/Formats.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

// A 9.5 dots wide (152 sixteenths: 10 whole), V 10, T 8.5 (136: 9), o 8;
// A before V half a dot closer, V before A a dot and a half, T before o
// two and a half.
UnicodeFont KernedLetters() {
    PlacedGlyph a = testing::PatternedGlyph('A', 9, 10, 0, -9, 10);
    a.fineAdvance = 152;
    PlacedGlyph t = testing::PatternedGlyph('T', 8, 10, 0, -9, 9);
    t.fineAdvance = 136;
    UnicodeFont font = testing::FontOf({a, testing::PatternedGlyph('V', 9, 10, 0, -9, 10), t,
                                        testing::PatternedGlyph('o', 7, 7, 0, -6, 8)});
    font.kerning.Set('A', 'V', -8);
    font.kerning.Set('V', 'A', -24);
    font.kerning.Set('T', 'o', -40);
    return font;
}

struct WidthCase {
    const char* name;
    const char* text;
    const char* format;  // nullptr: the font's own advances
    int width;
};

void PrintTo(const WidthCase& c, std::ostream* out) {
    *out << c.name;
}

const WidthCase kWidths[] = {
    // (152 - 8) / 16 rounds to 9, where 10 and half a dot rounded apart make 10.
    {"LvglRoundsThePairWithTheAdvance", "AV", "lvgl", 19},
    {"U8g2DoesNotKern", "AV", "u8g2", 20},
    {"OwnAdvancesDoNotKern", "AV", nullptr, 20},
    // (136 - 40) / 16 = 6, then o's 8.
    {"LvglTo", "To", "lvgl", 14},
    {"U8g2To", "To", "u8g2", 17},
    // 9, then (160 - 24) / 16 rounding to 9, then A's 10.
    {"LvglEachNeighbour", "AVA", "lvgl", 28},
    {"U8g2EachNeighbour", "AVA", "u8g2", 30},
    // No pair o before T: as the glyphs advance.
    {"LvglNoPair", "oT", "lvgl", 17},
    // The pair is of neighbours only: a space between parts it.
    {"LvglApart", "T o", "lvgl", 9 + 10 + 8},
};

class KernedStringsWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(KernedStringsWidthTest, IsAsTheLibraryDrawsIt) {
    const WidthCase& c = GetParam();
    UnicodeFont font = KernedLetters();
    font.SetGlyph(testing::PatternedGlyph(' ', 0, 0, 0, 0, 10));
    const ExportFormat* format = c.format ? FindExportFormat(c.format) : nullptr;
    ASSERT_TRUE(!c.format || format);
    const StringsReport report =
        CheckStrings(font, std::string(c.text) + "\n", std::nullopt, format);
    ASSERT_TRUE(report.problems.empty()) << report.problems[0].message;
    EXPECT_EQ(report.widest, c.width);
    // Just as wide is within the display; a dot narrower is a problem.
    EXPECT_TRUE(CheckStrings(font, c.text, c.width, format).problems.empty());
    const StringsReport narrower = CheckStrings(font, c.text, c.width - 1, format);
    ASSERT_EQ(narrower.problems.size(), 1u);
    EXPECT_EQ(narrower.problems[0].message, "the line is " + std::to_string(c.width) +
                                                " pixels wide, more than " +
                                                std::to_string(c.width - 1));
}

INSTANTIATE_TEST_SUITE_P(Strings, KernedStringsWidthTest, ::testing::ValuesIn(kWidths),
                         [](const auto& info) { return std::string(info.param.name); });

// A grey glyph drawn in faint levels only (no dot at full ink) is drawn.
TEST(GreyStringsTest, AGlyphOfFaintLevelsHasItsDots) {
    UnicodeFont font = KernedLetters();
    font.depth = 4;
    PlacedGlyph faint = testing::PatternedGlyph('t', 4, 8, 0, -7, 5);
    for (std::uint8_t& dot : faint.dots) dot = static_cast<std::uint8_t>(dot * 7);
    ASSERT_EQ(font.SetGlyph(faint), "");
    const StringsReport report =
        CheckStrings(font, "Tot\n", std::nullopt, FindExportFormat("lvgl"));
    EXPECT_TRUE(report.problems.empty()) << report.problems[0].message;
}

}  // namespace
}  // namespace dotsmith
