// Fonts kept as firmware source read back: every export of a font gives the
// image map back byte for byte, a hand-written GFX font reads as the library
// draws it, and bad input is refused with a message that names the fault.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

#include "formats/Formats.h"
#include "formats/c/CArray.h"
#include "formats/gfx/GfxReader.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"
#include "tests/support/Glyph.h"
#include "tests/support/ImageMapGlyphs.h"
#include "tests/support/ImageMapText.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

using testing::Rows;

using testing::Written;

// Each file read into the image map as import reads it: the format's one
// reader, then the fit into the image map's box.
SourceRead ReadCArrayInto(std::string_view text, const std::optional<ByteLayout>& layout,
                          FontMap& font) {
    // A reader's error has to pass through the fit unchanged and leave the font alone: the refusal
    // tests compare both the final message and the map.
    return FitSourceFont(ReadCArrayFont(ReadCSource(text), layout, ""), kMinCode, kMaxCode, font);
}

// The code range goes to the reader as well as to the fit, so that a glyph outside it is not even
// checked for size.
SourceRead ReadGfxInto(const CSource& source, FontMap& font, int lowest = kMinCode,
                       int highest = kMaxCode) {
    return FitSourceFont(ReadGfxSourceFont(source, "", lowest, highest), lowest, highest, font);
}

SourceRead ReadGfxInto(std::string_view text, FontMap& font) {
    return ReadGfxInto(ReadCSource(text), font);
}

// The range is first to last with no gaps. For WorkedExample the numbers only describe the font,
// since MakeFont reads it from text.
struct SourceFontCase {
    const char* name;
    int width, height, first, last;
};

void PrintTo(const SourceFontCase& c, std::ostream* out) {
    *out << c.name;
}

// A font of that size and range with dots in a pattern of its own, every
// glyph holding some (so a GFX font keeps every glyph's place).
std::unique_ptr<FontMap> MakeFont(const SourceFontCase& c) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    // The name is made a string because comparing two char pointers would compare addresses, not
    // letters.
    if (std::string(c.name) == "WorkedExample") {
        std::istringstream text(testing::kWorkedExample);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // works only in a void function.
        EXPECT_TRUE(ReadImageMap(text, *font).ok());
        return font;
    }
    font->ApplySettings(c.width, c.height, c.first, c.last, 0);
    for (int code = c.first; code <= c.last; ++code) {
        // Sets about a quarter of the cells. For code 65, column 1, row 0 the sum is 195 + 5 =
        // 200, which divides by 4, so the dot is set. Neighbouring codes differ, and the pattern
        // comes round again after four codes.
        for (int column = 0; column < c.width; ++column)
            for (int row = 0; row < c.height; ++row)
                font->SetCell(code, column, row, (code * 3 + column * 5 + row * 7) % 4 == 0);
        // This dot and the next one touch all four sides of the cell, so the box around the ink is
        // the whole cell and no export can crop it smaller.
        font->SetCell(code, 0, 0, 1);
        font->SetCell(code, c.width - 1, c.height - 1, 1);
    }
    return font;
}

// Holds the font under test and a second map to read into. A test exports the first, imports into
// the second and compares the two as image map text.
class RoundTripTest : public ::testing::TestWithParam<SourceFontCase> {
protected:
    void SetUp() override {
        font = MakeFont(GetParam());
        read->SetDefaults();
    }
    // Takes the whole range, so blank glyphs are exported too.
    std::vector<int> Codes() const { return CodeSpan(font->FirstChar(), font->LastChar()); }
    std::unique_ptr<FontMap> font;
    std::unique_ptr<FontMap> read = std::make_unique<FontMap>();
};

// Columns and Rows come in both bit orders, Pages in one. The two tests that loop over this table
// go through all five with the same font.
const std::pair<Layout, BitOrder> kLayouts[] = {{Layout::Columns, BitOrder::Msb},
                                                {Layout::Columns, BitOrder::Lsb},
                                                {Layout::Rows, BitOrder::Msb},
                                                {Layout::Rows, BitOrder::Lsb},
                                                {Layout::Pages, BitOrder::Msb}};

