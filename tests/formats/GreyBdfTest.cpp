// Greymap BDF: fonts of 2, 4 and 8 bits a dot read level for level, written
// back byte for byte when untouched, and written anew at their depth.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fontmap/FontDepth.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

// A greymap of one glyph 'A' at depth: the header as another program writes
// it, a comment and lower-case rows the writer keeps.
std::string Greymap(int depth, const std::string& bbx, const std::string& rows) {
    return "STARTFONT 2.3\nCOMMENT made by hand\nFONT -grey-Test-Medium-R-Normal--4-40-72-72-C-40-"
           "ISO10646-1\nSIZE 4 72 72 " +
           std::to_string(depth) + "\nFONTBOUNDINGBOX 4 2 0 0\nSTARTPROPERTIES 3\nBITS_PER_PIXEL " +
           std::to_string(depth) +
           "\nFONT_ASCENT 2\nFONT_DESCENT 0\nENDPROPERTIES\nCHARS 1\nSTARTCHAR A\nENCODING "
           "65\nSWIDTH 1000 0\nDWIDTH 4 0\nBBX " +
           bbx + "\nBITMAP\n" + rows + "ENDCHAR\nENDFONT\n";
}

struct GreymapCase {
    const char* name;
    int depth;
    const char* bbx;
    const char* rows;                  // as the file holds them
    std::vector<std::uint8_t> levels;  // what they say, row by row
    const char* editedRows;            // the rows once the first dot is full ink
};

void PrintTo(const GreymapCase& c, std::ostream* out) {
    *out << c.name;
}

const GreymapCase kGreymaps[] = {
    // 00 01 10 11, then 11 11 00 00.
    {"TwoBits", 2, "4 2 0 0", "1b\nf0\n", {0, 1, 2, 3, 3, 3, 0, 0}, "db\nf0\n"},
    // Three dots of four bits pad their row to two bytes.
    {"FourBits", 4, "3 2 0 0", "07f0\n1230\n", {0, 7, 15, 1, 2, 3}, "f7f0\n1230\n"},
    {"EightBits", 8, "2 1 0 1", "80ff\n", {0x80, 0xFF}, "ffff\n"},
};

class GreymapTest : public ::testing::TestWithParam<GreymapCase> {};

TEST_P(GreymapTest, ReadsEachLevel) {
    const GreymapCase& c = GetParam();
    const BdfDocument read = ReadBdfDocument(Greymap(c.depth, c.bbx, c.rows));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, c.depth);
    const PlacedGlyph* a = read.font.Glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->dots, c.levels);
}

TEST_P(GreymapTest, UntouchedIsWrittenAsItWasRead) {
    const GreymapCase& c = GetParam();
    const std::string text = Greymap(c.depth, c.bbx, c.rows);
    EXPECT_EQ(WriteBdfDocument(ReadBdfDocument(text).font), text);
}

TEST_P(GreymapTest, AnEditedGlyphHasItsRowsRestatedAtTheDepth) {
    const GreymapCase& c = GetParam();
    UnicodeFont font = ReadBdfDocument(Greymap(c.depth, c.bbx, c.rows)).font;
    PlacedGlyph a = *font.Glyph('A');
    a.dots[0] = static_cast<std::uint8_t>(TopLevel(c.depth));
    ASSERT_EQ(font.SetGlyph(a), "");
    const std::string written = WriteBdfDocument(font);
    EXPECT_EQ(written, Greymap(c.depth, c.bbx, c.editedRows));
    EXPECT_EQ(*ReadBdfDocument(written).font.Glyph('A'), a);
}

TEST_P(GreymapTest, WrittenAnewReadsBackLevelForLevel) {
    const GreymapCase& c = GetParam();
    UnicodeFont font = ReadBdfDocument(Greymap(c.depth, c.bbx, c.rows)).font;
    font.source.reset();
    const std::string written = WriteBdfDocument(font);
    EXPECT_EQ(written.rfind("STARTFONT 2.3\n", 0), 0u) << written;
    EXPECT_NE(written.find("\nBITS_PER_PIXEL " + std::to_string(c.depth) + "\n"), std::string::npos)
        << written;
    const BdfDocument again = ReadBdfDocument(written);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.font.depth, c.depth);
    EXPECT_EQ(*again.font.Glyph('A'), *font.Glyph('A'));
}

INSTANTIATE_TEST_SUITE_P(Depths, GreymapTest, ::testing::ValuesIn(kGreymaps),
                         [](const auto& info) { return std::string(info.param.name); });

