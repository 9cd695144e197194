// LVGL's binary font: what the writer writes, decoded by the test's own
// reading of the layout, level for level at every depth, with kerning as
// pairs and as classes; read back by the reader the same; a real font the
// same after the trip; and files that lie refused with the table and field
// that lie, the font left empty.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"
#include "fontmap/GlyphInk.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "formats/lvgl/LvglBinary.h"
#include "formats/lvgl/LvglBitmaps.h"
#include "tests/formats/LvglBinaryDecoder.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

using testing::BinFont;
using testing::DecodeLvglBinary;

// A glyph of levels at depth: a frame of the top level (so that cropping
// keeps the box), inside a pattern of every level.
PlacedGlyph LevelGlyph(int code, int width, int height, int x, int top, int advance, int depth) {
    PlacedGlyph g = testing::PatternedGlyph(code, width, height, x, top, advance);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const bool edge = row == 0 || column == 0 || row == height - 1 || column == width - 1;
            g.dots[row * width + column] = static_cast<std::uint8_t>(
                edge ? TopLevel(depth) : (row * 7 + column * 3 + code) % (TopLevel(depth) + 1));
        }
    return g;
}

enum class Kerned { None, Pairs, Classes };

// Letters above and below the baseline, one left of its origin, a space, a
// Cyrillic letter and an emoji far from the rest, one advance between dots.
UnicodeFont LevelFont(int depth, Kerned kerned) {
    PlacedGlyph t = LevelGlyph('T', 7, 7, 0, -6, 7, depth);
    t.fineAdvance = 7 * kAdvanceParts + 5;
    UnicodeFont font = testing::FontOf(
        {LevelGlyph('A', 5, 7, 0, -6, 6, depth), LevelGlyph('g', 4, 6, 0, -3, 5, depth),
         LevelGlyph('j', 3, 8, -1, -5, 3, depth), testing::PatternedGlyph(' ', 0, 0, 0, 0, 3), t,
         LevelGlyph(0x416, 7, 7, 0, -6, 8, depth), LevelGlyph(0x1F600, 9, 9, 0, -8, 10, depth)});
    font.depth = depth;
    if (kerned == Kerned::Pairs) {
        font.kerning.Set('A', 'T', -32);
        font.kerning.Set('T', 'A', -24);
        font.kerning.Set('T', 'g', -16);
    } else if (kerned == Kerned::Classes) {
        // Every one of these before every one: one class each side.
        for (const int left : {'A', 'T', 'g', 'j'})
            for (const int right : {int{'A'}, int{'T'}, int{'g'}, int{'j'}, 0x416})
                font.kerning.Set(left, right, -16);
    }
    return font;
}

std::string WrittenBinary(const UnicodeFont& font) {
    std::string error;
    const std::string file = WriteLvglBinary(font, LvglPlainCoding(), error);
    EXPECT_EQ(error, "");
    return file;
}

// What LVGL adds for a value at kern_scale: (value * scale) >> 4, rounded down.
int Scaled(int value, int scale) {
    return static_cast<int>(std::floor(value * scale / 16.0));
}

// The decoded glyphs, codes and kerning are the font's, cropped to its ink;
// its bitmaps plain (compression 0) unless compression says otherwise.
void ExpectDecodedAs(const UnicodeFont& font, const BinFont& decoded, int compression = 0) {
    ASSERT_EQ(decoded.error, "");
    EXPECT_EQ(decoded.bpp, font.depth);
    EXPECT_EQ(decoded.compression, compression);
    EXPECT_EQ(decoded.ascent, font.ascent);
    EXPECT_EQ(decoded.descent, -font.descent);
    ASSERT_EQ(decoded.glyphs.size(), font.Size());
    for (const auto& [code, glyph] : font.Glyphs()) {
        SCOPED_TRACE(CodePointName(code));
        const PlacedGlyph ink = CroppedToInk(glyph);
        const testing::BinGlyph& g = decoded.glyphs.at(code);
        EXPECT_EQ(g.advance, glyph.FineAdvance());
        EXPECT_EQ(g.width, ink.width);
        EXPECT_EQ(g.height, ink.height);
        if (ink.Empty()) continue;
        EXPECT_EQ(g.x, ink.x);
        EXPECT_EQ(g.y, -(ink.top + ink.height - 1));  // up from the baseline to the bottom row
        EXPECT_EQ(g.levels, std::vector<int>(ink.dots.begin(), ink.dots.end()));
    }
    ASSERT_EQ(decoded.kerning.size(), font.kerning.Size());
    for (const auto& [pair, value] : decoded.kerning)
        EXPECT_EQ(Scaled(value, decoded.kernScale), font.kerning.Pairs().at(pair))
            << pair.first << " " << pair.second;
}

