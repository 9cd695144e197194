/*
 * Draws a font of 3 x 2 dots as a sheet and as a line of text, then probes single pixels, sizes
 * and PNG bytes at coordinates worked out by hand. SetUp gives each test a new font with two drawn
 * glyphs: 60, with dots in opposite corners, and 77, which falls on the sheet's second row. Sizes
 * computed without drawing must match the pictures drawn.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "formats/sheet/SheetPicture.h"
#include "imagemap/CodeList.h"
#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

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
    const Picture sheet = RenderSheet(*font, scale, RangeCodes(*font));
    const Point first = SheetGlyphOrigin(*font, scale, 0);
    EXPECT_EQ(sheet.At(first.x + 1, first.y + 1), kInk);              // column 0, row 0
    EXPECT_EQ(sheet.At(first.x + scale + 1, first.y + 1), kPaper);    // column 1, row 0
    // At scale 3 this dot covers x 6 to 8 and y 3 to 5 from the origin. The probe hits its top
    // left pixel, and the next one, at x 5, must already be paper.
    EXPECT_EQ(sheet.At(first.x + 2 * scale, first.y + scale), kInk);  // column 2, row 1
    EXPECT_EQ(sheet.At(first.x + 2 * scale - 1, first.y + scale), kPaper);

    // Code 77 is the 18th: second row of the sheet, second place.
    const Point later = SheetGlyphOrigin(*font, scale, 77 - 60);
    // Index 17 in rows of 16 is row 1, column 1, so it shares its x with index 1.
    EXPECT_GT(later.y, first.y);
    EXPECT_EQ(later.x, SheetGlyphOrigin(*font, scale, 1).x);
    EXPECT_EQ(sheet.At(later.x + scale + 1, later.y + 1), kInk);
    const int tileWidth = SheetGlyphOrigin(*font, scale, 1).x - first.x;
    EXPECT_EQ(sheet.width, kSheetColumns * tileWidth);
    const PictureSize size = SheetSize(*font, scale, RangeCodes(*font));
    EXPECT_EQ(size.width, sheet.width);
    EXPECT_EQ(size.height, sheet.height);

    // Each code's label stands above its character.
    bool labelInk = false;
    for (int x = first.x; x < first.x + 30; ++x)
        for (int y = first.y - 12; y < first.y - 2; ++y) labelInk |= sheet.At(x, y) == kLabelInk;
    EXPECT_TRUE(labelInk);
}

TEST_F(RenderTest, TextDrawsCharactersSideBySide) {
    const Picture line = RenderText(*font, {60, 77, 200}, 2);
    // Three cells of 3 dots at 2 pixels make 18, and 4 pixels of margin on each side make 26. Code
    // 200 still takes a cell, though it is outside the font.
    EXPECT_EQ(line.width, 3 * 3 * 2 + 8);
    EXPECT_EQ(line.height, 2 * 2 + 8);
    EXPECT_EQ(line.At(4, 4), kInk);             // code 60, column 0, row 0
    EXPECT_EQ(line.At(4 + 6 + 2, 4), kInk);     // code 77, column 1, row 0
    EXPECT_EQ(line.At(4 + 12 + 2, 4), kPaper);  // 200 is outside the range
}

TEST_F(RenderTest, TheSizeIsKnownBeforeAnythingIsDrawn) {
    const std::vector<int> long_text(8000, 60);
    const PictureSize size = TextSize(*font, long_text, 16);
    // 384,008 pixels, too wide to fit; the two characters below need only 104.
    EXPECT_EQ(size.width, 8000LL * 3 * 16 + 8);
    EXPECT_FALSE(size.fits());
    EXPECT_TRUE(TextSize(*font, {60, 77}, 16).fits());
}

// Read back by another PNG reader, Qt's, the file holds every pixel.
TEST_F(RenderTest, PngHoldsThePicture) {
    const Picture picture = RenderText(*font, {60, 77}, 2);
    const auto png = EncodePng(picture);
    ASSERT_TRUE(png.has_value());
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png->data()),
                                          static_cast<int>(png->size()), "PNG");
    // An image Qt could not read is null and 0 x 0, so it stops here, before pixel() is asked for
    // positions outside it.
    ASSERT_EQ(image.size(), QSize(picture.width, picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ASSERT_EQ(qGray(image.pixel(x, y)), picture.At(x, y)) << x << ", " << y;
}

}  // namespace
}  // namespace dotsmith::cli
