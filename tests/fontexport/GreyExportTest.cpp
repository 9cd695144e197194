// A grey font goes only where its levels are kept: every format of one bit
// a dot refuses it with the reason, rather than flatten it unasked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fontexport/FontExport.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/hex/UnifontHex.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

// Digits 0 and 1 of 8 x 16 dots at depth, each with a level between paper
// and ink: a font every format could hold but for its depth.
UnicodeFont GreyDigits(int depth) {
    UnicodeFont font = testing::GreyDigits(depth, {'0', '1'}, [depth](int, int i) {
        return i == 20 ? TopLevel(depth) : i == 21 ? 1 : 0;
    });
    font.name = "grey";
    return font;
}

struct GreyExport {
    const char* name;
    const char* format;
    int depth;
};

void PrintTo(const GreyExport& c, std::ostream* out) {
    *out << c.name;
}

const GreyExport kOneBitFormats[] = {
    {"CArrays", "c", 4}, {"Gfx", "gfx", 4},   {"Raw", "raw", 2},     {"Pbasic", "pbasic", 4},
    {"U8g2", "u8g2", 4}, {"U8x8", "u8x8", 8}, {"Sheet", "sheet", 2}, {"Hex", "hex", 8},
};

class GreyExportTest : public ::testing::TestWithParam<GreyExport> {};

TEST_P(GreyExportTest, OneBitFormatRefusesWithTheReason) {
    const GreyExport& c = GetParam();
    ExportChoices choices;
    choices.format = c.format;
    choices.source = "grey.bdf";
    const ExportOutcome outcome = ExportFont(choices, GreyDigits(c.depth), nullptr);
    EXPECT_EQ(outcome.error,
              "the font has " + std::to_string(c.depth) + " bits a dot, and --format " + c.format +
                  " holds one; give --threshold N (1 to " + std::to_string((1 << c.depth) - 1) +
                  ") to make a dot ink where its level is N or more");
    EXPECT_FALSE(outcome.usage);
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(ExportSize(choices, GreyDigits(c.depth), nullptr), std::nullopt);
}

// The same font at one bit goes through, so the refusal is the depth's.
TEST_P(GreyExportTest, TheSameFontOfOneBitIsWritten) {
    ExportChoices choices;
    choices.format = GetParam().format;
    choices.source = "grey.bdf";
    UnicodeFont font = GreyDigits(1);
    const ExportOutcome outcome = ExportFont(choices, font, nullptr);
    EXPECT_EQ(outcome.error, "");
    EXPECT_NE(outcome.text, "");
}

INSTANTIATE_TEST_SUITE_P(Formats, GreyExportTest, ::testing::ValuesIn(kOneBitFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// Every format but BDF, LVGL's two and TFT_eSPI's smooth fonts holds one
// bit: the table says so, so a format added later refuses grey until it is
// written to hold it.
TEST(GreyFormatsTest, OnlyBdfLvglAndVlwHoldGrey) {
    for (const ExportFormat& format : ExportFormats())
        EXPECT_EQ(format.grey, format.name == "bdf" || format.name == "lvgl" ||
                                   format.name == "lvgl-bin" || format.name == "vlw")
            << format.name;
}

TEST(GreyFormatsTest, BdfKeepsTheLevels) {
    ExportChoices choices;
    choices.format = "bdf";
    choices.source = "grey.bdf";
    const ExportOutcome outcome = ExportFont(choices, GreyDigits(4), nullptr);
    ASSERT_EQ(outcome.error, "");
    const BdfDocument read = ReadBdfDocument(outcome.text);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 4);
    EXPECT_EQ(read.font.Glyph('0')->dots, GreyDigits(4).Glyph('0')->dots);
}

// A part of a grey font is as grey: chosen characters keep the depth, so a
// one-bit format still refuses them and BDF keeps their levels.
TEST(GreyFormatsTest, ChosenCharactersKeepTheDepth) {
    ExportChoices choices;
    choices.format = "u8g2";
    choices.source = "grey.bdf";
    choices.characters.chars = "0";
    EXPECT_EQ(ExportFont(choices, GreyDigits(4), nullptr).error,
              "the font has 4 bits a dot, and --format u8g2 holds one; give --threshold N (1 "
              "to 15) to make a dot ink where its level is N or more");
    choices.format = "bdf";
    const ExportOutcome outcome = ExportFont(choices, GreyDigits(4), nullptr);
    ASSERT_EQ(outcome.error, "");
    const BdfDocument read = ReadBdfDocument(outcome.text);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 4);
    EXPECT_EQ(read.font.Size(), 1u);
    EXPECT_EQ(read.font.Glyph('0')->dots, GreyDigits(4).Glyph('0')->dots);
}

TEST(GreyFormatsTest, OnCodesKeepsTheDepth) {
    std::string what;
    const UnicodeFont coded = OnCodes(GreyDigits(8), UnicodeToLatin1, what);
    EXPECT_EQ(what, "");
    EXPECT_EQ(coded.depth, 8);
}

// The image map and .hex hold one bit wherever a font reaches them.
TEST(GreyFormatsTest, ImageMapRefusesGrey) {
    FontMap map;
    map.SetDefaults();
    const int width = map.CharWidth(), height = map.CharHeight();
    const FittedFont fitted = ToFontMap(GreyDigits(2), UnicodeToLatin1, map);
    EXPECT_EQ(fitted.error, "the font has 2 bits a dot, and an image map holds one");
    EXPECT_EQ(fitted.misfit, Misfit::Grey);
    EXPECT_EQ(map.CharWidth(), width);
    EXPECT_EQ(map.CharHeight(), height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) EXPECT_FALSE(map.Cell('0', column, row));
}

TEST(GreyFormatsTest, HexWriterRefusesGrey) {
    std::string error;
    EXPECT_EQ(WriteUnifontHex(GreyDigits(4), error), "");
    EXPECT_EQ(error, "the font has 4 bits a dot, and a .hex font holds one");
}

}  // namespace
}  // namespace dotsmith
