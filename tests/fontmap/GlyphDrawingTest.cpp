// The shapes of the drawing tools, against pictures drawn by hand.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "fontmap/GlyphDrawing.h"
#include "fontmap/GlyphFrame.h"

namespace dotsmith {
namespace {

using DrawnRows = std::vector<std::string>;

// Cells are written without a bounds check, so each must lie within width by height. A cell listed
// twice looks the same as one listed once.
DrawnRows Draw(const std::vector<CellPoint>& cells, int width, int height) {
    DrawnRows picture(height, std::string(width, '.'));
    for (const CellPoint& cell : cells) picture[cell.row][cell.column] = '#';
    return picture;
}

// Draws the picture as code 0 and makes the corner in use exactly its size. The width comes from
// the first row, so the picture must have at least one row, and its rows should be equally long.
std::unique_ptr<FontMap> FontOf(const DrawnRows& picture) {
    auto font = std::make_unique<FontMap>();
    font->SetDefaults();
    font->SetSize(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()));
    for (int row = 0; row < static_cast<int>(picture.size()); ++row)
        for (int column = 0; column < static_cast<int>(picture[row].size()); ++column)
            font->SetCell(0, column, row, picture[row][column] == '#');
    return font;
}

// The cells are worked out when the case is built, before the test body runs; the expected picture
// also gives the size to draw at.
struct ShapeCase {
    const char* name;
    std::vector<CellPoint> cells;
    DrawnRows expected;
};

void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, DrawsTheExpectedPicture) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(
        Draw(c.cells, static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size())),
        c.expected);
}

// ShallowBackwards fixes how ties round: from 4, 2 to 0, 0 the line passes column 3 halfway
// between rows 1 and 2 and takes row 1, and column 1 takes row 0 in the same way. Outline gets its
// corners in reverse order, which must not matter.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(
        ShapeCase{"Diagonal", LineCells({0, 0}, {3, 3}), {"#...", ".#..", "..#.", "...#"}},
        ShapeCase{"ShallowBackwards", LineCells({4, 2}, {0, 0}), {"##...", "..##.", "....#"}},
        ShapeCase{"OneCell", LineCells({1, 1}, {1, 1}), {"...", ".#.", "..."}},
        ShapeCase{"Outline", RectangleCells({3, 2}, {0, 0}, false), {"####", "#..#", "####"}},
        ShapeCase{"Filled", RectangleCells({1, 0}, {2, 1}, true), {".##.", ".##.", "...."}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step of a line goes to a neighbour: a drag leaves no gaps.
TEST(LineCellsTest, EveryStepIsANeighbour) {
    // A shallow, a steep and a vertical line, two of them into negative coordinates: the cells are
    // not clipped to a glyph. A diagonal step counts as a neighbour.
    for (const CellPoint end : {CellPoint{7, 2}, CellPoint{-3, 9}, CellPoint{0, -5}}) {
        const std::vector<CellPoint> cells = LineCells({0, 0}, end);
        ASSERT_EQ(cells.back(), end);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            EXPECT_LE(std::abs(cells[i].column - cells[i - 1].column), 1);
            EXPECT_LE(std::abs(cells[i].row - cells[i - 1].row), 1);
        }
    }
}

TEST(FillCellsTest, ReachesOnlyFourConnectedCellsOfTheSameValue) {
    // The diamond's dots touch only at their corners. A fill that also went diagonally would leak
    // from the middle to the outside; this one stops at five cells inside and three in the top
    // left corner.
    const auto font = FontOf({"..#..", ".#.#.", "#...#", ".#.#.", "..#.."});
    EXPECT_EQ(Draw(FillCells(*font, 0, {2, 2}), 5, 5),
              DrawnRows({".....", "..#..", ".###.", "..#..", "....."}));
    EXPECT_EQ(Draw(FillCells(*font, 0, {0, 0}), 5, 5),
              DrawnRows({"##...", "#....", ".....", ".....", "....."}));
    EXPECT_TRUE(FillCells(*font, 0, {5, 0}).empty());  // outside the corner in use
}

// In a grey frame a fill keeps to the pressed cell's level: ink of another
// level bounds it as paper does.
TEST(FillCellsTest, ReachesOnlyCellsOfTheSameLevel) {
    // The 3s at the right of the second row are reached only by way of the full third row, around
    // the 5. That same row cuts the paper at the top right off from the paper at the bottom.
    const DrawnRows levels = {"33f..", "3533.", "33333", "....."};  // hex digits; '.' paper
    const auto level = [](char dot) {
        return dot == '.' ? 0 : std::stoi(std::string(1, dot), nullptr, 16);
    };
    GlyphFrame frame(5, 4);
    frame.ink = 15;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 5; ++column)
            frame.SetLevel(column, row, level(levels[row][column]));
    EXPECT_EQ(Draw(FillCells(frame, {0, 0}), 5, 4),
              DrawnRows({"##...", "#.##.", "#####", "....."}));
    EXPECT_EQ(Draw(FillCells(frame, {3, 0}), 5, 4),
              DrawnRows({"...##", "....#", ".....", "....."}));
    EXPECT_EQ(Draw(FillCells(frame, {1, 1}), 5, 4),
              DrawnRows({".....", ".#...", ".....", "....."}));
}

// In a square of side 3, the dot at column c, row r goes to column 2 - r, row c: 0, 0 moves to 2,
// 0 and 1, 0 moves to 2, 1.
TEST(RotateTest, AQuarterTurnClockwiseOnSquareCells) {
    auto font = FontOf({"##.", "...", "..."});
    RotateCharClockwise(*font);
    DrawnRows rows(3, std::string(3, '.'));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (font->Cell(0, column, row)) rows[row][column] = '#';
    EXPECT_EQ(rows, DrawnRows({"..#", "..#", "..."}));
    // A 3 x 2 corner has no room for its own quarter turn, which would be 2 x 3, so the call
    // leaves the glyph as it is.
    auto wide = FontOf({"#..", "..."});
    RotateCharClockwise(*wide);
    EXPECT_EQ(wide->Cell(0, 0, 0), 1);  // not square: unchanged
}

}  // namespace
}  // namespace dotsmith
