// Fonts beyond the image map's box through every format that holds them:
// glyphs larger than 32 x 32, characters above 255, each glyph's own
// advance, written and read back; and what a format cannot hold, refused
// with what does not fit.
#include <gtest/gtest.h>

#include <ostream>

#include "formats/Formats.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/gfx/GfxExport.h"
#include "formats/hex/UnifontHex.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/u8g2/U8g2Font.h"
#include "formats/u8x8/U8x8Font.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

using testing::Drawing;
using testing::PatternedGlyph;

// The font as the format's writer writes it and its reader reads it back.
UnicodeFont WrittenAndRead(const std::string& formatName, const UnicodeFont& font) {
    const ExportFormat* format = FindExportFormat(formatName);
    EXPECT_NE(format, nullptr);
    ExportRequest request;
    request.name = "font";
    std::string error;
    const std::string text = format->write(font, request, error);
    EXPECT_EQ(error, "");
    if (formatName == "bdf") {
        const BdfDocument read = ReadBdfDocument(text);
        EXPECT_EQ(read.error, "");
        return read.font;
    }
    const auto read = ReadSourceFont(ReadCSource(text), "");
    EXPECT_TRUE(read.has_value());
    if (!read) return {};
    EXPECT_EQ(read->error, "");
    return read->font;
}

void ExpectSameDrawing(const UnicodeFont& written, const UnicodeFont& read) {
    ASSERT_EQ(read.Size(), written.Size());
    for (const auto& [codePoint, glyph] : written.Glyphs()) {
        const PlacedGlyph* back = read.Glyph(codePoint);
        ASSERT_NE(back, nullptr) << CodePointName(codePoint);
        EXPECT_EQ(Drawing(*back), Drawing(glyph)) << CodePointName(codePoint);
    }
}

struct UnicodeFontCase {
    const char* name;
    UnicodeFont (*make)();
};

void PrintTo(const UnicodeFontCase& c, std::ostream* out) {
    *out << c.name;
}

// Stand-ins of the libraries' own fonts by size: big digits for clocks and
// meters (36 x 40, 33 x 32, 23 x 33, 20 x 38), a Cyrillic font with the
// euro, and a proportional one.
const UnicodeFontCase kUnicodeFonts[] = {
    {"Big36x40", [] { return testing::BigFont(36, 40, true); }},
    {"Big33x32", [] { return testing::BigFont(33, 32, true); }},
    {"Big23x33", [] { return testing::BigFont(23, 33, false); }},
    {"Digits20x38", [] { return testing::BigFont(20, 38, false); }},
    {"CyrillicAndEuro", testing::CyrillicFont},
    {"Proportional", testing::ProportionalFont},
};

// The format's name as a string, so that a row prints it rather than its address.
class UnicodeRoundTripTest
    : public ::testing::TestWithParam<std::tuple<std::string, UnicodeFontCase>> {};

// Windows-1251's bytes of ASCII, А to я and the euro, as --encoding puts
// them for a format that draws bytes.
std::optional<int> Cp1251(int codePoint) {
    if (codePoint < 0x80) return codePoint;
    if (codePoint >= 0x410 && codePoint <= 0x44F) return codePoint - 0x350;
    if (codePoint == 0x20AC) return 0x88;
    return std::nullopt;
}

TEST_P(UnicodeRoundTripTest, EveryGlyphComesBackAtItsPlaceWithItsAdvance) {
    const auto& [format, font] = GetParam();
    UnicodeFont written = font.make();
    // GFX draws bytes: characters above 255 go on a code page's bytes first.
    if (std::string(format) == "gfx" && written.Glyphs().rbegin()->first > kGfxLastCode) {
        std::string what;
        written = OnCodes(written, Cp1251, what);
        ASSERT_EQ(what, "");
        ASSERT_EQ(written.Glyph(0xC0)->height, 9);  // А stands at its byte
    }
    // A line beyond the glyphs' reach, as fonts have, comes back too.
    written.ascent += 3;
    written.descent += 2;
    const UnicodeFont read = WrittenAndRead(format, written);
    ExpectSameDrawing(written, read);
    EXPECT_EQ(read.ascent, written.ascent);
    EXPECT_EQ(read.descent, written.descent);
}