// The C export states its size, codes and layout, so it reads back with no options.
TEST_P(RoundTripTest, CArraysInEveryLayout) {
    // The same map is read into for each layout with no reset in between, so every import must
    // replace what the one before it left.
    for (const auto& [layout, order] : kLayouts) {
        std::string error;
        const std::string source =
            ExportC(testing::ImageMapGlyphs(*font, Codes()), "font", layout, order, {}, error);
        const SourceRead result = ReadCArrayInto(source, std::nullopt, *read);
        ASSERT_EQ(result.error, "") << LayoutInWords(*font, layout, order);
        EXPECT_EQ(Written(*read), Written(*font)) << LayoutInWords(*font, layout, order);
    }
}

// Raw bytes carry no comment, so everything the reader needs to know has to be handed to it.
TEST_P(RoundTripTest, RawBytesInEveryLayout) {
    for (const auto& [layout, order] : kLayouts) {
        const UnicodeFont glyphs = testing::ImageMapGlyphs(*font, Codes());
        std::string error;
        const std::string raw = ExportRaw(CellsOf(glyphs, error), layout, order, Codes());
        // Only the first code is given; the last follows from the number of bytes. An 8 x 8 glyph
        // by rows takes 8 bytes, so the 8 bytes of OneCode can only be code 65.
        const ByteLayout given{
            font->CharWidth(), font->CharHeight(), layout, order, font->FirstChar(), {}};
        // Building the vector turns each char into an unsigned byte, so values from 0x80 up stay
        // positive even where char is signed.
        const SourceRead result =
            FitSourceFont(ReadByteFont(std::vector<std::uint8_t>(raw.begin(), raw.end()), given),
                          kMinCode, kMaxCode, *read);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(Written(*read), Written(*font)) << LayoutInWords(*font, layout, order);
    }
}

TEST_P(RoundTripTest, GfxWithAFixedAdvance) {
    GfxOptions options;
    // Set before the export, because the glyphs and the options must agree on the baseline row:
    // one places the glyphs by it, the other goes to the writer.
    options.baselineRow = DefaultBaselineRow(*font, options.baselineWhy);
    // With a fixed advance a glyph keeps its place in the cell, blank columns on its left
    // included, so the maps can be compared without the shift the proportional test makes.
    options.advance = font->CharWidth();
    std::string error;
    const SourceRead result =
        ReadGfxInto(ExportGfx(testing::ImageMapGlyphs(*font, Codes(), options.baselineRow), "Font",
                              options, error),
                    *read);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(Written(*read), Written(*font));
    // The baseline comes back in the result and not through the font map, so comparing the maps
    // would not notice a wrong one.
    EXPECT_EQ(result.baselineRow, options.baselineRow);
}

// Proportional glyphs start at their ink: each comes back with its left edge
// at the font's left.
TEST_P(RoundTripTest, ProportionalGfx) {
    GfxOptions options;
    options.baselineRow = DefaultBaselineRow(*font, options.baselineWhy);
    std::string error;
    const SourceRead result =
        ReadGfxInto(ExportGfx(testing::ImageMapGlyphs(*font, Codes(), options.baselineRow), "Font",
                              options, error),
                    *read);
    ASSERT_EQ(result.error, "");
    // Starts as a copy, so size and range stay those of the font and only the glyphs are redrawn.
    auto expected = std::make_unique<FontMap>(*font);
    for (const int code : Codes()) {
        const Rows rows = testing::GlyphRows(*font, code, font->CharWidth(), font->CharHeight());
        // Starts at the cell's width, the value a glyph without dots would keep; cutting that many
        // columns and adding as many dots of padding leaves it blank.
        std::size_t left = rows[0].size();
        // A row without ink gives npos, the largest value of its type, so it never wins the
        // minimum.
        for (const std::string& row : rows) left = std::min(left, row.find('#'));
        Rows shifted;
        // Each row moves left by the same amount and is filled up on the right, so the width
        // holds: with left at 2, '..#' becomes '#..'. The patterned fonts have a dot at column 0
        // and do not move at all.
        for (const std::string& row : rows)
            shifted.push_back(row.substr(left) + std::string(left, '.'));
        // The copy still holds the glyph in its old place; those dots must go before the shifted
        // ones are drawn.
        expected->ClearCode(code);
        testing::DrawGlyph(*expected, code, shifted);
    }
    EXPECT_EQ(Written(*read), Written(*expected));
}