// The reader gives back every glyph, its levels, the line and the kerning.
void ExpectReadAs(const UnicodeFont& font, const SourceFont& read) {
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, font.depth);
    EXPECT_EQ(read.font.ascent, font.ascent);
    EXPECT_EQ(read.font.descent, font.descent);
    ASSERT_EQ(read.font.Size(), font.Size());
    for (const auto& [code, glyph] : font.Glyphs())
        EXPECT_EQ(*read.font.Glyph(code), CroppedToInk(glyph)) << CodePointName(code);
    EXPECT_EQ(read.font.kerning.Pairs(), font.kerning.Pairs());
}

struct DepthCase {
    const char* name;
    int depth;
    Kerned kerned;
    int kernFormat;  // the kern table's: 0 pairs, 3 classes, -1 none
};

void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.name;
}

class LvglBinaryDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(LvglBinaryDepthTest, DecodesLevelForLevelAndReadsBack) {
    const DepthCase& c = GetParam();
    const UnicodeFont font = LevelFont(c.depth, c.kerned);
    const std::string file = WrittenBinary(font);
    const BinFont decoded = DecodeLvglBinary(file);
    ExpectDecodedAs(font, decoded);
    EXPECT_EQ(decoded.kernFormat, c.kernFormat);
    // The loaders find each table where the one before it ends, kern only
    // when the head counts four.
    std::vector<std::string> order = {"head", "cmap", "loca", "glyf"};
    if (c.kerned != Kerned::None) order.push_back("kern");
    EXPECT_EQ(decoded.tableNames, order);
    EXPECT_EQ(decoded.tables, static_cast<int>(order.size()) - 1);  // the head counts no head
    // Each glyph's fields fill whole bytes: LVGL 8.0's loader misplaces the
    // last bits of a bitmap that starts within a byte.
    EXPECT_EQ((decoded.advanceBits + 2 * decoded.xyBits + 2 * decoded.whBits) % 8, 0);
    // An advance between whole dots is kept in sixteenths.
    EXPECT_EQ(decoded.advanceFormat, 1);
    ExpectReadAs(font, ReadLvglBinaryFont(file));
    // Known by its head, and read as a font document.
    EXPECT_TRUE(IsBinaryFontFile(file));
    const DocumentRead document = ReadFontDocument(file, {});
    ASSERT_EQ(document.error, "");
    EXPECT_EQ(document.font.depth, c.depth);
    EXPECT_EQ(document.font.Size(), font.Size());
}

const DepthCase kDepthCases[] = {
    {"OneBitPairs", 1, Kerned::Pairs, 0},        {"TwoBitsClasses", 2, Kerned::Classes, 3},
    {"FourBitsPairs", 4, Kerned::Pairs, 0},      {"FourBitsUnkerned", 4, Kerned::None, -1},
    {"EightBitsClasses", 8, Kerned::Classes, 3}, {"EightBitsPairs", 8, Kerned::Pairs, 0},
};

INSTANTIATE_TEST_SUITE_P(Depths, LvglBinaryDepthTest, ::testing::ValuesIn(kDepthCases),
                         [](const auto& info) { return std::string(info.param.name); });

class LvglBinaryCompressedTest : public ::testing::TestWithParam<DepthCase> {};

// Compressed as the C font is, each glyph's stream after its fields, and read
// back level for level; LVGL's run-length coding holds less than the rows.
TEST_P(LvglBinaryCompressedTest, DecodesLevelForLevelAndReadsBack) {
    const DepthCase& c = GetParam();
    const UnicodeFont font = LevelFont(c.depth, c.kerned);
    std::string error;
    const std::string file = WriteLvglBinary(font, LvglCompressedCoding(font), error);
    ASSERT_EQ(error, "");
    const BinFont decoded = DecodeLvglBinary(file);
    const int chosen = static_cast<int>(LvglBitmapsOf(LvglInkedGlyphs(font), c.depth, true).format);
    EXPECT_TRUE(chosen == 1 || chosen == 2) << chosen;
    ExpectDecodedAs(font, decoded, chosen);
    ExpectReadAs(font, ReadLvglBinaryFont(file));
    const std::string cut = file.substr(0, file.size() - 8);
    EXPECT_NE(ReadLvglBinaryFont(cut).error, "");
}

