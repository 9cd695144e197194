// u8g2's font format against the library's own fonts: the header and the
// glyph entry of u8g2_font_6x13_tr, made by its converter from the Misc
// Fixed 6x13 font, and the rules of the bit stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/source/CSourceReader.h"
#include "formats/u8g2/U8g2Font.h"
#include "formats/u8g2/U8g2Source.h"
#include "formats/u8x8/U8x8Font.h"
#include "tests/support/Glyph.h"
#include "tests/support/ImageMapGlyphs.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

using testing::Rows;

// The library's u8g2_font_6x13_tr: its header, and its 'A' at byte 374.
const std::vector<std::uint8_t> kHeader6x13 = {95,  0, 3,   2,  3,   4, 3,  5, 4,   5, 13, 0,
                                               254, 9, 254, 10, 255, 1, 95, 2, 196, 4, 3};
const std::vector<std::uint8_t> kEntryA6x13 = {65, 12, 77, 66, 87, 150, 212, 108, 195, 144, 217, 2};
const Rows kA6x13 = {".#.#.", "#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};

std::vector<int> CodesFromTo(int first, int last) {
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
    ExportRequest request;
    const U8g2Bytes encoded = EncodeU8g2(
        testing::ImageMapGlyphs(font, CodesFromTo(32, 126), 10, "", &request), request.marks);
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
    ExportRequest request;
    const U8g2Bytes encoded = EncodeU8g2(
        testing::ImageMapGlyphs(font, CodesFromTo(65, 90), report.baselineRow, "", &request),
        request.marks);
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
    const U8g2Bytes encoded = EncodeU8g2(testing::ImageMapGlyphs(font, {70}, 31));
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

PlacedGlyph Bar(int x, int top, int advance, int height = 1, int width = 2) {
    PlacedGlyph g;
    g.code = 'A';
    g.width = width;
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
    {"LargestSides", Bar(0, -126, 127, 127, 127), ""},
    {"Wide", Bar(0, 0, 6, 1, 128),
     "the glyph of U+0041 is 128 dots wide; u8g2 draws glyphs up to 127 dots wide and 127 tall"},
    {"Tall", Bar(0, -127, 6, 128),
     "the glyph of U+0041 is 128 dots tall; u8g2 draws glyphs up to 127 dots wide and 127 tall"},
    {"AdvanceBeyondItsByte", Bar(0, 0, 128),
     "the glyph of U+0041 advances 128 dots; u8g2's advance takes -128 to 127"},
    {"AscentBeyondItsByte", Bar(0, -130, 6, 4),
     "the ascent of A lies 131 dots from the baseline; u8g2's header holds -128 to 127"},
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
    const std::vector<std::uint8_t> bytes =
        EncodeU8x8(testing::ImageMapGlyphs(font, {65, 66})).bytes;
    ASSERT_EQ(bytes.size(), 4u + 2 * 16);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{65, 66, 2, 1}));
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[4 + 8 + 1], 0x80);
    EXPECT_EQ(bytes[4 + 16 + 8 + 7], 0x08);
    EXPECT_EQ(std::count(bytes.begin() + 4, bytes.end(), 0), 32 - 3);
}

// Glyphs that each fit may together reach farther than the header's box holds.
TEST(U8g2FontTest, RefusesABoxBeyondTheHeadersByte) {
    PlacedGlyph left = Bar(-100, 0, 6, 1, 100);
    PlacedGlyph right = Bar(50, 0, 6, 1, 100);
    right.code = 'B';
    UnicodeFont font = testing::FontOf({left, right});
    EXPECT_EQ(EncodeU8g2(font).error,
              "the glyphs together take 250 x 1 dots, more than the 127 x 127 of u8g2's header");
}

// Real fonts exported as the library's converter (bdfconv) exports the same
// characters of them: its size (the length it declares the array, the last 0
// the string's own), header and a hash of its bytes, measured once with
// bdfconv from the font's BDF. Each glyph is cropped to its dots, a
// blank one stands at the top of its box, and the header measures 'A', 'g'
// and '(' even where the characters chosen leave them out.
struct ConverterCase {
    const char* name;
    const char* path;
    CodeSpans characters;  // none: every glyph of the font
    std::size_t size;
    std::vector<std::uint8_t> header;
    std::uint32_t hash;  // FNV-1a of every byte
};

