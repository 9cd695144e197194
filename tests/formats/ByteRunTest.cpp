// Glyphs kept as a run of bytes in one cell (raw bytes, C arrays) read as
// they are, then into the image map: each glyph its whole cell, the run
// whole at its codes, no code of it missing, and no baseline where the file
// states none.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fontimport/FontImport.h"
#include "formats/bytes/ByteLayout.h"
#include "formats/c/CArray.h"
#include "formats/source/SourceRead.h"
#include "imagemap/CodeList.h"
#include "tests/support/Glyph.h"
#include "tests/support/ImageMapGlyphs.h"

namespace dotsmith {
namespace {

using testing::Rows;

// Reads small runs of glyph bytes and checks where each dot, code and baseline ends up.
// ReadByteFont takes raw bytes, and ReadCSource with ReadCArrayFont takes C text; both give a
// SourceFont, which FitSourceFont then places into a FontMap. ImportFontData takes the same C text
// to a FontMap in one call, so the two results can be compared. The reader's wholeRun and
// statesBaseline flags decide what the fit reports as held codes and baseline row. Tables of cases
// cover the limits of a layout and the unpacking of bits.
Rows RowsOf(const PlacedGlyph& glyph) {
    Rows rows;
    for (int row = 0; row < glyph.height; ++row) {
        std::string line;
        for (int column = 0; column < glyph.width; ++column)
            line += glyph.Dot(column, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// Two glyphs of 8 x 2, a byte a row: 0x80 0x01, then 0xFF 0x00.
const std::vector<std::uint8_t> kTwoGlyphs = {0x80, 0x01, 0xFF, 0x00};
// At 8 dots a row, a glyph takes 2 rows of 1 byte, so the 4 bytes above make two glyphs, at codes
// 65 and 66.
const ByteLayout kEightByTwo{8, 2, Layout::Rows, BitOrder::Msb, 65, {}};

TEST(ByteRunTest, EachGlyphIsItsWholeCellOnTheBottomRow) {
    const SourceFont read = ReadByteFont(kTwoGlyphs, kEightByTwo);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.font.Size(), 2u);
    const PlacedGlyph* first = read.font.Glyph(65);
    const PlacedGlyph* second = read.font.Glyph(66);
    // Stops the test here if either code is absent, since both pointers are dereferenced below.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(RowsOf(*first), (Rows{"#.......", ".......#"}));
    EXPECT_EQ(RowsOf(*second), (Rows{"########", "........"}));
    // With no baseline row given, the cell's bottom row, row 1, sits on the baseline, so the top
    // row lies at 0 - 1 = -1. That placement is a default, which is why statesBaseline stays
    // false.
    EXPECT_EQ(first->top, -1);
    EXPECT_EQ(first->advance, 8);
    EXPECT_TRUE(read.wholeRun);
    EXPECT_FALSE(read.statesBaseline);
    ASSERT_TRUE(read.font.cell.has_value());
    EXPECT_EQ(read.font.cell->width, 8);
    EXPECT_EQ(read.font.cell->height, 2);
    EXPECT_EQ(read.font.cell->firstCode, 65);
    EXPECT_EQ(read.font.cell->lastCode, 66);
}

TEST(ByteRunTest, AGivenBaselineRowPlacesTheGlyphs) {
    // The third argument is the baseline's row counted from the cell's top: row 0 puts the glyph's
    // top at 0 instead of -1.
    const SourceFont read = ReadByteFont(kTwoGlyphs, kEightByTwo, 0);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.Glyph(65)->top, 0);
    EXPECT_TRUE(read.statesBaseline);
    // Row 0 counts towards the ascent and row 1 below it towards the descent; together they make
    // the cell's height of 2.
    EXPECT_EQ(read.font.ascent, 1);
    EXPECT_EQ(read.font.descent, 1);
}

TEST(ByteRunTest, CodesStopAtTheLastCodeAsked) {
    ByteLayout layout = kEightByTwo;
    layout.first = 255;
    // Two glyphs from 255 would take codes 255 and 256, one more than the limit passed here
    // allows, so the read is refused with an error.
    EXPECT_EQ(ReadByteFont(kTwoGlyphs, layout, std::nullopt, kMaxCode).error,
              "2 glyphs from code 255 run past code 255");
    // Without a limit argument the same bytes are accepted, and the second glyph lands on 256.
    const SourceFont beyond = ReadByteFont(kTwoGlyphs, layout);
    ASSERT_EQ(beyond.error, "");
    EXPECT_NE(beyond.font.Glyph(256), nullptr);
}

struct RunLayoutCase {
    const char* name;
    ByteLayout layout;
    bool fits;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// same namespace as the struct. A failing case is then printed by name.
void PrintTo(const RunLayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageMapLayoutTest : public ::testing::TestWithParam<RunLayoutCase> {};

TEST_P(ImageMapLayoutTest, TakesCellsOfUpTo32AndCodesUpTo255) {
    const RunLayoutCase& c = GetParam();
    // An empty refusal means the layout is accepted; the text itself is compared only for the
    // layouts that are refused.
    EXPECT_EQ(ImageMapLayoutRefusal(c.layout).empty(), c.fits);
    if (!c.fits) {
        EXPECT_EQ(ImageMapLayoutRefusal(c.layout),
                  "no cell of 1 to 32 dots a side, or no first code");
    }
}

// The rows sit on both sides of each limit: a side of 32 is taken and 33 is not, a height of 0 is
// refused, and a first code of 255 passes where 256 does not.
const RunLayoutCase kRunLayouts[] = {
    {"EightByEight", {8, 8, Layout::Rows, BitOrder::Msb, 32, {}}, true},
    {"LargestCell", {32, 32, Layout::Columns, BitOrder::Msb, 0, {}}, true},
    {"LastFirstCode", {8, 8, Layout::Pages, BitOrder::Msb, 255, {}}, true},
    {"TooWide", {33, 8, Layout::Rows, BitOrder::Msb, 32, {}}, false},
    {"NoHeight", {8, 0, Layout::Rows, BitOrder::Msb, 32, {}}, false},
    {"FirstPastTheBox", {8, 8, Layout::Rows, BitOrder::Msb, 256, {}}, false},
};

// GoogleTest wants parameter names that are unique and made of letters, digits or underscores, so
// a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Layouts, ImageMapLayoutTest, ::testing::ValuesIn(kRunLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// An image map's C array of codes with gaps: the one reader gives the
// glyphs it holds, the fit gives back the range it states, every code of it
// held and no baseline, as the array states none.
TEST(ByteRunTest, AnImageMapsArrayReadsBackWholeWithNoCodeMissing) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->ApplySettings(8, 8, 65, 70, 0);
    // 65, 67 and 70 leave remainders 1, 3 and 6 by 8, so each glyph has its dot in a different
    // place and a glyph read at the wrong code would show up in SameFont.
    for (const int code : {65, 67, 70}) font->SetCell(code, code % 8, 3, 1);
    std::string error;
    const std::string source = ExportC(testing::ImageMapGlyphs(*font, {65, 67, 70}), "f",
                                       Layout::Rows, BitOrder::Msb, {}, error);

    const SourceFont read = ReadCArrayFont(ReadCSource(source), std::nullopt, "");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.name, "f");
    // The gaps 66, 68 and 69 give no glyph, yet the run still counts as whole: the range comes
    // from what the array states, not from the glyphs found.
    EXPECT_EQ(read.font.Size(), 3u);
    EXPECT_EQ(read.font.Glyph(66), nullptr);
    EXPECT_TRUE(read.wholeRun);
    EXPECT_FALSE(read.statesBaseline);

    auto fitted = std::make_unique<FontMap>();
    fitted->SetDefaults();
    const SourceRead into = FitSourceFont(read, kMinCode, kMaxCode, *fitted);
    ASSERT_EQ(into.error, "");
    // No list of held codes means that the whole range 65 to 70 counts as held, blank cells
    // included.
    EXPECT_FALSE(into.held.has_value());
    // Row 0 is a valid baseline row, so -1 is what marks that none was stated.
    EXPECT_EQ(into.baselineRow, -1);
    EXPECT_EQ(fitted->FirstChar(), 65);
    EXPECT_EQ(fitted->LastChar(), 70);
    EXPECT_TRUE(testing::SameFont(*fitted, *font));

    // The same text taken through the import call must give the same font, with an empty missing
    // list where the fit had no held list.
    auto imported = std::make_unique<FontMap>();
    imported->SetDefaults();
    const ImportReport report = ImportFontData(source, ImportOptions{}, *imported);
    ASSERT_EQ(report.error, "");
    EXPECT_TRUE(report.missing.empty());
    EXPECT_EQ(report.baselineRow, -1);
    EXPECT_TRUE(testing::SameFont(*imported, *font));
}

// A font whose glyphs are listed one by one keeps the codes it holds and its
// baseline through the same fit.
TEST(ByteRunTest, AListedFontKeepsItsHeldCodesAndBaseline) {
    SourceFont read = ReadByteFont(kTwoGlyphs, kEightByTwo, 0);
    // The codes 65 and 66 have no gap, so it is this flag alone that makes the fit list them as
    // held.
    read.wholeRun = false;
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    const SourceRead into = FitSourceFont(read, kMinCode, kMaxCode, *font);
    ASSERT_EQ(into.error, "");
    ASSERT_TRUE(into.held.has_value());
    EXPECT_EQ(*into.held, (std::vector<int>{65, 66}));
    EXPECT_EQ(into.baselineRow, 0);
}

// The offset counts whole numbers of the array, the count single dots.
struct PackedCase {
    const char* name;
    std::size_t offset, count;
    const char* dots;
};

void PrintTo(const PackedCase& c, std::ostream* out) {
    *out << c.name;
}

class PackedDotsTest : public ::testing::TestWithParam<PackedCase> {};

TEST_P(PackedDotsTest, UnpacksMostSignificantBitFirst) {
    const PackedCase& c = GetParam();
    Numbers numbers;
    // In bits these are 10100101, 00111100 and 11111111.
    for (const int byte : {0xA5, 0x3C, 0xFF}) numbers.push_back(byte);
    std::string dots;
    for (const std::uint8_t dot : PackedDots(numbers, c.offset, c.count)) dots += dot ? '#' : '.';
    EXPECT_EQ(dots, c.dots);
}

// FromAnOffset skips 0xA5, takes all 8 dots of 0x3C and then the upper 4 of 0xFF. OneByteAndABit
// ends on the top bit of 0x3C, which is 0 and so a '.'.
const PackedCase kPacked[] = {
    {"None", 0, 0, ""},
    {"PartOfAByte", 0, 5, "#.#.."},
    {"OneByte", 0, 8, "#.#..#.#"},
    {"OneByteAndABit", 0, 9, "#.#..#.#."},
    {"FromAnOffset", 1, 12, "..####..####"},
    {"Every", 0, 24, "#.#..#.#..####..########"},
};

INSTANTIATE_TEST_SUITE_P(Counts, PackedDotsTest, ::testing::ValuesIn(kPacked),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
