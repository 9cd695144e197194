// Kerning and advances finer than a dot, from LVGL into the font, through
// the BDF document and back to LVGL: each pair keeps the sixteenths of a dot
// LVGL adds, each advance its adv_w, so text measures as it did.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "formats/bdf/BdfDocument.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/source/CSourceReader.h"
#include "tests/support/KernedLvgl.h"

namespace dotsmith {
namespace {

SourceFont ReadLvgl(const std::string& text) {
    const CSource source = ReadCSource(text);
    EXPECT_EQ(source.error, "");
    return ReadLvglSourceFont(source, "");
}

// The text's width as LVGL measures it: each letter's adv_w and the kerning
// before the next letter, rounded to whole dots letter by letter.
int LvglWidth(const UnicodeFont& font, const std::string& text) {
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const PlacedGlyph* g = font.Glyph(static_cast<unsigned char>(text[i]));
        if (!g) continue;
        const int next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        width += WholeDots(g->FineAdvance() + font.kerning.Value(g->code, next));
    }
    return width;
}

struct KerningCase {
    const char* name;
    bool classes;
    int scale;
    const char* bdfLine;  // what the BDF says of P before '.'
};

void PrintTo(const KerningCase& c, std::ostream* out) {
    *out << c.name;
}

class LvglKerningTest : public ::testing::TestWithParam<KerningCase> {};

TEST_P(LvglKerningTest, SurvivesTheBdfDocumentAndComesBackToLvgl) {
    const KerningCase& c = GetParam();
    const SourceFont read = ReadLvgl(testing::KernedLvglFont(c.classes, c.scale));
    ASSERT_EQ(read.error, "");
    const UnicodeFont& font = read.font;
    ASSERT_EQ(font.kerning.Size(), testing::KernedPairs().size());
    // -43 * scale >> 4, rounded down as LVGL's shift does.
    const int expected = (-43 * c.scale - 15) / 16;
    EXPECT_EQ(font.kerning.Value('P', '.'), expected);
    EXPECT_EQ(font.Glyph(' ')->FineAdvance(), 56);
    EXPECT_EQ(font.Glyph(' ')->advance, 4);
    EXPECT_EQ(font.Glyph('A')->FineAdvance(), 152);

    const std::string bdf = WriteBdfDocument(font);
    EXPECT_NE(bdf.find("\nCOMMENT dotsmith-advance U+0020 3.5\n"), std::string::npos) << bdf;
    EXPECT_NE(bdf.find(c.bdfLine), std::string::npos) << bdf;
    EXPECT_NE(bdf.find("\nDWIDTH 4 0\n"), std::string::npos);
    const BdfDocument document = ReadBdfDocument(bdf);
    ASSERT_EQ(document.error, "");
    EXPECT_EQ(document.warnings, std::vector<std::string>());
    EXPECT_EQ(document.font.kerning, font.kerning);
    EXPECT_EQ(document.font.Glyphs(), font.Glyphs());
    // Kept and unchanged, the file is written back as it was read.
    EXPECT_EQ(WriteBdfDocument(document.font), bdf);

    std::string error;
    const std::string exported = ExportLvgl(document.font, "font", "kerned", error);
    ASSERT_EQ(error, "");
    const SourceFont again = ReadLvgl(exported);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.font.kerning, font.kerning);
    EXPECT_EQ(again.font.Glyphs(), font.Glyphs());
    EXPECT_EQ(LvglWidth(again.font, testing::kKernedText), LvglWidth(font, testing::kKernedText));
}

const KerningCase kKerningCases[] = {
    {"Pairs", false, 20, "\nCOMMENT dotsmith-kerning U+0050 U+002E -3.375\n"},
    {"Classes", true, 24, "\nCOMMENT dotsmith-kerning U+0050 U+002E -4.0625\n"},
};

