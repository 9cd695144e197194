/*
 * Checks the PBASIC side of the exports in two parts. A table of labels runs through IsPbasicName,
 * each row giving the exact reason expected, or none for a good name. ExportPbasic is then held
 * against WriteImageMap: one small font is written both ways, and the PBASIC text may differ from
 * the image map only in its first line and in the label field of its first DATA line.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "formats/Formats.h"
#include "formats/pbasic/Pbasic.h"
#include "imagemap/ImageMap.h"
#include "tests/support/Glyph.h"
#include "tests/support/ImageMapGlyphs.h"

namespace dotsmith {
namespace {

struct NameCase {
    const char* name;
    const char* label;
    const char* why;  // empty: a good name
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class PbasicNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(PbasicNameTest, TakesANameOrSaysWhyNot) {
    std::string why;
    // A name is good exactly when its row gives no reason, so one field sets both the verdict and
    // the text expected.
    EXPECT_EQ(IsPbasicName(GetParam().label, why), std::string(GetParam().why).empty());
    EXPECT_EQ(why, GetParam().why);
}

// Rows sit on both sides of a limit: 32 characters pass and 33 fail, OUT15 is reserved and OUT16
// free, w12 reserved and W13 free. The words in mixed case show that the lookup ignores case while
// the message quotes the label as given.
const NameCase kNameCases[] = {
    {"Plain", "Font8x8", ""},
    {"Underscores", "big_font_2", ""},
    {"ThirtyTwoLong", "A234567890123456789012345678901B", ""},
    {"ThirtyThreeLong", "A2345678901234567890123456789012C",
     "a PBASIC name has at most 32 characters"},
    {"DigitFirst", "8x8", "a PBASIC name begins with a letter"},
    {"UnderscoreFirst", "_font", "a PBASIC name begins with a letter"},
    {"Empty", "", "a PBASIC name begins with a letter"},
    {"Dash", "font-8", "a PBASIC name has only letters, digits and underscores"},
    {"Command", "GOTO", "'GOTO' is a word PBASIC reserves"},
    {"AnyCase", "Data", "'Data' is a word PBASIC reserves"},
    {"Operator", "xor", "'xor' is a word PBASIC reserves"},
    {"NumberedPin", "OUT15", "'OUT15' is a word PBASIC reserves"},
    {"Formatter", "DEC3", "'DEC3' is a word PBASIC reserves"},
    {"Constant", "CR", "'CR' is a word PBASIC reserves"},
    {"NotQuiteAWord", "OUT16", ""},
    {"ByteVariable", "B25", "'B25' is a word PBASIC reserves"},
    {"WordVariable", "w12", "'w12' is a word PBASIC reserves"},
    {"PastTheWordVariables", "W13", ""},
    {"StampName", "BS2pe", "'BS2pe' is a word PBASIC reserves"},
};

INSTANTIATE_TEST_SUITE_P(Names, PbasicNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The DATA lines under the label are the image map's own, byte for byte.
TEST(PbasicExportTest, TheImageMapsDataLinesUnderTheLabel) {
    FontMap font;
    font.SetDefaults();
    font.SetSize(3, 10);
    font.SetRange(65, 66);
    testing::DrawGlyph(font, 65, {"#..", ".#.", "..#"});
    std::ostringstream imageMap;
    WriteImageMap(imageMap, font);
    std::string data = imageMap.str();
    data = data.substr(data.find('\n') + 1);  // without the header

    std::string error;
    const std::string text = ExportPbasic(testing::ImageMapGlyphs(font, {65, 66}), "Tiny", error);
    // 12 bytes are 2 glyphs of 3 columns, each column of 10 rows taking 2 bytes. Code 66 was never
    // drawn but still counts.
    EXPECT_EQ(text.substr(0, text.find('\n') + 1),
              "' Tiny: 3 x 10 dots, codes 65 to 66 (2 characters), 12 bytes\r\n");
    std::string expected = data;
    // Six characters replace six, so DATA keeps its column.
    expected.replace(0, 6, "Tiny  ");
    EXPECT_EQ(text.substr(text.find('\n') + 1), expected);

    // A label longer than the field pushes DATA along, one space after it.
    const std::string longer =
        ExportPbasic(testing::ImageMapGlyphs(font, {65, 66}), "LongerLabel", error);
    EXPECT_NE(longer.find("\r\nLongerLabel DATA  $"), std::string::npos) << longer;
    // LongerLabel has 11 characters and one space follows, so DATA starts after 12; the lines
    // without a label are indented by the same 12.
    EXPECT_NE(longer.find("\r\n            DATA  $"), std::string::npos) << longer;
}

}  // namespace
}  // namespace dotsmith