INSTANTIATE_TEST_SUITE_P(Formats, UnicodeRoundTripTest,
                         ::testing::Combine(::testing::Values("u8g2", "lvgl", "gfx", "bdf"),
                                            ::testing::ValuesIn(kUnicodeFonts)),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

// u8g2_DrawUTF8's lookup of a code above 255, as the library does it: from
// the lookup entry whose last code is not below the code, the glyphs one by
// one to the code or to the table's end.
int U8g2UnicodeEntry(const std::vector<std::uint8_t>& font, int code) {
    const auto word = [&](std::size_t at) { return font[at] << 8 | font[at + 1]; };
    std::size_t table = 23 + word(21);
    std::size_t at = table;
    int last = 0;
    do {
        at += word(table);
        last = word(table + 2);
        table += 4;
    } while (last < code);
    for (;;) {
        const int found = word(at);
        if (found == 0) return -1;
        if (found == code) return static_cast<int>(at);
        at += font[at + 2];
    }
}

// Several lookup entries, one a block of glyphs: every glyph is found where
// it lies, and a code the font lacks is found nowhere.
TEST(U8g2UnicodeTest, TheLibrarysLookupFindsEveryGlyph) {
    std::vector<PlacedGlyph> glyphs;
    for (int code = 0x400; code < 0x400 + 250; ++code)
        glyphs.push_back(PatternedGlyph(code, 5 + code % 4, 7, 0, -6, 8));
    glyphs.push_back(PatternedGlyph('A', 5, 7, 0, -6, 6));
    const U8g2Bytes encoded = EncodeU8g2(testing::FontOf(glyphs));
    ASSERT_EQ(encoded.error, "");
    for (int code = 0x400; code < 0x400 + 250; ++code) {
        const int at = U8g2UnicodeEntry(encoded.bytes, code);
        ASSERT_GT(at, 0) << code;
        EXPECT_EQ(encoded.bytes[at] << 8 | encoded.bytes[at + 1], code);
    }
    EXPECT_EQ(U8g2UnicodeEntry(encoded.bytes, 0x400 + 250), -1);
    EXPECT_EQ(U8g2UnicodeEntry(encoded.bytes, 0x20AC), -1);
}

// u8x8's big tiles: 3 x 6 tiles of 8 dots. Tiles know no baseline: a
// glyph stands on the cell's bottom row.
TEST(U8x8TilesTest, BigTilesComeBack) {
    std::vector<PlacedGlyph> glyphs;
    for (int code = '0'; code <= '9'; ++code)
        glyphs.push_back(PatternedGlyph(code, 22, 44, 1, -45, 24));
    UnicodeFont font = testing::FontOf(glyphs);
    font.ascent = 48;
    font.descent = 0;
    ExpectSameDrawing(font, WrittenAndRead("u8x8", font));
}

struct Refusal {
    const char* name;
    const char* format;
    UnicodeFont font;
    const char* says;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class WhatDoesNotFitTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(WhatDoesNotFitTest, IsNamed) {
    const Refusal& c = GetParam();
    ExportRequest request;
    request.name = "font";
    std::string error;
    const std::string text = FindExportFormat(c.format)->write(c.font, request, error);
    EXPECT_EQ(text, "");
    EXPECT_EQ(error, c.says);
}

const Refusal kRefusals[] = {
    // The library's write(uint8_t) would draw code 1040 as 16 (0x410's low byte).
    {"GfxCodeAboveAByte", "gfx",
     testing::FontOf({PatternedGlyph('A', 5, 5, 0, -4, 6), PatternedGlyph(0x410, 5, 5, 0, -4, 6)}),
     "Adafruit GFX draws bytes (write(uint8_t) and drawChar(unsigned char) take one, and "
     "GFXfont's first and last are read as bytes), so U+0410 (code 1040) could never be drawn: "
     "--encoding NAME puts the characters on the bytes of a code page that holds them (any "
     "iconv knows), or --chars or --range chooses codes up to 255"},
    {"GfxCodeAbove16Bits", "gfx", testing::FontOf({PatternedGlyph(0x1F600, 5, 5, 0, -4, 6)}),
     "Adafruit GFX draws bytes (write(uint8_t) and drawChar(unsigned char) take one, and "
     "GFXfont's first and last are read as bytes), so U+1F600 (code 128512) could never be "
     "drawn: --encoding NAME puts the characters on the bytes of a code page that holds them "
     "(any iconv knows), or --chars or --range chooses codes up to 255"},
    {"GfxAdvanceAbove255", "gfx", testing::FontOf({PatternedGlyph('A', 5, 5, 0, -4, 300)}),
     "the glyph of code 65 advances 300; GFX's advance takes 0 to 255"},
    {"U8g2CodeAbove16Bits", "u8g2", testing::FontOf({PatternedGlyph(0x1F600, 5, 5, 0, -4, 6)}),
     "u8g2 holds codes up to 65535, not 128512: choose the characters with --chars or --range"},
    // Beyond even the 16-bit offsets of LV_FONT_FMT_TXT_LARGE.
    {"LvglFarOffset", "lvgl", testing::FontOf({PatternedGlyph('A', 5, 5, 40000, -4, 6)}),
     "the glyph of U+0041 lies more than 32767 dots from its origin, beyond LVGL's offsets"},
    {"LvglBinaryFarOffset", "lvgl-bin", testing::FontOf({PatternedGlyph('A', 5, 5, 0, -40000, 6)}),
     "the glyph of U+0041 lies more than 32767 dots from its origin, beyond LVGL's offsets"},
    {"LvglNegativeAdvance", "lvgl", testing::FontOf({PatternedGlyph('A', 5, 5, 0, -4, -3)}),
     "the glyph of U+0041 advances -3 dots; LVGL's advance takes none below 0"},
    {"LvglBinaryNegativeAdvance", "lvgl-bin",
     testing::FontOf({PatternedGlyph('A', 5, 5, 0, -4, -3)}),
     "the glyph of U+0041 advances -3 dots; LVGL's advance takes none below 0"},
    {"U8x8CodeAbove255", "u8x8", testing::FontOf({PatternedGlyph(0x410, 8, 8, 0, -7, 8)}),
     "u8x8 holds codes up to 255, not 1040: choose the characters with --chars or --range, or "
     "an --encoding"},
    {"U8x8NoWholeTiles", "u8x8", testing::FontOf({PatternedGlyph('A', 5, 7, 0, -6, 6)}),
     "u8x8 draws tiles of 8 x 8 dots, and a cell of 6 x 7 is no whole number of them"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, WhatDoesNotFitTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Codes further apart than a map's 16-bit offsets take maps of their own.
TEST(LvglMapsTest, CodesFarApartTakeMapsOfTheirOwn) {
    const UnicodeFont font =
        testing::FontOf({PatternedGlyph('A', 5, 7, 0, -6, 6), PatternedGlyph('B', 5, 7, 0, -6, 6),
                         PatternedGlyph(0x1F600, 9, 9, 0, -8, 10)});
    std::string error;
    const std::string text = ExportLvgl(font, "font", "test", error);
    ASSERT_EQ(error, "");
    EXPECT_NE(text.find(".range_start = 65, .range_length = 2, .glyph_id_start = 1"),
              std::string::npos);
    EXPECT_NE(text.find(".range_start = 128512, .range_length = 1, .glyph_id_start = 3"),
              std::string::npos);
    EXPECT_NE(text.find(".cmap_num = 2"), std::string::npos);
    ExpectSameDrawing(font, WrittenAndRead("lvgl", font));
}

TEST(UnifontHexTest, GlyphsOfEachWidthComeBack) {
    UnicodeFont font;
    font.ascent = kHexAscent;
    font.descent = kHexRows - kHexAscent;
    for (const auto& [code, width] :
         {std::pair<int, int>{'A', 8}, {0x4E16, 16}, {0x1F600, 32}, {0x10FFFD, 24}})
        font.SetGlyph(PatternedGlyph(code, width, kHexRows, 0, -(kHexAscent - 1), width));
    std::string error;
    const std::string text = WriteUnifontHex(font, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(text.substr(0, 5), "0041:");
    const HexRead read = ReadUnifontHex(text);
    ASSERT_EQ(read.error, "");
    ExpectSameDrawing(font, read.font);
    EXPECT_EQ(ReadUnifontHex(text, [](int code) { return code == 'A'; }).font.Size(), 1u);
}

// A glyph beyond the cell of 16 rows, 14 above the baseline, is named.
TEST(UnifontHexTest, AGlyphBeyondItsCellIsNamed) {
    std::string error;
    EXPECT_EQ(WriteUnifontHex(testing::FontOf({PatternedGlyph('A', 8, 17, 0, -14, 8)}), error), "");
    EXPECT_EQ(error,
              "the glyph of U+0041 reaches beyond its cell: a .hex glyph is 8, 16, 24 or 32 dots "
              "wide, advancing its width, and 16 rows high, 14 above the baseline and 2 below");
}

struct BrokenHex {
    const char* name;
    const char* text;
    const char* says;
};

void PrintTo(const BrokenHex& c, std::ostream* out) {
    *out << c.name;
}

class BrokenHexTest : public ::testing::TestWithParam<BrokenHex> {};

TEST_P(BrokenHexTest, IsNamedByLineAndColumn) {
    const HexRead read = ReadUnifontHex(GetParam().text);
    EXPECT_EQ(read.error, GetParam().says);
    EXPECT_EQ(read.font.Size(), 0u);
}

const std::string kGlyph = "00000000000000000000000000000000";

const BrokenHex kBrokenHex[] = {
    {"NoColon", "0041 0000\n",
     "line 1, column 1: not a glyph: a code point of 4 to 6 "
     "hexadecimal digits and a colon begin one"},
    {"CodeNotHexadecimal", "00G1:00\n", "line 1, column 3: no hexadecimal digit"},
    {"DigitNotHexadecimal", "0041:0000000000000000000000000000000Z\n",
     "line 1, column 37: no hexadecimal digit"},
    {"TooFewDigits", "0041:0000\n",
     "line 1, column 6: 4 digits: a glyph takes 32, 64, 96 or 128 (16 rows of 8, 16, 24 or 32 "
     "dots)"},
    {"BeyondUnicode", "110000:00000000000000000000000000000000\n",
     "line 1, column 1: U+110000 is beyond Unicode"},
    {"Surrogate", "0041:00000000000000000000000000000000\nDBFF:00000000000000000000000000000000\n",
     "line 2, column 1: U+DBFF is a surrogate code (U+D800 to U+DFFF), which is no character"},
    {"GivenTwice",
     "0041:00000000000000000000000000000000\n\n0041:00000000000000000000000000000000\n",
     "line 3, column 1: U+0041 is given twice"},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenHexTest, ::testing::ValuesIn(kBrokenHex),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