void PrintTo(const ConverterCase& c, std::ostream* out) {
    *out << c.name;
}

std::uint32_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t hash = 0x811C9DC5u;
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x01000193u;
    return hash;
}

// The whole font, as import reads it: unifont once for all its rows.
const DocumentRead& WholeFont(const std::string& path) {
    static std::map<std::string, DocumentRead> read;
    const auto found = read.find(path);
    if (found != read.end()) return found->second;
    DocumentRead& font = read[path];
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".hex") == 0) {
        font = ReadFontDocumentFile(path, DocumentKind::Hex);
    } else {
        FontBytes bytes = ReadFontFile(path);
        font = bytes.error.empty() ? ReadFontDocument(std::move(bytes.data), {})
                                   : DocumentRead{bytes.error, {}, {}, {}, {}};
    }
    return font;
}

class U8g2ConverterTest : public ::testing::TestWithParam<ConverterCase> {};

TEST_P(U8g2ConverterTest, WritesTheConvertersBytes) {
    const ConverterCase& c = GetParam();
    if (!std::ifstream(c.path)) GTEST_SKIP() << c.path << " is not installed";
    const DocumentRead& read = WholeFont(c.path);
    ASSERT_EQ(read.error, "");
    CodeSpans missing;
    const U8g2Bytes encoded = EncodeU8g2(
        c.characters.Empty() ? read.font : ChosenGlyphs(read.font, c.characters, &missing));
    ASSERT_TRUE(missing.Empty());
    ASSERT_EQ(encoded.error, "");
    EXPECT_EQ(encoded.bytes.size(), c.size);
    ASSERT_GE(encoded.bytes.size(), 23u);
    EXPECT_EQ(std::vector<std::uint8_t>(encoded.bytes.begin(), encoded.bytes.begin() + 23),
              c.header);
    EXPECT_EQ(Fnv1a(encoded.bytes), c.hash);
}

#define MISC "/usr/share/fonts/X11/misc/"
#define DPI75 "/usr/share/fonts/X11/75dpi/"

const CodeSpans kAscii{{0x20, 0x7E}};
const CodeSpans kLatin1{{0x20, 0x7E}, {0xA0, 0xFF}};

