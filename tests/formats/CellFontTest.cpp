// The formats of one cell (C arrays, raw bytes, u8x8 tiles, PBASIC DATA)
// write a font that states its cell in that cell, blank margins and all,
// whatever box each glyph keeps; a glyph beyond the cell is named.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "tests/support/Glyph.h"
#include "tests/support/ImageMapGlyphs.h"

namespace dotsmith {
namespace {

constexpr int kWidth = 8, kHeight = 8, kBaselineRow = 5;

// A font of one 8 x 8 cell and no line of its own whose 'A' keeps a box
// larger than its dots (two blank columns on its left, a blank row at its
// top) and advances less than the cell: only the cell says how large it is.
UnicodeFont CellFont(PlacedGlyph a) {
    UnicodeFont font;
    font.cell = StatedCell{kWidth, kHeight, kBaselineRow};
    font.SetGlyph(std::move(a));
    return font;
}

PlacedGlyph LooseA() {
    PlacedGlyph a;
    a.code = 'A';
    a.x = 1;
    a.top = -4;  // row 1 of the cell
    a.width = 4;
    a.height = 3;
    a.advance = kWidth - 2;
    a.dots = {0, 0, 0, 0,   // a blank row
              0, 0, 1, 1,   // row 2, columns 3 and 4
              0, 0, 1, 0};  // row 3, column 3
    return a;
}

// The same dots drawn in an image map's cell.
std::unique_ptr<FontMap> DrawnA() {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->ApplySettings(kWidth, kHeight, 'A', 'A', 0);
    testing::DrawGlyph(*font, 'A', {"........", "........", "...##...", "...#...."});
    return font;
}

struct CellCase {
    const char* name;
    const char* format;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

class CellWriterTest : public ::testing::TestWithParam<CellCase> {};

// Written from its own cell, not from where its dots reach: the bytes of the
// image map that holds the same dots.
TEST_P(CellWriterTest, LaysEachGlyphInTheCellTheFontStates) {
    const ExportFormat* format = FindExportFormat(GetParam().format);
    ASSERT_NE(format, nullptr);
    ExportRequest request;
    request.name = "font";
    std::string error;
    const std::string loose = format->write(CellFont(LooseA()), request, error);
    ASSERT_EQ(error, "");
    const auto map = DrawnA();
    const std::string drawn =
        format->write(testing::ImageMapGlyphs(*map, {'A'}, kBaselineRow, "font"), request, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(loose, drawn);
    EXPECT_FALSE(loose.empty());
}

// A glyph reaching past the cell's right edge is refused by name, not cut.
TEST_P(CellWriterTest, NamesAGlyphBeyondTheCell) {
    PlacedGlyph wide = LooseA();
    wide.x = kWidth - 2;  // its last column is the cell's ninth
    ExportRequest request;
    request.name = "font";
    std::string error;
    const std::string text =
        FindExportFormat(GetParam().format)->write(CellFont(wide), request, error);
    EXPECT_EQ(text, "");
    EXPECT_NE(error.find("reaches outside"), std::string::npos) << error;
}

const CellCase kCellCases[] = {
    {"CArray", "c"},
    {"RawBytes", "raw"},
    {"U8x8Tiles", "u8x8"},
    {"PbasicData", "pbasic"},
};

INSTANTIATE_TEST_SUITE_P(Formats, CellWriterTest, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a cell or a line, the glyphs' own reach makes the cell: the C
// array of the loose 'A' holds its advance's 6 columns and the 5 rows from
// its box's top down to the cursor's row, and labels it by its character.
TEST(CellWriterTest, AFontWithoutACellTakesItsGlyphsReach) {
    UnicodeFont font = CellFont(LooseA());
    font.cell.reset();
    ExportRequest request;
    request.name = "font";
    std::string error;
    const std::string text = FindExportFormat("c")->write(font, request, error);
    ASSERT_EQ(error, "");
    EXPECT_NE(text.find("font: 6 x 5 dots"), std::string::npos) << text;
    EXPECT_NE(text.find("/* U+0041 'A' */"), std::string::npos) << text;
}

}  // namespace
}  // namespace dotsmith