// Widths 5, 6 and 7 leave part of a byte unused, and heights 9, 10 and 13 need a second byte for a
// column. The ranges include a single code, one that starts at 0 and the full 0 to 255.
const SourceFontCase kFontCases[] = {
    {"WorkedExample", 3, 10, 65, 66},  {"FiveBySeven", 5, 7, 32, 126},
    {"SixByThirteen", 6, 13, 32, 126}, {"ThirtyTwoSquare", 32, 32, 0, 255},
    {"OneCode", 8, 8, 65, 65},         {"RangeFromZero", 7, 9, 0, 20},
};

INSTANTIATE_TEST_SUITE_P(Fonts, RoundTripTest, ::testing::ValuesIn(kFontCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the library's own style: proportional glyphs placed by their offsets, a
// glyph reaching left of the cursor, and a gap in the range.
const char* const kHandWritten = R"(
// Tiny, drawn by hand.
const uint8_t TinyBitmaps[] PROGMEM = {
  0x69, 0xF9,        // 'A': 4 x 4 bits, row after row
  0xE0,              // '-'
  0x20, 0x93, 0x80   // 'j': a descender, one column left of the cursor
};

const GFXglyph TinyGlyphs[] PROGMEM = {
  {     0,   4,   4,   5,    0,   -4 },   // 0x41 'A'
  {     2,   0,   0,   3,    0,    0 },   // 0x42 not in the font
  {     2,   3,   1,   4,    0,   -2 },   // 0x43 '-'
  {     3,   3,   6,   3,   -1,   -4 } }; // 0x44 'j'

const GFXfont Tiny PROGMEM = {
  (uint8_t  *)TinyBitmaps,
  (GFXglyph *)TinyGlyphs,
  0x41, 0x44, 8 };
)";

TEST(GfxReadTest, AHandWrittenFontReadsAsTheLibraryDrawsIt) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    const SourceRead result = ReadGfxInto(kHandWritten, *font);
    ASSERT_EQ(result.error, "");
    // Rows -4 to 1 (the j descends two), columns -1 (the j) to 4 (A's advance is 5).
    EXPECT_EQ(font->CharWidth(), 6);
    EXPECT_EQ(font->CharHeight(), 6);
    EXPECT_EQ(font->FirstChar(), 0x41);
    EXPECT_EQ(font->LastChar(), 0x44);
    // The highest glyphs start 4 rows above the cursor, and that row becomes row 0 of the cell, so
    // the cursor's own row is 4.
    EXPECT_EQ(result.baselineRow, 4);
    // 0x69, 0xF9 is 0110 1001 1111 1001, four bits to a row: .##., #..#, ####, #..#. The picture
    // stands one column in, because column 0 of the cell is the cursor's column -1, which only the
    // j uses.
    EXPECT_EQ(testing::GlyphRows(*font, 0x41, 6, 6),
              Rows({"..##..", ".#..#.", ".####.", ".#..#.", "......", "......"}));
    // An entry of 0 x 0 inside the range is a code of the font with no dots, not an error.
    EXPECT_EQ(testing::CountSetCells(*font, 0x42), 0);
    // The top three bits of 0xE0 are the whole glyph. Its y offset of -2 puts them in row 4 - 2 =
    // 2.
    EXPECT_EQ(testing::GlyphRows(*font, 0x43, 6, 6),
              Rows({"......", "......", ".###..", "......", "......", "......"}));
    // Rows of three bits run on across bytes: 0x20, 0x93, 0x80 gives 001 000 001 001 001 110. The
    // x offset of -1 starts them in column 0, and six rows from the top reach the bottom of the
    // cell.
    EXPECT_EQ(testing::GlyphRows(*font, 0x44, 6, 6),
              Rows({"..#...", "......", "..#...", "..#...", "..#...", "##...."}));
}

