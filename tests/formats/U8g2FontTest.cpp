// u8g2's font format against the library's own fonts: the header and the
// glyph entry of u8g2_font_6x13_tr, made by its converter from the Misc
// Fixed 6x13 font, and the rules of the bit stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fontimport/FontImport.h"
#include "formats/u8g2/U8g2Font.h"
#include "formats/u8g2/U8g2Source.h"
#include "formats/u8x8/U8x8Font.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::Rows;

// The library's u8g2_font_6x13_tr: its header, and its 'A' at byte 374.
const std::vector<std::uint8_t> kHeader6x13 = {95,  0, 3,   2,  3,   4, 3,  5, 4,   5, 13, 0,
                                               254, 9, 254, 10, 255, 1, 95, 2, 196, 4, 3};
const std::vector<std::uint8_t> kEntryA6x13 = {65, 12, 77, 66, 87, 150, 212, 108, 195, 144, 217, 2};
const Rows kA6x13 = {".#.#.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};

std::vector<int> Span(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

Rows Picture(const PlacedGlyph& g) {
    Rows rows(g.height, std::string(g.width, '.'));
    for (int row = 0; row < g.height; ++row)
        for (int column = 0; column < g.width; ++column)
            if (g.Dot(column, row)) rows[row][column] = '#';
    return rows;
}

// One of the Misc Fixed fonts of xfonts-base, with codes 32 to 126.
ImportReport ImportMiscFixed(const std::string& name, FontMap& font) {
    font.SetDefaults();
    return ImportFont("/usr/share/fonts/X11/misc/" + name, ImportOptions{}, font);
}

TEST(U8g2FontTest, SixByThirteenIsTheLibrarysOwnByteForByte) {
    FontMap font;
    const ImportReport report = ImportMiscFixed("6x13-ISO8859-1.pcf.gz", font);
    if (report.error.find("cannot") != std::string::npos) GTEST_SKIP() << "xfonts-base missing";
    ASSERT_EQ(report.error, "");
    const U8g2Bytes encoded = EncodeU8g2(font, Span(32, 126), 10);
    ASSERT_EQ(encoded.error, "");
    EXPECT_EQ(encoded.bytes.size(), 1056u);
    EXPECT_EQ(std::vector<std::uint8_t>(encoded.bytes.begin(), encoded.bytes.begin() + 23),
              kHeader6x13);
    EXPECT_EQ(std::vector<std::uint8_t>(encoded.bytes.begin() + 374, encoded.bytes.begin() + 386),
              kEntryA6x13);
}

// A run of zeros of the longest length its field holds stays one pair with
// the ones after it, as the library's converter writes it: the capitals of
// the 5x7 font take the converter's 245 bytes, not the 262 a pair of its own
// for each such run took.
TEST(U8g2FontTest, ARunOfTheLongestLengthIsNoPairOfItsOwn) {
    FontMap font;
    const ImportReport report = ImportMiscFixed("5x7.pcf.gz", font);
    if (report.error.find("cannot") != std::string::npos) GTEST_SKIP() << "xfonts-base missing";
    ASSERT_EQ(report.error, "");
    const U8g2Bytes encoded = EncodeU8g2(font, Span(65, 90), report.baselineRow);
    ASSERT_EQ(encoded.error, "");
    EXPECT_LE(encoded.bytes.size(), 245u);
    const U8g2Glyphs decoded = DecodeU8g2(std::string(encoded.bytes.begin(), encoded.bytes.end()));
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.glyphs.size(), 26u);
}

// The library's own 'A', decoded by the rules of the format alone.
TEST(U8g2FontTest, DecodesTheLibrarysGlyph) {
    std::string bytes(kHeader6x13.begin(), kHeader6x13.end());
    for (int field : {17, 18, 19, 20}) bytes[field] = 0;  // 'A' first, no 'a'
    bytes[21] = 0;
    bytes[22] = static_cast<char>(kEntryA6x13.size() + 2);
    bytes.append(kEntryA6x13.begin(), kEntryA6x13.end());
    bytes += std::string("\0\0\0\4\377\377\0", 7);
    const U8g2Glyphs decoded = DecodeU8g2(bytes);
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.glyphs.size(), 1u);
    const PlacedGlyph& a = decoded.glyphs[0];
    EXPECT_EQ(a.code, 65);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.top, -8);  // 9 rows above the baseline, the cursor's row the lowest
    EXPECT_EQ(a.advance, 6);
    EXPECT_EQ(Picture(a), (Rows{"..#..", kA6x13[0], kA6x13[1], kA6x13[2], kA6x13[3], kA6x13[4],
                                kA6x13[5], kA6x13[6], kA6x13[7]}));
}

TEST(U8g2FontTest, AGlyphOfMoreThan255BytesNamesItsCode) {
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(32, 32, 70, 70, 0);
    // Runs of 1, 1, 2, 1 zeros and ones: no pair repeats the one before.
    for (int i = 0; i < 32 * 32; ++i)
        if (i % 5 == 1 || i % 5 == 4) font.SetCell(70, i % 32, i / 32, 1);
    const U8g2Bytes encoded = EncodeU8g2(font, {70}, 31);
    EXPECT_NE(encoded.error.find("the glyph of code 70 takes"), std::string::npos) << encoded.error;
    EXPECT_NE(encoded.error.find("more than 255"), std::string::npos) << encoded.error;
}