const ConverterCase kConverterCases[] = {
    {"UnifontAsciiCyrillicEuro",
     MISC "unifont.pcf.gz",
     CodeSpans{{0x20, 0x7E}, {0x410, 0x44F}, {0x20AC, 0x20AC}},
     2210,
     {160, 0, 3, 2, 4, 4, 4, 5, 5, 8, 16, 0, 254, 10, 254, 11, 255, 1, 140, 3, 25, 4, 146},
     0xe95505f1},
    {"UnifontHexAsciiCyrillicEuro",
     "/usr/share/unifont/unifont.hex",
     CodeSpans{{0x20, 0x7E}, {0x410, 0x44F}, {0x20AC, 0x20AC}},
     2210,
     {160, 0, 3, 2, 4, 4, 4, 5, 5, 8, 16, 0, 254, 10, 254, 11, 255, 1, 140, 3, 25, 4, 146},
     0xe95505f1},
    {"UnifontAsciiAllCyrillicEuro",
     MISC "unifont.pcf.gz",
     CodeSpans{{0x20, 0x7E}, {0x400, 0x4FF}, {0x20AC, 0x20AC}},
     5583,
     {96, 0, 3, 2, 4, 4, 4, 5, 6, 15, 16, 0, 254, 10, 254, 11, 255, 1, 146, 3, 36, 4, 158},
     0xc72442f8},
    // 512 glyphs of the Unicode table: five blocks of its lookup.
    {"UnifontCjkBlocks",
     MISC "unifont.pcf.gz",
     CodeSpans{{0x20, 0x7E}, {0x4E00, 0x4FFF}},
     21180,
     {95, 0, 3, 2, 4, 5, 5, 5, 6, 15, 16, 0, 254, 10, 254, 11, 255, 1, 155, 3, 51, 4, 184},
     0x0e7f83ce},
    {"UnifontWholeBmp",
     MISC "unifont.pcf.gz",
     CodeSpans{},
     2014283,
     {254, 0, 3, 2, 5, 5, 5, 5, 6, 16, 16, 0, 254, 10, 254, 11, 255, 5, 212, 7, 111, 18, 236},
     0xdd3f4ef9},
    {"HelvR12Ascii",
     DPI75 "helvR12.pcf.gz",
     kAscii,
     1110,
     {95, 0, 3, 2, 4, 4, 2, 5, 5, 11, 13, 0, 253, 9, 253, 9, 253, 1, 108, 2, 243, 4, 57},
     0xd3bd7db4},
    {"HelvR12Latin1",
     DPI75 "helvR12.pcf.gz",
     kLatin1,
     2371,
     {191, 0, 3, 2, 4, 4, 2, 5, 5, 11, 15, 0, 253, 9, 253, 9, 253, 1, 108, 2, 243, 9, 38},
     0xb0ccd2db},
    // Digits alone: the header still measures the font's 'A', 'g' and '('.
    {"HelvR12Digits",
     DPI75 "helvR12.pcf.gz",
     CodeSpans{{'0', '9'}},
     146,
     {10, 0, 3, 2, 3, 4, 2, 1, 4, 6, 9, 0, 0, 9, 253, 9, 253, 0, 0, 0, 0, 0, 117},
     0xb7e8e506},
    {"NcenB24SpaceDigits",
     DPI75 "ncenB24.pcf.gz",
     CodeSpans{{' ', ' '}, {'0', '9'}},
     326,
     {11, 0, 4, 4, 4, 5, 3, 2, 5, 13, 18, 0, 0, 18, 251, 18, 253, 0, 0, 0, 0, 1, 41},
     0x3538cf60},
    {"Misc6x13Latin1",
     MISC "6x13.pcf.gz",
     kLatin1,
     2161,
     {191, 0, 3, 2, 3, 4, 3, 5, 4, 5, 13, 0, 254, 9, 254, 10, 255, 1, 95, 2, 196, 8, 84},
     0x236e4648},
    {"Misc5x7Latin1",
     MISC "5x7.pcf.gz",
     kLatin1,
     1612,
     {191, 0, 2, 2, 3, 3, 3, 4, 4, 5, 7, 0, 255, 6, 255, 6, 0, 1, 10, 2, 22, 6, 47},
     0xe54e07a2},
};

#undef MISC
#undef DPI75