// A font of this program's own, with no file behind it, in full.
TEST(GreymapWriteTest, StatesItsDepthWhereBdfDoes) {
    UnicodeFont font = testing::OneGreyGlyph(4, {0, 7, 15, 1, 2, 3});
    font.name = "grey";
    ASSERT_EQ(font.Size(), 1u);
    EXPECT_EQ(WriteBdfDocument(font),
              "STARTFONT 2.3\n"
              "FONT -dotsmith-grey-Medium-R-Normal--2-20-72-72-C-40-ISO10646-1\n"
              "SIZE 2 72 72 4\n"
              "FONTBOUNDINGBOX 3 2 0 0\n"
              "STARTPROPERTIES 16\n"
              "FOUNDRY \"dotsmith\"\n"
              "FAMILY_NAME \"grey\"\n"
              "WEIGHT_NAME \"Medium\"\n"
              "SLANT \"R\"\n"
              "SETWIDTH_NAME \"Normal\"\n"
              "PIXEL_SIZE 2\n"
              "POINT_SIZE 20\n"
              "RESOLUTION_X 72\n"
              "RESOLUTION_Y 72\n"
              "SPACING \"C\"\n"
              "AVERAGE_WIDTH 40\n"
              "CHARSET_REGISTRY \"ISO10646\"\n"
              "CHARSET_ENCODING \"1\"\n"
              "FONT_ASCENT 2\n"
              "FONT_DESCENT 0\n"
              "BITS_PER_PIXEL 4\n"
              "ENDPROPERTIES\n"
              "CHARS 1\n"
              "STARTCHAR U+0041\n"
              "ENCODING 65\n"
              "SWIDTH 2000 0\n"
              "DWIDTH 4 0\n"
              "BBX 3 2 0 0\n"
              "BITMAP\n"
              "07F0\n"
              "1230\n"
              "ENDCHAR\n"
              "ENDFONT\n");
}