INSTANTIATE_TEST_SUITE_P(Tables, LvglKerningTest, ::testing::ValuesIn(kKerningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// LVGL 9 measures a font that turns kerning off without its tables.
TEST(LvglKerningOffTest, AFontThatTurnsKerningOffHasNone) {
    std::string text = testing::KernedLvglFont(false, 20);
    const std::string dsc = "    .dsc = &font_dsc,";
    text.replace(text.find(dsc), dsc.size(), "    .kerning = LV_FONT_KERNING_NONE,\n" + dsc);
    const SourceFont read = ReadLvgl(text);
    ASSERT_EQ(read.error, "");
    EXPECT_TRUE(read.font.kerning.Empty());
    EXPECT_EQ(read.font.Glyph(' ')->FineAdvance(), 56);
}

// A font of a glyph each for 'A' to 'Z', advancing 8 dots.
UnicodeFont Letters() {
    UnicodeFont font;
    font.ascent = 8;
    for (int code = 'A'; code <= 'Z'; ++code) {
        PlacedGlyph g;
        g.code = code;
        g.advance = 8;
        font.SetGlyph(g);
    }
    return font;
}

// Pairs all of one kerning each side (every capital against every other)
// take fewer bytes as classes; a few scattered ones as pairs.
TEST(LvglKerningExportTest, WritesClassesWhereTheyAreSmaller) {
    UnicodeFont many = Letters();
    for (int left = 'A'; left <= 'Z'; ++left)
        for (int right = 'A'; right <= 'Z'; ++right) many.kerning.Set(left, right, -8);
    UnicodeFont few = Letters();
    few.kerning.Set('A', 'V', -16);
    few.kerning.Set('L', 'T', -24);
    std::string error;
    const std::string classes = ExportLvgl(many, "font", "", error);
    ASSERT_EQ(error, "");
    EXPECT_NE(classes.find(".kern_dsc = &kern_classes,"), std::string::npos);
    EXPECT_NE(classes.find(".kern_classes = 1,"), std::string::npos);
    EXPECT_NE(classes.find(".left_class_cnt      = 1,"), std::string::npos);
    const std::string pairs = ExportLvgl(few, "font", "", error);
    ASSERT_EQ(error, "");
    EXPECT_NE(pairs.find(".kern_dsc = &kern_pairs,"), std::string::npos);
    EXPECT_NE(pairs.find(".pair_cnt = 2,"), std::string::npos);
    for (const UnicodeFont* font : {&many, &few}) {
        const SourceFont back = ReadLvgl(ExportLvgl(*font, "font", "", error));
        ASSERT_EQ(back.error, "");
        EXPECT_EQ(back.font.kerning, font->kerning);
    }
}

struct ScaleCase {
    const char* name;
    std::vector<int> parts;  // each pair's kerning, in sixteenths of a dot
    const char* scale;       // the kern_scale written
    bool exact;              // whether it gives each value exactly
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.name;
}

class LvglKernScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// Pairs beyond an 8-bit value of sixteenths need a larger kern_scale, one
// that still gives each value exactly; where none does, the smallest that
// reaches them all, each pair the nearest of its steps.
TEST_P(LvglKernScaleTest, GivesEachValueExactlyOrTheNearestStep) {
    const ScaleCase& c = GetParam();
    UnicodeFont font = Letters();
    for (std::size_t i = 0; i < c.parts.size(); ++i)
        font.kerning.Set('A', 'A' + static_cast<int>(i), c.parts[i]);
    std::string error;
    const std::string text = ExportLvgl(font, "font", "", error);
    ASSERT_EQ(error, "");
    EXPECT_NE(text.find(std::string(".kern_scale = ") + c.scale + ","), std::string::npos) << text;
    const Kerning back = ReadLvgl(text).font.kerning;
    if (c.exact) {
        EXPECT_EQ(back, font.kerning);
        return;
    }
    EXPECT_NE(back, font.kerning);
    // A step of the value moves a pair scale / 16 sixteenths, rounded up or down.
    const int step = (std::stoi(c.scale) + kAdvanceParts - 1) / kAdvanceParts;
    for (const auto& [pair, parts] : font.kerning.Pairs())
        EXPECT_LE(2 * std::abs(back.Value(pair.first, pair.second) - parts), step)
            << pair.second << " of " << parts;
}

const ScaleCase kScaleCases[] = {
    {"WithinAByte", {-128, 127, -1, 5}, "16", true},
    {"TwentyDots", {-320, -160}, "40", true},
    {"ADotAndOneHundredTwentyFive", {-16, 2000}, "252", true},
    {"NoneExact", {1, 2000}, "252", false},
    {"NoneExactASixteenthBeside", {-16, -8, 2000}, "252", false},
    {"NoneExactOfAnOutlineAt48", {-156, -35, -1, 7, 43}, "20", false},
};

INSTANTIATE_TEST_SUITE_P(Values, LvglKernScaleTest, ::testing::ValuesIn(kScaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
