#include <gtest/gtest.h>

#include <memory>

#include "cli/Render.h"
#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

const QRgb kInk = qRgb(0, 0, 0);
const QRgb kPaper = qRgb(255, 255, 255);

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        font->SetDefaults();
        font->ApplySettings(3, 2, 60, 79, 0);  // 20 codes: two rows of the sheet
        testing::DrawGlyph(*font, 60, {"#..", "..#"});
        testing::DrawGlyph(*font, 77, {".#.", "..."});
    }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

TEST_F(RenderTest, SheetPutsEachDotAtItsScaledPlace) {
    const int scale = 3;
    const QImage sheet = RenderSheet(*font, scale);
    const QPoint first = SheetGlyphOrigin(*font, scale, 0);
    EXPECT_EQ(sheet.pixel(first + QPoint(1, 1)), kInk);              // column 0, row 0
    EXPECT_EQ(sheet.pixel(first + QPoint(scale + 1, 1)), kPaper);    // column 1, row 0
    EXPECT_EQ(sheet.pixel(first + QPoint(2 * scale, scale)), kInk);  // column 2, row 1
    EXPECT_EQ(sheet.pixel(first + QPoint(2 * scale - 1, scale)), kPaper);

    // Code 77 is the 18th: second row of the sheet, second place.
    const QPoint later = SheetGlyphOrigin(*font, scale, 77 - 60);
    EXPECT_GT(later.y(), first.y());
    EXPECT_EQ(later.x(), SheetGlyphOrigin(*font, scale, 1).x());
    EXPECT_EQ(sheet.pixel(later + QPoint(scale + 1, 1)), kInk);
    const int tileWidth = SheetGlyphOrigin(*font, scale, 1).x() - first.x();
    EXPECT_EQ(sheet.width(), kSheetColumns * tileWidth);

    // Each code's label stands above its character.
    bool labelInk = false;
    for (int x = first.x(); x < first.x() + 30; ++x)
        for (int y = first.y() - 12; y < first.y() - 2; ++y)
            labelInk |= sheet.pixel(x, y) != kPaper;
    EXPECT_TRUE(labelInk);
}

TEST_F(RenderTest, TextDrawsCharactersSideBySide) {
    const QImage line = RenderText(*font, QString(QChar(60)) + QChar(77) + QChar(200), 2);
    EXPECT_EQ(line.width(), 3 * 3 * 2 + 8);
    EXPECT_EQ(line.height(), 2 * 2 + 8);
    EXPECT_EQ(line.pixel(4, 4), kInk);             // code 60, column 0, row 0
    EXPECT_EQ(line.pixel(4 + 6 + 2, 4), kInk);     // code 77, column 1, row 0
    EXPECT_EQ(line.pixel(4 + 12 + 2, 4), kPaper);  // 200 is outside the range
}

}  // namespace
}  // namespace dotsmith::cli