struct Hostile {
    const char* name;
    std::string bytes;
};

void PrintTo(const Hostile& c, std::ostream* out) {
    *out << c.name;
}

class U8g2RefusalTest : public ::testing::TestWithParam<Hostile> {};

TEST_P(U8g2RefusalTest, IsAnErrorNotACrash) {
    const U8g2Glyphs decoded = DecodeU8g2(GetParam().bytes);
    EXPECT_NE(decoded.error, "");
}

std::string WithEntry(std::string entry, bool ended = true) {
    std::string bytes(kHeader6x13.begin(), kHeader6x13.end());
    bytes.replace(17, 6, std::string(6, '\0'));
    return bytes + entry + (ended ? std::string("\0\0", 2) : "");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, U8g2RefusalTest,
    ::testing::Values(Hostile{"Short", std::string(10, '\0')},
                      Hostile{"WideField",
                              std::string("\1\0\3\2\11\4\3\5\4", 9) + std::string(16, '\0')},
                      Hostile{"EntryPastTheEnd", WithEntry("A\377\1\2")},
                      Hostile{"NoEnd", WithEntry(std::string("A\14", 2) + "MBW\226\324", false)},
                      Hostile{"RunsPastTheEntry", WithEntry(std::string("A\5MBW", 5))}),
    [](const auto& info) { return std::string(info.param.name); });

// What u8g2's fields and header cannot hold is refused before anything is
// written; what they can is read back as it was.
struct FieldCase {
    const char* name;
    PlacedGlyph glyph;
    const char* error;  // empty: the font reads back the same
};

void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class U8g2FieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(U8g2FieldTest, RefusesWhatItsOwnReaderWouldRefuse) {
    const FieldCase& c = GetParam();
    UnicodeFont font;
    ASSERT_EQ(font.SetGlyph(c.glyph), "");
    font.ascent = 4;
    font.descent = 0;
    const U8g2Bytes encoded = EncodeU8g2(font);
    EXPECT_EQ(encoded.error, c.error);
    if (!encoded.error.empty()) return;
    const U8g2Glyphs decoded = DecodeU8g2(std::string(encoded.bytes.begin(), encoded.bytes.end()));
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.glyphs.size(), 1u);
    EXPECT_EQ(decoded.glyphs[0].x, c.glyph.x);
    EXPECT_EQ(decoded.glyphs[0].top, c.glyph.top);
    EXPECT_EQ(decoded.glyphs[0].advance, c.glyph.advance);
    EXPECT_EQ(Picture(decoded.glyphs[0]), Picture(c.glyph));
}

PlacedGlyph Bar(int x, int top, int advance, int height = 1) {
    PlacedGlyph g;
    g.code = 'A';
    g.width = 2;
    g.height = height;
    g.x = x;
    g.top = top;
    g.advance = advance;
    g.dots.assign(static_cast<std::size_t>(g.width) * height, 1);
    return g;
}

const FieldCase kFieldCases[] = {
    {"FarthestFitting", Bar(-128, -126, 127), ""},
    {"FarLeft", Bar(-1024, 0, 6),
     "the glyph of U+0041 lies -1024 dots from its origin; u8g2's offsets take -128 to 127"},
    {"FarBelow", Bar(0, 200, 6),
     "the glyph of U+0041 lies -200 dots from its origin; u8g2's offsets take -128 to 127"},
    {"WideAdvance", Bar(0, 0, 200),
     "the glyph of U+0041 advances 200 dots; u8g2's advance takes -128 to 127"},
    {"AscentBeyondItsByte", Bar(0, -254, 6, 128),
     "the ascent of A lies 255 dots from the baseline; u8g2's header holds -128 to 127"},
};

INSTANTIATE_TEST_SUITE_P(Glyphs, U8g2FieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(U8g2SourceTest, EscapesAsTheLibrarysConverterDoesAndFormsNoTrigraph) {
    const std::vector<std::uint8_t> bytes = {'A', '0', '"', '\\', 200, 9, '?', '?', '=', 0};
    EXPECT_EQ(U8g2CSource("f", "U8G2_FONT_SECTION", bytes, ""),
              "/*\n*/\nconst uint8_t f[10] U8G2_FONT_SECTION(\"f\") =\n"
              "  \"A\\60\\42\\134\\310\\11?\\77=\";\n");
}

TEST(U8x8FontTest, TilesRunRowByRowWithTheTopRowInBitZero) {
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(16, 8, 65, 66, 0);
    font.SetCell(65, 0, 0, 1);   // first tile, first column, top row
    font.SetCell(65, 9, 7, 1);   // second tile, second column, bottom row
    font.SetCell(66, 15, 3, 1);  // code 66's second tile, last column
    const std::vector<std::uint8_t> bytes = EncodeU8x8(font, {65, 66});
    ASSERT_EQ(bytes.size(), 4u + 2 * 16);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{65, 66, 2, 1}));
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[4 + 8 + 1], 0x80);
    EXPECT_EQ(bytes[4 + 16 + 8 + 7], 0x08);
    EXPECT_EQ(std::count(bytes.begin() + 4, bytes.end(), 0), 32 - 3);
}

}  // namespace
}  // namespace dotsmith
