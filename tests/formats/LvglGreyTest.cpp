// LVGL fonts of 2, 4 and 8 bits a pixel: the plain bitmap as LVGL's font
// format describes it (each glyph's pixels one after another, bpp bits each,
// the first in the highest bits, the glyph padded to a byte), checked by a
// decoder of the tests' own and read back by the reader, level for level.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/source/CSourceReader.h"
#include "formats/source/SourceRead.h"
#include "tests/formats/LvglDecoded.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

struct GreyPackedCase {
    const char* name;
    int depth;
    std::vector<std::uint8_t> levels;
    std::vector<long> bytes;  // as LVGL's format packs them
};

void PrintTo(const GreyPackedCase& c, std::ostream* out) {
    *out << c.name;
}

const GreyPackedCase kGreyPacked[] = {
    // 00 01 10 | 11 11 01, padded: 0001 1011 | 1101 0000
    {"TwoBits", 2, {0, 1, 2, 3, 3, 1}, {0x1B, 0xD0}},
    // Rows run on without padding: the second row starts in the second byte.
    {"FourBits", 4, {0, 7, 15, 1, 2, 3}, {0x07, 0xF1, 0x23}},
    {"EightBits", 8, {0, 0x80, 0xFF, 1, 0x7F, 0xFE}, {0x00, 0x80, 0xFF, 0x01, 0x7F, 0xFE}},
};

class LvglPackedTest : public ::testing::TestWithParam<GreyPackedCase> {};

TEST_P(LvglPackedTest, BitmapIsPackedAtTheFontsBpp) {
    const GreyPackedCase& c = GetParam();
    std::string error;
    const std::string text =
        ExportLvgl(testing::OneGreyGlyph(c.depth, c.levels), "f", "grey", error);
    ASSERT_EQ(error, "");
    EXPECT_NE(text.find(".bpp = " + std::to_string(c.depth) + ","), std::string::npos);
    EXPECT_EQ(LvglArrayAfter(text, "glyph_bitmap[] ="), c.bytes);
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, c.depth);
    EXPECT_EQ(read.font.Glyph('A')->dots, c.levels);
}

INSTANTIATE_TEST_SUITE_P(Depths, LvglPackedTest, ::testing::ValuesIn(kGreyPacked),
                         [](const auto& info) { return std::string(info.param.name); });

// A font of one bit is written as it always was.
TEST(LvglGreyTest, OneBitStaysOneBit) {
    std::string error;
    const std::string text =
        ExportLvgl(testing::OneGreyGlyph(1, {1, 0, 1, 0, 1, 0}), "f", "mono", error);
    ASSERT_EQ(error, "");
    EXPECT_NE(text.find(".bpp = 1,"), std::string::npos);
    EXPECT_EQ(LvglArrayAfter(text, "glyph_bitmap[] ="), (std::vector<long>{0xA8}));
}

TEST(LvglGreyTest, AGreyFontIsNoImageMap) {
    std::string error;
    const std::string text =
        ExportLvgl(testing::OneGreyGlyph(4, {0, 7, 15, 1, 2, 3}), "grey_font", "grey", error);
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    FontMap map;
    map.SetDefaults();
    const SourceRead fitted = FitSourceFont(read, 0, 255, map);
    EXPECT_EQ(fitted.error, "grey_font: the font has 4 bits a dot, and an image map holds one");
    EXPECT_FALSE(map.Cell('A', 1, 0));
}

const std::string kDejaVuSansTtf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct GreyDejaVuCase {
    const char* name;
    int depth;
    bool compress = false;
};

void PrintTo(const GreyDejaVuCase& c, std::ostream* out) {
    *out << c.name;
}

const GreyDejaVuCase kGreyDejaVuDepths[] = {{"TwoBits", 2},
                                            {"FourBits", 4},
                                            {"EightBits", 8},
                                            {"TwoBitsCompressed", 2, true},
                                            {"FourBitsCompressed", 4, true}};

class LvglDejaVuTest : public ::testing::TestWithParam<GreyDejaVuCase> {};

// DejaVu Sans in grey, plain and compressed: what the file holds, decoded as
// LVGL draws it, is
// each glyph cropped to its ink, level for level; and the reader agrees.
TEST_P(LvglDejaVuTest, DecodesToTheFontsLevels) {
    if (!std::filesystem::exists(kDejaVuSansTtf)) GTEST_SKIP() << "DejaVu Sans is not installed";
    DocumentOptions options;
    options.depth = GetParam().depth;
    options.codePoints = CodeSpans{{0x21, 0x7E}};
    const DocumentRead imported = ReadFreeTypeFont(ReadFontFile(kDejaVuSansTtf).data, options);
    ASSERT_EQ(imported.error, "");
    std::string error;
    const std::string text =
        ExportLvgl(imported.font, "dejavu", "grey", error, GetParam().compress);
    ASSERT_EQ(error, "");
    const auto decoded = LvglDecodedGlyphs(text, GetParam().depth);
    ASSERT_EQ(decoded.size(), imported.font.Size() + 1);  // and the reserved id 0
    std::size_t id = 1;
    for (const auto& [codePoint, glyph] : imported.font.Glyphs())
        EXPECT_EQ(decoded[id++], CroppedToInk(glyph).dots) << CodePointName(codePoint);
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, GetParam().depth);
    for (const auto& [codePoint, glyph] : imported.font.Glyphs())
        EXPECT_EQ(read.font.Glyph(codePoint)->dots, CroppedToInk(glyph).dots)
            << CodePointName(codePoint);
}

INSTANTIATE_TEST_SUITE_P(DejaVuSans, LvglDejaVuTest, ::testing::ValuesIn(kGreyDejaVuDepths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