// Digits that stand above the cursor, as a degree sign or a raised figure
// does: the cursor's row stays a row of the cell, so that writing the font
// again puts the glyph where the library drew it.
TEST(GfxReadTest, GlyphsAboveTheCursorKeepItsRowInTheCell) {
    const std::string source = R"(
const uint8_t RaisedBitmaps[] = {0xF9, 0x9F};
const GFXglyph RaisedGlyphs[] = {{0, 4, 4, 5, 0, -6}};
const GFXfont Raised = {(uint8_t *)RaisedBitmaps, (GFXglyph *)RaisedGlyphs, 0x30, 0x30, 8};
)";
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    const SourceRead result = ReadGfxInto(source, *font);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(font->CharHeight(), 7);  // rows 6 to 0 above the cursor
    EXPECT_EQ(result.baselineRow, 6);
    // The four rows of ink are -6 to -3. The three blank ones, -2 to 0, are there only to keep the
    // cursor's row, and the last column is blank because the advance is 5 and the bitmap 4 wide.
    EXPECT_EQ(testing::GlyphRows(*font, 0x30, 5, 7),
              Rows({"####.", "#..#.", "#..#.", "####.", ".....", ".....", "....."}));
}

// One input that must be refused, with the exact message. The gfx flag picks the reader.
struct RefusalCase {
    const char* name;
    std::string source;
    bool gfx;
    // Used by the C array reader only. Without it, that reader has to find size and layout in the
    // source's own comment.
    std::optional<ByteLayout> layout;
    const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTest, NamesTheFaultAndChangesNothing) {
    const RefusalCase& c = GetParam();
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    // The dot makes the map differ from one fresh from SetDefaults, so a refusal that had already
    // reset the font would show in the comparison below.
    font->SetCell(0, 1, 1, 1);
    const std::string before = Written(*font);
    const SourceRead result =
        c.gfx ? ReadGfxInto(c.source, *font) : ReadCArrayInto(c.source, c.layout, *font);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(Written(*font), before);
}

// Replaces the first match only. If the text is not found, replace throws out_of_range, so a
// change to kHandWritten that breaks one of these patterns cannot pass unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// A glyph too large for any cell outside the codes asked for is no obstacle.
TEST(GfxReadTest, OnlyTheCodesAskedForMatter) {
    // Makes the '-' glyph, code 67, 256 dots wide and leaves the others as they were.
    const std::string source = Replaced(kHandWritten, "{     2,   3,   1", "{     2, 256,   1");
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    EXPECT_EQ(ReadGfxInto(ReadCSource(source), *font).error,
              "Tiny: the glyph of code 67 is larger than 255 x 255");
    // Codes 65 and 66 leave the wide glyph out, so the same source now reads, and the range is the
    // one asked for rather than the font's.
    const SourceRead read = ReadGfxInto(ReadCSource(source), *font, 0x41, 0x42);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(font->FirstChar(), 0x41);
    EXPECT_EQ(font->LastChar(), 0x42);
    // The rows of the A hold 2, 2, 4 and 2 dots.
    EXPECT_EQ(testing::CountSetCells(*font, 0x41), 10);
    // A range that misses the font altogether is an error, not an empty font. The message gives in
    // decimal what is passed here in hex.
    EXPECT_EQ(ReadGfxInto(ReadCSource(source), *font, 0x50, 0x60).error,
              "Tiny: its codes 65 to 68 hold none of 80 to 96");
}

// One byte a row makes 8 bytes a glyph, so the eight values in many rows below would be exactly
// one glyph if they were good.
const ByteLayout kEightByEight{8, 8, Layout::Rows, BitOrder::Msb, 32, {}};