const DepthCase kCompressedCases[] = {
    {"TwoBitsClasses", 2, Kerned::Classes, 3},
    {"FourBitsPairs", 4, Kerned::Pairs, 0},
    {"FourBitsUnkerned", 4, Kerned::None, -1},
};

INSTANTIATE_TEST_SUITE_P(Depths, LvglBinaryCompressedTest, ::testing::ValuesIn(kCompressedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// More than 255 glyphs take 16-bit glyph ids (in the kerning too), and a
// glyf table past 64 KB 32-bit offsets.
TEST(LvglBinaryTest, ManyLargeGlyphsTakeWideIdsAndOffsets) {
    std::vector<PlacedGlyph> glyphs;
    for (int i = 0; i < 300; ++i)
        glyphs.push_back(LevelGlyph(0x4E00 + 3 * i, 40, 40, 1, -39, 42, 8));
    UnicodeFont font = testing::FontOf(glyphs);
    font.depth = 8;
    font.kerning.Set(0x4E00, 0x4E00 + 3 * 299, -48);
    const BinFont decoded = DecodeLvglBinary(WrittenBinary(font));
    EXPECT_EQ(decoded.idFormat, 1);
    EXPECT_EQ(decoded.locaFormat, 1);
    EXPECT_EQ(decoded.kernFormat, 0);
    EXPECT_EQ(decoded.idOf.at(0x4E00 + 3 * 299), 300);
    ExpectDecodedAs(font, decoded);
    ExpectReadAs(font, ReadLvglBinaryFont(WrittenBinary(font)));
}

// One advance for every glyph is the head's, and the glyphs keep none.
TEST(LvglBinaryTest, OneAdvanceForAllIsTheHeads) {
    UnicodeFont font =
        testing::FontOf({LevelGlyph('0', 5, 7, 0, -6, 6, 4), LevelGlyph('1', 3, 7, 1, -6, 6, 4),
                         testing::PatternedGlyph(' ', 0, 0, 0, 0, 6)});
    font.depth = 4;
    const BinFont decoded = DecodeLvglBinary(WrittenBinary(font));
    EXPECT_EQ(decoded.advanceBits, 0);
    EXPECT_EQ(decoded.advanceFormat, 0);  // whole dots
    ExpectDecodedAs(font, decoded);
    ExpectReadAs(font, ReadLvglBinaryFont(WrittenBinary(font)));
}

// DejaVu Sans at 16 px, 4 bits a dot, as FreeType renders it: the same
// after the trip through the binary font.
TEST(LvglBinaryTest, DejaVuSansAtFourBitsReadsBackTheSame) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "DejaVu Sans is not installed";
    const FontBytes bytes = ReadFontFile(path);
    ASSERT_EQ(bytes.error, "");
    DocumentOptions options;
    options.codePoints.Add(32, 126);
    options.pixelSize = 16;
    options.depth = 4;
    const DocumentRead imported = ReadFontDocument(bytes.data, options);
    ASSERT_EQ(imported.error, "");
    ASSERT_EQ(imported.font.depth, 4);
    ASSERT_EQ(imported.font.Size(), 95u);
    const std::string file = WrittenBinary(imported.font);
    ExpectDecodedAs(imported.font, DecodeLvglBinary(file));
    ExpectReadAs(imported.font, ReadLvglBinaryFont(file));
}

// The table's row: a binary file, its size the file's, and no font it
// cannot hold written.
TEST(LvglBinaryTest, TheFormatsRowWritesTheFileItMeasures) {
    const ExportFormat* format = FindExportFormat("lvgl-bin");
    ASSERT_NE(format, nullptr);
    EXPECT_TRUE(format->binary);
    EXPECT_TRUE(format->grey);
    const UnicodeFont font = LevelFont(2, Kerned::Pairs);
    std::string error;
    const std::string file = format->write(font, ExportRequest(), error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(file, WrittenBinary(font));
    EXPECT_EQ(format->size(font, ExportRequest()), file.size());
}

// A glyph beyond LVGL's default glyph descriptions is written, with a warning
// that the firmware needs the large ones.
TEST(LvglBinaryTest, AGlyphBeyondTheDefaultDescriptionsIsWrittenWithAWarning) {
    UnicodeFont font = testing::FontOf({LevelGlyph('A', 5, 5, 200, -4, 206, 1)});
    const ExportFormat* format = FindExportFormat("lvgl-bin");
    ASSERT_NE(format, nullptr);
    EXPECT_NE(format->warning(font, ExportRequest()).find("LV_FONT_FMT_TXT_LARGE"),
              std::string::npos);
    ExpectReadAs(font, ReadLvglBinaryFont(WrittenBinary(font)));
}

// A binary font laid out by hand from the format's description, as another
// writer may lay it out: fields of any width one after another (a bitmap
// then starts within a byte), advances in whole dots or sixteenths, and
// character maps that list each code's glyph id.
struct HandGlyph {
    int code, advance, x, y, width, height;
    std::vector<int> levels;
};

struct HandLayout {
    const char* name;
    int cmapType;  // 0: a byte a code of the range; 1: codes and ids listed
    bool sixteenths;
    int xyBits, whBits, advanceBits;
};

void PrintTo(const HandLayout& c, std::ostream* out) {
    *out << c.name;
}

std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

std::string HandTable(const std::string& name, std::string body) {
    while (body.size() % 4) body += '\0';
    return LittleEndian(static_cast<std::uint32_t>(8 + body.size()), 4) + name + body;
}

// Glyphs of codes 'A', 'B' and 'D' (no 'C') at 4 bits, 'B' kerned before 'A'
// by classes.
std::string HandFont(const HandLayout& c, const std::vector<HandGlyph>& glyphs) {
    std::string head = LittleEndian(1, 4) + LittleEndian(4, 2) + LittleEndian(12, 2) +
                       LittleEndian(10, 2) + LittleEndian(static_cast<std::uint16_t>(-2), 2);
    head += LittleEndian(10, 2) + LittleEndian(static_cast<std::uint16_t>(-2), 2) +
            LittleEndian(0, 2) + LittleEndian(static_cast<std::uint16_t>(-2), 2) +
            LittleEndian(10, 2) + LittleEndian(0, 2) + LittleEndian(32, 2);  // kern_scale 2.0
    head += std::string{0,
                        0,
                        static_cast<char>(c.sixteenths),
                        4,
                        static_cast<char>(c.xyBits),
                        static_cast<char>(c.whBits),
                        static_cast<char>(c.advanceBits),
                        0,
                        0,
                        0};
    head += LittleEndian(0, 4);

    // glyf: each glyph a stream of bits, the highest of each byte first.
    std::string glyf;
    std::vector<std::uint32_t> offsets = {8};
    for (const HandGlyph& g : glyphs) {
        offsets.push_back(static_cast<std::uint32_t>(8 + glyf.size()));
        std::vector<int> bits;
        const auto put = [&bits](long long value, int count) {
            for (int i = count - 1; i >= 0; --i) bits.push_back(static_cast<int>(value >> i & 1));
        };
        put(g.advance, c.advanceBits);
        put(g.x, c.xyBits);
        put(g.y, c.xyBits);
        put(g.width, c.whBits);
        put(g.height, c.whBits);
        for (const int level : g.levels) put(level, 4);
        for (std::size_t i = 0; i < bits.size(); i += 8) {
            int byte = 0;
            for (std::size_t j = i; j < i + 8; ++j)
                byte = byte * 2 + (j < bits.size() ? bits[j] : 0);
            glyf += static_cast<char>(byte);
        }
    }
    std::string loca = LittleEndian(static_cast<std::uint32_t>(offsets.size()), 4);
    for (const std::uint32_t offset : offsets) loca += LittleEndian(offset, 2);

    // One map of 'A' to 'D': a glyph id a code (0 for 'C', none), or the
    // codes and ids listed.
    std::string cmap = LittleEndian(1, 4) + LittleEndian(28, 4) + LittleEndian('A', 4);
    if (c.cmapType == 0) {
        cmap += LittleEndian(4, 2) + LittleEndian(1, 2) + LittleEndian(4, 2) + std::string{0, 0};
        cmap += std::string{0, 1, 0, 2};
    } else {
        cmap += LittleEndian(4, 2) + LittleEndian(1, 2) + LittleEndian(3, 2) + std::string{1, 0};
        for (const int offset : {0, 1, 3}) cmap += LittleEndian(offset, 2);
        for (const int id : {0, 1, 2}) cmap += LittleEndian(id, 2);
    }
    // Classes: 'B' (glyph 2) the one left class, 'A' (glyph 1) the one right; -3 at 2.0.
    std::string kern = std::string{3, 0, 0, 0} + LittleEndian(4, 2) + std::string{1, 1};
    kern += std::string{0, 0, 1, 0} + std::string{0, 1, 0, 0} + std::string{-3};
    return HandTable("head", head) + HandTable("cmap", cmap) + HandTable("loca", loca) +
           HandTable("glyf", glyf) + HandTable("kern", kern);
}

class LvglBinaryHandTest : public ::testing::TestWithParam<HandLayout> {};

TEST_P(LvglBinaryHandTest, ReadsLevelForLevel) {
    const HandLayout& c = GetParam();
    const int part = c.sixteenths ? 1 : kAdvanceParts;  // a unit of the advance
    const std::vector<HandGlyph> glyphs = {
        {'A', 7 * kAdvanceParts / part, 0, 0, 3, 2, {15, 1, 2, 3, 4, 15}},
        {'B', 6 * kAdvanceParts / part + (c.sixteenths ? 5 : 0), -1, -2, 2, 3, {1, 2, 3, 4, 5, 6}},
        {'D', 4 * kAdvanceParts / part, 1, 5, 1, 1, {9}}};
    const SourceFont read = ReadLvglBinaryFont(HandFont(c, glyphs));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 4);
    EXPECT_EQ(read.font.ascent, 10);
    EXPECT_EQ(read.font.descent, 2);
    ASSERT_EQ(read.font.Size(), 3u);
    EXPECT_EQ(read.font.Glyph('C'), nullptr);
    for (const HandGlyph& g : glyphs) {
        const PlacedGlyph* back = read.font.Glyph(g.code);
        ASSERT_NE(back, nullptr) << g.code;
        EXPECT_EQ(back->FineAdvance(), g.advance * part);
        EXPECT_EQ(back->x, g.x);
        EXPECT_EQ(back->top, -(g.y + g.height - 1));
        EXPECT_EQ(back->width, g.width);
        EXPECT_EQ(back->height, g.height);
        EXPECT_EQ(std::vector<int>(back->dots.begin(), back->dots.end()), g.levels);
    }
    // -3 at a kern_scale of 2.0: -6 sixteenths.
    EXPECT_EQ(read.font.kerning.Pairs(), (std::map<Kerning::Pair, int>{{{'B', 'A'}, -6}}));
}

const HandLayout kHandLayouts[] = {
    {"RangeOfIdsWholeDots", 0, false, 4, 2, 7},
    {"ListedCodesAndIds", 1, false, 4, 3, 5},
    {"SixteenthsWithinBytes", 1, true, 5, 5, 9},
    {"RangeOfIdsSixteenths", 0, true, 7, 2, 10},
};

INSTANTIATE_TEST_SUITE_P(Layouts, LvglBinaryHandTest, ::testing::ValuesIn(kHandLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Little-endian numbers written over a file's bytes.
void Put(std::string& file, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Where a table starts: each table's size follows the one before it.
std::size_t TableAt(const std::string& file, const std::string& name) {
    for (std::size_t at = 0; at + 8 <= file.size();) {
        if (file.compare(at + 4, 4, name) == 0) return at;
        const std::size_t size = static_cast<unsigned char>(file[at]) |
                                 static_cast<unsigned char>(file[at + 1]) << 8 |
                                 static_cast<unsigned char>(file[at + 2]) << 16;
        if (size < 8) break;
        at += size;
    }
    ADD_FAILURE() << "no " << name;
    return 0;
}

struct BinaryLie {
    const char* name;
    void (*lie)(std::string& file);
    const char* says;
};

void PrintTo(const BinaryLie& c, std::ostream* out) {
    *out << c.name;
}

class LvglBinaryLieTest : public ::testing::TestWithParam<BinaryLie> {};

// The written font (4 bits, kerned in pairs) with one lie: refused with what
// lies, the font empty.
TEST_P(LvglBinaryLieTest, IsRefusedWithWhatLies) {
    std::string file = WrittenBinary(LevelFont(4, Kerned::Pairs));
    GetParam().lie(file);
    const SourceFont read = ReadLvglBinaryFont(file);
    EXPECT_NE(read.error.find(GetParam().says), std::string::npos) << read.error;
    EXPECT_EQ(read.font.Size(), 0u);
    const DocumentRead document = ReadFontDocument(file, {});
    EXPECT_NE(document.error.find(GetParam().says), std::string::npos) << document.error;
}

const BinaryLie kLies[] = {
    {"HeadFarBeyondTheFile", [](std::string& f) { Put(f, 0, 0x00FFFFF0, 4); },
     "head: its size 16777200 is not 48 to the"},
    {"ThreeBitsAPixel", [](std::string& f) { Put(f, 37, 3, 1); },
     "head: bits per pixel 3 is none of 1, 2, 4 and 8"},
    {"UnknownCompression", [](std::string& f) { Put(f, 41, 3, 1); },
     "head: compression 3 is none of 0 (plain), 1 and 2 (compressed)"},
    {"NoOffsetBits", [](std::string& f) { Put(f, 38, 0, 1); }, "head: glyph offset bits 0"},
    {"SubtablesFarBeyond", [](std::string& f) { Put(f, TableAt(f, "cmap") + 8, 0xFFFFFFFF, 4); },
     "cmap: 4294967295 subtables"},
    {"SubtableDataPastItsTable",
     [](std::string& f) {
         // The emoji's map is sparse: its list moved far past the table.
         const std::size_t cmap = TableAt(f, "cmap");
         for (std::size_t sub = cmap + 12; sub < cmap + 12 + 16 * 8; sub += 16)
             if (f[sub + 14] == 3) Put(f, sub, 0x00FFFFF0, 4);
     },
     "bytes of data at 16777200 lie past the table's"},
    {"CodeToAGlyphBeyondLoca",
     [](std::string& f) {
         const std::size_t cmap = TableAt(f, "cmap");
         Put(f, cmap + 12 + 10, 60000, 2);  // the first map's first glyph id
     },
     "maps to glyph 60000, where loca holds glyphs 1 to"},
    {"GlyphIdsFarBeyond", [](std::string& f) { Put(f, TableAt(f, "loca") + 8, 0x7FFFFFFF, 4); },
     "loca: 2147483647 glyph ids"},
    {"OffsetPastTheGlyphTable",
     [](std::string& f) { Put(f, TableAt(f, "loca") + 12 + 2 * 2, 0xFFFF, 2); },
     "lies outside the table's"},
    {"BoxesBeyondTheirData", [](std::string& f) { Put(f, 39, 31, 1); }, "glyf: glyph 1:"},
    {"PairsFarBeyond", [](std::string& f) { Put(f, TableAt(f, "kern") + 12, 0x40000000, 4); },
     "kern: 1073741824 pairs, beyond the table's"},
    {"PairsOutOfOrder",
     [](std::string& f) {
         const std::size_t ids = TableAt(f, "kern") + 16;
         std::swap(f[ids], f[ids + 2]);
         std::swap(f[ids + 1], f[ids + 3]);
     },
     "does not follow the one before upwards"},
    {"KernFormatUnknown", [](std::string& f) { Put(f, TableAt(f, "kern") + 8, 2, 1); },
     "kern: format 2 is neither 0 (pairs) nor 3 (classes)"},
    {"CutWithinItsGlyphs", [](std::string& f) { f.resize(TableAt(f, "glyf") + 20); },
     "glyf: its size"},
    {"TableRenamed", [](std::string& f) { f.replace(TableAt(f, "loca") + 4, 4, "LOCA"); },
     "no loca table at byte"},
};

// Text that happens to hold "head" where a binary font's name stands is
// still text: C source holds no NUL, and a head's size below 16 MB has one.
TEST(LvglBinaryTest, TextIsNeverTakenForABinaryFont) {
    const std::string source = "int head = 0;\nconst uint8_t font[] = {0x18, 0x24};\n";
    EXPECT_FALSE(IsLvglBinaryFont(source));
    EXPECT_FALSE(IsBinaryFontFile(source));
    EXPECT_TRUE(IsLvglBinaryFont(WrittenBinary(LevelFont(1, Kerned::None))));
}

// 15 MB of zeros, as /dev/zero reads up to the largest font file: no head,
// refused at once.
TEST(LvglBinaryTest, ZerosAreNoBinaryFont) {
    const std::string zeros(15u << 20, '\0');
    EXPECT_FALSE(IsLvglBinaryFont(zeros));
    const SourceFont read = ReadLvglBinaryFont(zeros);
    EXPECT_EQ(read.error, "no head table at the file's start");
    EXPECT_EQ(read.font.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Lies, LvglBinaryLieTest, ::testing::ValuesIn(kLies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