INSTANTIATE_TEST_SUITE_P(Fonts, U8g2ConverterTest, ::testing::ValuesIn(kConverterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The width u8g2_GetUTF8Width gives a string of these codes (in the font's
// 8-bit table): the advances, but the last glyph's own width and x offset for
// its advance unless it is blank, and the first glyph's x offset when
// positive (the library's balanced width, its default).
int StringWidth(const U8g2Glyphs& font, const std::string& text) {
    int width = 0;
    const PlacedGlyph* last = nullptr;
    const PlacedGlyph* first = nullptr;
    for (const char c : text)
        for (const PlacedGlyph& g : font.glyphs)
            if (g.code == static_cast<unsigned char>(c)) {
                width += g.advance;
                last = &g;
                if (!first) first = &g;
            }
    if (last && last->width != 0) {
        width += last->width + last->x - last->advance;
        if (first->x > 0) width += first->x;
    }
    return width;
}

// A blank glyph's box is no dot wide: a string ending in a space is as
// wide as its advances say.
TEST(U8g2FontTest, ASpaceIsAsWideAsItsAdvance) {
    const std::string path = "/usr/share/fonts/X11/75dpi/helvR12.pcf.gz";
    if (!std::ifstream(path)) GTEST_SKIP() << path << " is not installed";
    const DocumentRead& read = WholeFont(path);
    ASSERT_EQ(read.error, "");
    const U8g2Bytes encoded = EncodeU8g2(ChosenGlyphs(read.font, kAscii));
    ASSERT_EQ(encoded.error, "");
    const U8g2Glyphs decoded = DecodeU8g2(std::string(encoded.bytes.begin(), encoded.bytes.end()));
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(StringWidth(decoded, " "), read.font.Glyph(' ')->advance);
    EXPECT_EQ(StringWidth(decoded, "Hi "), StringWidth(decoded, "Hi") - StringWidth(decoded, "i") +
                                               read.font.Glyph('i')->advance +
                                               read.font.Glyph(' ')->advance);
}

// A frame, dots only on its edge: its long blank runs take the converter's
// widest field of zeros, and the glyph its size.
struct FrameCase {
    const char* name;
    int side;
    std::size_t size;  // the array bdfconv declares, of the font of this one glyph
};

void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class U8g2FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(U8g2FrameTest, TakesWhatTheConverterTakes) {
    const int side = GetParam().side;
    PlacedGlyph frame;
    frame.code = 'A';
    frame.width = frame.height = frame.advance = side;
    frame.top = -(side - 1);
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            frame.dots.push_back(row == 0 || row == side - 1 || column == 0 || column == side - 1);
    const U8g2Bytes encoded = EncodeU8g2(testing::FontOf({frame}));
    ASSERT_EQ(encoded.error, "");
    EXPECT_EQ(encoded.bytes.size(), GetParam().size);
    const U8g2Glyphs decoded = DecodeU8g2(std::string(encoded.bytes.begin(), encoded.bytes.end()));
    ASSERT_EQ(decoded.error, "");
    ASSERT_EQ(decoded.glyphs.size(), 1u);
    EXPECT_EQ(decoded.glyphs[0], frame);
}

INSTANTIATE_TEST_SUITE_P(Frames, U8g2FrameTest,
                         ::testing::Values(FrameCase{"Side127", 127, 62},
                                           FrameCase{"Side100", 100, 57}),
                         [](const auto& info) { return std::string(info.param.name); });

// A font of digits and a space, as u8g2's own fonts of digits are: the
// header states the descent of a 'g' and the '(' it does not hold, and the
// space stands 1 dot right of the cursor. Read back, it is written back the
// same, byte for byte.
TEST(U8g2FontTest, AFontReadBackIsWrittenBackTheSame) {
    std::vector<PlacedGlyph> glyphs;
    PlacedGlyph space;
    space.code = ' ';
    space.x = 1;
    space.top = -12;
    space.advance = 9;
    glyphs.push_back(space);
    for (int code = '0'; code <= '9'; ++code)
        glyphs.push_back(testing::PatternedGlyph(code, 7, 13, 1, -12, 9));
    UnicodeFont font = testing::FontOf(glyphs);
    font.marks = {14, -8, 15, -4};
    const U8g2Bytes written = EncodeU8g2(font);
    ASSERT_EQ(written.error, "");
    // The header's ascent of A, descent of g, ascent and descent of '('.
    EXPECT_EQ(std::vector<std::uint8_t>(written.bytes.begin() + 13, written.bytes.begin() + 17),
              (std::vector<std::uint8_t>{14, 256 - 8, 15, 256 - 4}));

    const std::string source = U8g2CSource("digits", "U8G2_FONT_SECTION", written.bytes, "");
    const SourceFont read = ReadU8g2SourceFont(ReadCSource(source), "digits");
    ASSERT_EQ(read.error, "");
    ASSERT_NE(read.font.Glyph(' '), nullptr);
    EXPECT_EQ(read.font.Glyph(' ')->x, 1);
    EXPECT_EQ(read.font.descent, 8);  // as far as the 'g' it lacks
    const U8g2Bytes again = EncodeU8g2(read.font);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.bytes, written.bytes);

    // Kept as a BDF document, which states the marks of the glyphs it lacks.
    const std::string bdf = WriteBdfDocument(read.font);
    EXPECT_NE(bdf.find("COMMENT dotsmith-mark descent-g -8\n"), std::string::npos) << bdf;
    const BdfDocument document = ReadBdfDocument(bdf);
    ASSERT_EQ(document.error, "");
    const U8g2Bytes throughBdf = EncodeU8g2(document.font);
    ASSERT_EQ(throughBdf.error, "");
    EXPECT_EQ(throughBdf.bytes, written.bytes);
}

}  // namespace
}  // namespace dotsmith