// A font of one bit keeps the BDF 2.1 it always had: no depth stated.
TEST(GreymapWriteTest, OneBitStatesNoDepth) {
    UnicodeFont font;
    font.name = "mono";
    font.ascent = 1;
    PlacedGlyph a;
    a.code = 'A';
    a.width = 2;
    a.height = 1;
    a.advance = 2;
    a.dots = {1, 0};
    ASSERT_EQ(font.SetGlyph(a), "");
    const std::string written = WriteBdfDocument(font);
    EXPECT_EQ(written.rfind("STARTFONT 2.1\n", 0), 0u);
    EXPECT_NE(written.find("\nSIZE 1 72 72\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("BITS_PER_PIXEL"), std::string::npos);
    EXPECT_NE(written.find("\nBITMAP\n80\nENDCHAR\n"), std::string::npos) << written;
}

struct RefusedGreymap {
    const char* name;
    std::string text;
    const char* error;
};

void PrintTo(const RefusedGreymap& c, std::ostream* out) {
    *out << c.name;
}

std::string Swapped(std::string text, const std::string& what, const std::string& with) {
    return text.replace(text.find(what), what.size(), with);
}

const std::string kFourBits = Greymap(4, "3 2 0 0", "07f0\n1230\n");

const RefusedGreymap kRefused[] = {
    {"DepthOfThree", Swapped(kFourBits, "SIZE 4 72 72 4", "SIZE 4 72 72 3"),
     "line 4, column 14: SIZE's fourth number is the bits a pixel, 1, 2, 4 or 8, not '3'"},
    {"DepthOfSixteen", Swapped(kFourBits, "SIZE 4 72 72 4", "SIZE 4 72 72 16"),
     "line 4, column 14: SIZE's fourth number is the bits a pixel, 1, 2, 4 or 8, not '16'"},
    {"DepthBeyondAnyNumber",
     Swapped(kFourBits, "SIZE 4 72 72 4", "SIZE 4 72 72 99999999999999999999999"),
     "line 4, column 14: SIZE's fourth number is the bits a pixel, 1, 2, 4 or 8, not "
     "'99999999999999999999'"},
    {"PropertyDisagrees", Swapped(kFourBits, "BITS_PER_PIXEL 4", "BITS_PER_PIXEL 2"),
     "line 7, column 16: BITS_PER_PIXEL 2, where SIZE states 4 bits a pixel"},
    {"PropertyWithoutADepthInSize", Swapped(kFourBits, "SIZE 4 72 72 4", "SIZE 4 72 72"),
     "line 7, column 16: BITS_PER_PIXEL 4, where SIZE states 1 bit a pixel"},
    // Three dots of four bits need two bytes a row.
    {"RowShortForTheDepth", Swapped(kFourBits, "07f0\n", "07\n"),
     "line 18, column 1: a row of 2 hexadecimal digits, where the box needs 4"},
};

class RefusedGreymapTest : public ::testing::TestWithParam<RefusedGreymap> {};

TEST_P(RefusedGreymapTest, IsRefusedWithItsLine) {
    const BdfDocument read = ReadBdfDocument(GetParam().text);
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_EQ(read.font.Size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedGreymapTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// A row longer than its box needs is read as a one-bit row is: the box's
// dots from its start.
TEST(GreymapRowTest, ALongRowGivesTheBoxItsDots) {
    const BdfDocument read =
        ReadBdfDocument(Swapped(kFourBits, "07f0\n", "07f0ffffffffffffffff\n"));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.Glyph('A')->dots, (std::vector<std::uint8_t>{0, 7, 15, 1, 2, 3}));
}

// A file as another program wrote it: a comment, a property of its own, a
// glyph's name and a glyph without a code, at the depth its header states
// (version "2.1" and size "4 72 72": a file of one bit that states none).
std::string KeptFile(const std::string& version, const std::string& size, const std::string& bits,
                     const std::string& rows, const std::string& orphanRows) {
    const bool statesBits = !bits.empty();
    return "STARTFONT " + version +
           "\nCOMMENT drawn by hand\nFONT -grey-Test-Medium-R-Normal--4-40-72-72-C-40-ISO10646-1\n"
           "SIZE " +
           size + "\nFONTBOUNDINGBOX 4 2 0 0\nSTARTPROPERTIES " + (statesBits ? "4" : "3") +
           "\nCOPYRIGHT \"free\"\nFONT_ASCENT 2\nFONT_DESCENT 0\n" + bits +
           "ENDPROPERTIES\nCHARS 2\nSTARTCHAR alpha\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 4 0\n"
           "BBX 3 2 0 0\nBITMAP\n" +
           rows +
           "ENDCHAR\nSTARTCHAR orphan\nENCODING -1\nSWIDTH 1000 0\nDWIDTH 4 0\nBBX 2 1 0 0\n"
           "BITMAP\n" +
           orphanRows + "ENDCHAR\nENDFONT\n";
}

struct MovedCase {
    const char* name;
    std::string file;
    int depth;
    int threshold;  // 0: rounded to depth
    std::string written;
};

void PrintTo(const MovedCase& c, std::ostream* out) {
    *out << c.name;
}

// 'A' has levels 0 7 15 / 1 2 3 at 4 bits, the glyph without a code 15 8.
const std::string kKeptFourBits =
    KeptFile("2.3", "4 72 72 4", "BITS_PER_PIXEL 4\n", "07F0\n1230\n", "F8\n");

const MovedCase kMoved[] = {
    // Each level of 15 is the same of 255: level * 17.
    {"FourToEightRounded", kKeptFourBits, 8, 0,
     KeptFile("2.3", "4 72 72 8", "BITS_PER_PIXEL 8\n", "0077FF\n112233\n", "FF88\n")},
    // Level * 3 / 15, half up.
    {"FourToTwoRounded", kKeptFourBits, 2, 0,
     KeptFile("2.3", "4 72 72 2", "BITS_PER_PIXEL 2\n", "1C\n04\n", "E0\n")},
    // Only the full ink reaches 8; the glyph without a code is rounded, 8 of 15 to ink.
    {"FourToOneByThreshold", kKeptFourBits, 1, 8,
     KeptFile("2.3", "4 72 72 1", "BITS_PER_PIXEL 1\n", "20\n00\n", "C0\n")},
    // A file of one bit gains the depth: the version, SIZE's number, the property.
    {"OneToFourRounded", KeptFile("2.1", "4 72 72", "", "20\nE0\n", "40\n"), 4, 0,
     KeptFile("2.3", "4 72 72 4", "BITS_PER_PIXEL 4\n", "00F0\nFFF0\n", "0F\n")},
};

class MovedDepthTest : public ::testing::TestWithParam<MovedCase> {};

// A kept file moved to another depth keeps all the program does not change
// and states the new depth wherever BDF states one.
TEST_P(MovedDepthTest, KeepsTheFileAndStatesTheNewDepth) {
    const MovedCase& c = GetParam();
    const BdfDocument read = ReadBdfDocument(c.file);
    ASSERT_EQ(read.error, "");
    const UnicodeFont moved =
        c.threshold ? Thresholded(read.font, c.threshold) : AtDepth(read.font, c.depth);
    const std::string written = WriteBdfDocument(moved);
    EXPECT_EQ(written, c.written);
    const BdfDocument again = ReadBdfDocument(written);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.font.depth, c.depth);
    EXPECT_EQ(*again.font.Glyph('A'), *moved.Glyph('A'));
    // Moved up, every level keeps its place: back at the file's depth, the
    // font is written as it was read.
    if (c.depth > read.font.depth) {
        EXPECT_EQ(WriteBdfDocument(AtDepth(moved, read.font.depth)), c.file);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, MovedDepthTest, ::testing::ValuesIn(kMoved),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
