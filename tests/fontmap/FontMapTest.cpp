/*
 * Pins down how a FontMap treats its store of cells, its settings and its current code: which
 * operations stop at the corner of width by height cells in use, which reach the whole 32 x 32
 * grid, and how input out of range is clamped, refused or ignored. Most tests start from a font
 * that already has its defaults, narrow the corner or the code range with ApplySettings, write
 * cells straight into the store, and then count what one operation left behind. Tables of named
 * cases drive the parameterised tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "fontmap/FontMap.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::CountSetCells;

// GoogleTest builds a new fixture for each test, so no dots or settings carry over. After SetUp
// the corner is the full 32 x 32, the range is 0 to 255 and code 0 is current.
class FontMapTest : public ::testing::Test {
protected:
    void SetUp() override { font->SetDefaults(); }
    // Fills all 1024 cells of a code whatever corner is in use, so a later count shows whether an
    // operation also reached the cells outside the corner.
    void FillChar(int code) {
        for (int column = 0; column < kMaxColumns; ++column)
            for (int row = 0; row < kMaxRows; ++row) font->SetCell(code, column, row, 1);
    }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

TEST(FontMapStartTest, StartsZeroedAndDefaultsSetTheFullCorner) {
    // Makes its own font rather than using the fixture, whose SetUp would already have replaced
    // the zeros checked here.
    auto font = std::make_unique<FontMap>();
    EXPECT_EQ(font->CharWidth(), 0);
    EXPECT_EQ(font->OnColor(), 0u);
    // Gives SetDefaults a dot to remove; without it the count of zero at the end would hold even
    // if the defaults left the cells alone.
    font->SetCell(0, 3, 3, 1);
    font->SetDefaults();
    EXPECT_EQ(font->CharWidth(), 32);
    EXPECT_EQ(font->CharHeight(), 32);
    EXPECT_EQ(font->FirstChar(), 0);
    EXPECT_EQ(font->LastChar(), 255);
    EXPECT_EQ(font->CurChar(), 0);
    EXPECT_EQ(font->OutType(), 0);
    EXPECT_EQ(font->OffColor(), 0x00F5F5F5u);
    EXPECT_EQ(font->OnColor(), 0x00000000u);
    EXPECT_EQ(font->GridColor(), 0x00C8C8C8u);
    for (int code = 0; code < kCodeCount; ++code) EXPECT_EQ(CountSetCells(*font, code), 0) << code;
}

TEST_F(FontMapTest, DefaultsKeepTheOutputType) {
    font->ApplySettings(8, 8, 0, 10, 1);
    font->SetDefaults();
    EXPECT_EQ(font->OutType(), 1);
}

TEST_F(FontMapTest, ClearCharEmptiesTheWholeGridOfTheCurrentCodeOnly) {
    font->ApplySettings(5, 7, 0, 255, 0);
    font->SelectChar(40);
    FillChar(40);
    FillChar(41);
    // The corner is 5 x 7, yet all 1024 cells of code 40 must go. A clear limited to the corner
    // would leave 1024 - 35 = 989.
    font->ClearChar();
    EXPECT_EQ(CountSetCells(*font, 40), 0);
    EXPECT_EQ(CountSetCells(*font, 41), 32 * 32);
}

TEST_F(FontMapTest, InvertFlipsOnlyTheCornerInUse) {
    font->ApplySettings(5, 7, 0, 255, 0);
    font->SetCell(0, 20, 20, 1);  // outside the corner: must survive
    font->SetCell(0, 1, 1, 1);
    font->InvertChar();
    // The corner has 5 x 7 = 35 cells. The one that was set goes out, which leaves 34, and the dot
    // at 20, 20 outside the corner still counts, which makes 35.
    EXPECT_EQ(CountSetCells(*font, 0), 35 - 1 + 1);
    EXPECT_EQ(font->Cell(0, 1, 1), 0);
    // Column 4, row 6 is the last cell of the corner and is flipped; column 5 is the first one
    // past it and is not.
    EXPECT_EQ(font->Cell(0, 4, 6), 1);
    EXPECT_EQ(font->Cell(0, 5, 0), 0);
    EXPECT_EQ(font->Cell(0, 20, 20), 1);
}

TEST_F(FontMapTest, InvertTwiceRestores) {
    testing::DrawGlyph(*font, 0, {"#..#", ".##.", "#..."});
    const auto before = testing::GlyphRows(*font, 0, 32, 32);
    font->InvertChar();
    font->InvertChar();
    EXPECT_EQ(testing::GlyphRows(*font, 0, 32, 32), before);
}

TEST_F(FontMapTest, CellsOnlyEverHoldZeroOrOne) {
    // A value other than 0 is stored as 1, so 2 and 255 read back alike and one inversion brings
    // such a cell to 0.
    font->SetCell(0, 0, 0, 2);
    font->SetCell(0, 1, 0, 255);
    EXPECT_EQ(font->Cell(0, 0, 0), 1);
    EXPECT_EQ(font->Cell(0, 1, 0), 1);
    font->InvertChar();
    EXPECT_EQ(font->Cell(0, 0, 0), 0);
}

// One press on a cell of a 5 x 7 corner; inCorner says whether ToggleCell should return a value.
struct ToggleCase {
    const char* name;
    int column;
    int row;
    bool inCorner;
};

// Parameterised tests list a row by its name.
void PrintTo(const ToggleCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from FontMapTest.
class ToggleCellTest : public FontMapTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleCellTest, FlipsOnlyInsideTheCornerInUse) {
    const ToggleCase& c = GetParam();
    font->ApplySettings(5, 7, 0, 255, 0);
    // ToggleCell works on the current code, which ApplySettings has just made 0, and returns the
    // cell's new value, or an empty optional when the cell is outside the corner.
    const auto first = font->ToggleCell(c.column, c.row);
    if (!c.inCorner) {
        EXPECT_FALSE(first.has_value());
        EXPECT_EQ(CountSetCells(*font, 0), 0);
        return;
    }
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, 1);
    EXPECT_EQ(font->Cell(0, c.column, c.row), 1);
    EXPECT_EQ(font->ToggleCell(c.column, c.row), std::optional<std::uint8_t>(0));
    EXPECT_EQ(CountSetCells(*font, 0), 0);
}

// Columns 0 to 4 and rows 0 to 6 are in use. Column 5 and row 7 exist in the store but are refused
// all the same; column 32 and the negative values lie outside the store as well.
const ToggleCase kToggleCases[] = {
    {"TopLeft", 0, 0, true},
    {"BottomRight", 4, 6, true},
    {"ColumnAtWidth", 5, 0, false},
    {"RowAtHeight", 0, 7, false},
    {"ColumnBeyondStore", 32, 0, false},
    {"NegativeColumn", -1, 0, false},
    {"NegativeRow", 0, -1, false},
};

// The row's name becomes part of the test's name, so names must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cells, ToggleCellTest, ::testing::ValuesIn(kToggleCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectCase {
    const char* name;
    int first;
    int last;
    int requested;
    int expected;
};

// Parameterised tests list a row by its name.
void PrintTo(const SelectCase& c, std::ostream* out) {
    *out << c.name;
}

class SelectCharTest : public FontMapTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectCharTest, BringsTheCodeIntoTheRange) {
    const SelectCase& c = GetParam();
    font->ApplySettings(32, 32, c.first, c.last, 0);
    EXPECT_EQ(font->SelectChar(c.requested), c.expected);
    EXPECT_EQ(font->CurChar(), c.expected);
}

// An inverted range is not swapped: each request ends on last, as when the code is first raised to
// first and then lowered to last. With 100 to 50, a request for 10 goes to 100 and then to 50.
// std::clamp would not do here, since its lower bound must not exceed its upper one.
const SelectCase kSelectCases[] = {
    {"BelowRange", 32, 127, 10, 32},
    {"AboveRange", 32, 127, 200, 127},
    {"InRange", 32, 127, 65, 65},
    {"AtFirst", 32, 127, 32, 32},
    {"AtLast", 32, 127, 127, 127},
    {"Negative", 32, 127, -5, 32},
    {"InvertedRangeLow", 100, 50, 10, 50},
    {"InvertedRangeHigh", 100, 50, 200, 50},
    {"InvertedRangeBetween", 100, 50, 75, 50},
};

INSTANTIATE_TEST_SUITE_P(Codes, SelectCharTest, ::testing::ValuesIn(kSelectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ApplySettings clears the new first character only when the size changes.
struct ApplyCase {
    const char* name;
    int width;
    int height;
    int firstCellsLeft;  // of code 65, the new first character
};

void PrintTo(const ApplyCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplySettingsTest : public FontMapTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplySettingsTest, ClearsTheNewFirstCharOnlyWhenTheSizeChanges) {
    const ApplyCase& c = GetParam();
    // Code 0 is current before the call, 65 becomes the new first character and 66 is its
    // neighbour in the range. Only 65 may lose its dots.
    FillChar(0);
    FillChar(65);
    FillChar(66);
    font->ApplySettings(c.width, c.height, 65, 90, 1);
    EXPECT_EQ(font->CurChar(), 65);
    EXPECT_EQ(font->OutType(), 1);
    EXPECT_EQ(CountSetCells(*font, 65), c.firstCellsLeft);
    EXPECT_EQ(CountSetCells(*font, 66), 1024);
    EXPECT_EQ(CountSetCells(*font, 0), 1024);
}

// The fixture starts at 32 x 32, so the first row changes no size. A change of either dimension
// alone is enough to empty code 65, including its cells outside the new corner.
const ApplyCase kApplyCases[] = {
    {"SameSize", 32, 32, 1024},
    {"AnotherHeight", 32, 12, 0},
    {"AnotherWidth", 8, 32, 0},
};

INSTANTIATE_TEST_SUITE_P(Sizes, ApplySettingsTest, ::testing::ValuesIn(kApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both arrays follow the argument order of ApplySettings: width, height, first code, last code,
// output type.
struct LimitCase {
    const char* name;
    int in[5];
    int stored[5];
};

// Parameterised tests list a row by its name.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class ApplySettingsLimitTest : public FontMapTest,
                               public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ApplySettingsLimitTest, StoresOnlyValuesTheFontCanHold) {
    const LimitCase& c = GetParam();
    font->ApplySettings(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4]);
    EXPECT_EQ(font->CharWidth(), c.stored[0]);
    EXPECT_EQ(font->CharHeight(), c.stored[1]);
    EXPECT_EQ(font->FirstChar(), c.stored[2]);
    EXPECT_EQ(font->LastChar(), c.stored[3]);
    EXPECT_EQ(font->OutType(), c.stored[4]);
    // The current code becomes the stored first code even when the range is inverted: 100 for the
    // range 100 to 50, where SelectChar would give 50.
    EXPECT_EQ(font->CurChar(), c.stored[2]);
}

// Each value is clamped by itself: sizes to 1 to 32, codes to 0 to 255, the output type to 0 or 1.
// First and last are not compared with each other.
const LimitCase kLimitCases[] = {
    {"InRange", {5, 7, 32, 127, 1}, {5, 7, 32, 127, 1}},
    {"ZeroSize", {0, 0, 0, 255, 0}, {1, 1, 0, 255, 0}},
    {"TooLarge", {33, 1000, 256, 300, 2}, {32, 32, 255, 255, 1}},
    {"Negative", {-1, -40, -5, -1, -3}, {1, 1, 0, 0, 0}},
    {"InvertedRangeKept", {8, 8, 100, 50, 0}, {8, 8, 100, 50, 0}},
};

INSTANTIATE_TEST_SUITE_P(Values, ApplySettingsLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Access is bounded by the store, not by the corner. Writes outside it are dropped and reads give
// 0; the count over every code would also find a write that had landed in another cell, such as
// column 32 spilling into the next row.
TEST(FontMapStoreTest, CellAccessOutsideTheStoreIsHarmless) {
    auto font = std::make_unique<FontMap>();
    font->SetCell(256, 0, 0, 1);
    font->SetCell(-1, 0, 0, 1);
    font->SetCell(0, 32, 0, 1);
    font->SetCell(0, 0, 32, 1);
    EXPECT_EQ(font->Cell(256, 0, 0), 0);
    EXPECT_EQ(font->Cell(0, -1, 0), 0);
    for (int code = 0; code < kCodeCount; ++code) EXPECT_EQ(CountSetCells(*font, code), 0);
}

}  // namespace
}  // namespace dotsmith