const RefusalCase kSourceRefusals[] = {
    {"NotWholeGlyphs", "const uint8_t f[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};", false, kEightByEight,
     "f: 10 bytes are 1 glyphs of 8 bytes and 2 bytes over"},
    {"NoArray", "int main(void) { return 0; }", false, kEightByEight, "no array of bytes found"},
    {"TwoArrays", "const uint8_t a[] = {1};\nconst uint8_t b[] = {2};", false, kEightByEight,
     "more than one array of bytes (a, b); --name chooses one"},
    {"NotAByte", "const uint8_t f[] = {1, 0x100, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 25: value 2 (256) is not a byte"},
    {"BeyondAnyInteger", "const uint8_t f[] = {1, 18446744073709551616, 3, 4, 5, 6, 7, 8};", false,
     kEightByEight, "f: line 1, column 25: value 2 (18446744073709551616) is not a byte"},
    {"NegativeByte", "const uint8_t f[] = {1, 2,\n -3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 2, column 2: value 3 (-3) is not a byte"},
    {"OctalWithANine", "const uint8_t f[] = {-09, 0x42, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 23: '09' is no octal number (a leading 0 makes it octal)"},
    {"Shift", "const uint8_t f[] = {1<<7, 0x42, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 23: '<' where a comma was expected"},
    {"Or", "const uint8_t f[] = {0x40|0x01, 2, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 26: '|' where a comma was expected"},
    {"Parenthesized", "const uint8_t f[] = {(1), 2, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 23: '1' makes an expression; only plain numbers, characters and "
     "strings are read"},
    {"Fraction", "const uint8_t f[] = {1.5, 2, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 22: '1.5' is not a whole number"},
    {"Name", "const uint8_t f[] = {1, TWO, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 25: 'TWO' is a name, not a number"},
    {"LongCharacter", "const uint8_t f[] = {'AB', 2, 3, 4, 5, 6, 7, 8};", false, kEightByEight,
     "f: line 1, column 22: 'AB' is not one character of one byte"},
    {"NoClosingBrace", "const uint8_t f[] = {1, 2, 3, 4, 5, 6, 7, 8", false, kEightByEight,
     "f: line 1, column 44: the text ends before the closing brace"},
    {"GfxBitmapAbove255", Replaced(kHandWritten, "0x69, 0xF9", "0x69, 511"), true, std::nullopt,
     "TinyBitmaps: line 4, column 9: value 2 (511) is not a byte"},
    {"GfxBitmapNegative", Replaced(kHandWritten, "0x69, 0xF9", "0x69, -1"), true, std::nullopt,
     "TinyBitmaps: line 4, column 9: value 2 (-1) is not a byte"},
    {"NoStatedLayout", "const uint8_t f[] = {1, 2, 3, 4, 5, 6, 7, 8};", false, std::nullopt,
     "f: its comment gives no size and layout; give --cell, --layout and --first"},
    {"OffsetPastTheBitmap", Replaced(kHandWritten, "{     3,   3,   6", "{     5,   3,   6"), true,
     std::nullopt, "Tiny: the glyph of code 68 runs past the end of TinyBitmaps"},
    {"GlyphLargerThan255", Replaced(kHandWritten, "{     2,   3,   1", "{     2, 256,   1"), true,
     std::nullopt, "Tiny: the glyph of code 67 is larger than 255 x 255"},
    {"NoGfxFont", "const uint8_t f[] = {1};", true, std::nullopt, "no GFXfont found"},
    {"GfxOffsetBeyondInt8",
     Replaced(kHandWritten, "{     3,   3,   6,   3,   -1", "{     3,   3,   6,   3,  200"), true,
     std::nullopt,
     "Tiny: TinyGlyphs, entry 4 (code 68): xOffset 200 is not an int8_t (-128 to 127)"},
    {"GfxAdvanceNegative",
     Replaced(kHandWritten, "{     0,   4,   4,   5", "{     0,   4,   4,  -5"), true, std::nullopt,
     "Tiny: TinyGlyphs, entry 1 (code 65): xAdvance -5 is not a uint8_t (0 to 255)"},
    {"GfxStatedBaselineBelowTheCell",
     "/* dotsmith: 5x6 codes 65-68 baseline 6 */\n" + std::string(kHandWritten), true, std::nullopt,
     "Tiny: its comment states baseline row 6, outside the cell's rows 0 to 5"},
    {"StatedBaselineBelowTheCell",
     "/* dotsmith: 8x8 codes 32 layout rows msb baseline 1000 */\n"
     "const uint8_t f[] = {1, 2, 3, 4, 5, 6, 7, 8};",
     false, std::nullopt,
     "f: its comment states baseline row 1000, outside the cell's rows 0 to 7"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, RefusalTest, ::testing::ValuesIn(kSourceRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// C's character literals are the numbers they stand for, so each glyph keeps its code.
TEST(CArrayReadTest, CharacterLiteralsAreTheirCodes) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    // A cell of 8 x 1 is one byte, so each value in the array becomes a glyph of its own, and six
    // values fill codes 65 to 70.
    const ByteLayout layout{8, 1, Layout::Rows, BitOrder::Msb, 65, {}};
    // The raw string hands the escapes to the reader as written; in an ordinary literal the
    // compiler would resolve them first.
    const SourceRead result = ReadCArrayInto(
        R"(const char f[] = {'A', 0x42, '\x43', '\104', '\'', '\\'};)", layout, *font);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(font->FirstChar(), 65);
    EXPECT_EQ(font->LastChar(), 70);
    // Here the compiler works out the values: hex 43 is C and octal 104 is 68, D.
    const int expected[] = {'A', 'B', 'C', 'D', '\'', '\\'};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(GlyphBytes(*font, 65 + i, Layout::Rows, BitOrder::Msb),
                  std::vector<std::uint8_t>{static_cast<std::uint8_t>(expected[i])})
            << "glyph " << i;
}

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives an
// empty string and no error, so it is left to the caller's checks to notice.
std::string ReadWhole(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Files the export wrote before it stated its font on a line of its own read
// back from their sentences: copies of such files, as that version wrote them.
class EarlierExportTest : public ::testing::TestWithParam<const char*> {};

TEST_P(EarlierExportTest, ReadsBackItsImageMap) {
    // The macro must be a string literal, because it is joined to the folder name by the compiler.
    const std::string folder = DOTSMITH_TEST_DATA "/0.2.0/";
    const std::string file = GetParam();
    auto expected = std::make_unique<FontMap>();
    expected->SetDefaults();
    std::istringstream imageMap(ReadWhole(folder + "five.imp"));
    // All four sources are compared with this one image map, so it has to be read before anything
    // else is worth checking.
    ASSERT_TRUE(ReadImageMap(imageMap, *expected).ok());
    auto read = std::make_unique<FontMap>();
    read->SetDefaults();
    const std::string source = ReadWhole(folder + file);
    // The file's name decides the reader, so a GFX file added to the list needs 'gfx' in its name
    // and a C array must not have it.
    const bool gfx = file.find("gfx") != std::string::npos;
    const SourceRead result =
        gfx ? ReadGfxInto(source, *read) : ReadCArrayInto(source, std::nullopt, *read);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(Written(*read), Written(*expected));
    if (gfx) {
        // Checked for GFX alone, the one kind here whose glyphs are placed from a baseline.
        EXPECT_EQ(result.baselineRow, 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, EarlierExportTest,
                         ::testing::Values("five-rows-msb.c", "five-columns-lsb.c", "five-pages.c",
                                           "five-gfx.h"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // five-rows-msb.c becomes five_rows_msb_c.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-' || c == '.') c = '_';
                             return name;
                         });

// A subset with gaps keeps every glyph at its own code.
TEST(CArrayReadTest, AStatedCodeListPlacesEachGlyph) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->ApplySettings(8, 8, 65, 70, 0);
    // Puts the dot in column 1, 3 or 6 by code, so a glyph that lands on another's code is
    // noticed.
    for (const int code : {65, 67, 70}) font->SetCell(code, code % 8, 0, 1);
    const std::vector<int> codes{65, 67, 70};
    std::string error;
    const std::string source =
        ExportC(testing::ImageMapGlyphs(*font, codes), "f", Layout::Rows, BitOrder::Lsb, {}, error);
    // The codes must be listed one by one. The array holds three glyphs in a row, and without the
    // list they would be taken for 65, 66 and 67.
    EXPECT_NE(source.find("dotsmith: 8x8 codes 65,67,70 layout rows lsb"), std::string::npos);
    auto read = std::make_unique<FontMap>();
    read->SetDefaults();
    ASSERT_EQ(ReadCArrayInto(source, std::nullopt, *read).error, "");
    EXPECT_EQ(read->FirstChar(), 65);
    EXPECT_EQ(read->LastChar(), 70);
    // Covers the gaps too: 66, 68 and 69 are blank in the font and must be blank when read back.
    EXPECT_EQ(Written(*read), Written(*font));
}

}  // namespace
}  // namespace dotsmith
