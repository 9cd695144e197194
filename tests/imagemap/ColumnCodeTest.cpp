/*
 * Checks how one glyph column becomes a number and how that number is written as hexadecimal
 * bytes. The parameterised tests draw into column 0 of code 65 in a font one column wide, pack it,
 * and compare both the number and the text that WriteImageMap gives for it. Unpacking is checked
 * by feeding the packed number back into a cleared glyph.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "imagemap/ColumnCode.h"
#include "imagemap/ImageMap.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

struct HeightCase {
    int height;
    int bytes;
    const char* topRowOnly;     // one column, only its top row set, as written
    const char* bottomRowOnly;  // only its bottom row set
};

void PrintTo(const HeightCase& c, std::ostream* out) {
    *out << "Height" << c.height;
}

class ColumnCodeTest : public ::testing::TestWithParam<HeightCase> {
protected:
    void SetUp() override {
        font->SetDefaults();
        font->ApplySettings(1, GetParam().height, 65, 65, 0);
    }
    // The font has one code and one column, so all the text after "DATA  " is that column's bytes.
    // The 2 taken off the length is the final CR LF.
    std::string WrittenData() {
        std::ostringstream out;
        WriteImageMap(out, *font);
        const std::string text = out.str();
        const auto start = text.find("DATA  ") + 6;
        return text.substr(start, text.size() - 2 - start);
    }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

// Row 0 is the top row and gets bit height - 1. At height 12 that is bit 11, 0x800, written high
// byte first as "$08, $00".
TEST_P(ColumnCodeTest, TopRowIsTheHighestBitInUse) {
    const HeightCase& c = GetParam();
    EXPECT_EQ(BytesPerColumn(c.height), c.bytes);
    font->SetCell(65, 0, 0, 1);
    EXPECT_EQ(PackColumn(*font, 65, 0), 1u << (c.height - 1));
    EXPECT_EQ(WrittenData(), c.topRowOnly);
}

TEST_P(ColumnCodeTest, BottomRowIsBitZero) {
    const HeightCase& c = GetParam();
    font->SetCell(65, 0, c.height - 1, 1);
    EXPECT_EQ(PackColumn(*font, 65, 0), 1u);
    EXPECT_EQ(WrittenData(), c.bottomRowOnly);
}

TEST_P(ColumnCodeTest, UnpackRestoresThePackedColumnAndIgnoresHigherBits) {
    const int height = GetParam().height;
    for (int row = 0; row < height; row += 3) font->SetCell(65, 0, row, 1);
    font->SetCell(65, 0, height, 1);  // below the rows in use: not part of the code
    const std::uint32_t packed = PackColumn(*font, 65, 0);
    const auto before = testing::GlyphRows(*font, 65, 1, height);

    // Clears the current character, which the range 65 to 65 makes code 65. This also removes the
    // dot drawn below the rows in use, so the last check sees only what UnpackColumn writes.
    font->ClearChar();
    // Sets every bit above the height, for example 0xFFFFF000 at height 12. Height 32 has no such
    // bits and needs its own branch, because shifting a 32-bit value by 32 is undefined.
    UnpackColumn(*font, 65, 0, packed | (height < 32 ? ~0u << height : 0u));
    EXPECT_EQ(testing::GlyphRows(*font, 65, 1, height), before);
    EXPECT_EQ(font->Cell(65, 0, height), 0) << "rows beyond the height are never written";
}

// The heights sit on both sides of each step in byte count: 8 and 9, 16 and 17, up to the limit of
// 32.
const HeightCase kHeights[] = {
    {1, 1, "$01", "$01"},
    {7, 1, "$40", "$01"},
    {8, 1, "$80", "$01"},
    {9, 2, "$01, $00", "$00, $01"},
    {12, 2, "$08, $00", "$00, $01"},
    {16, 2, "$80, $00", "$00, $01"},
    {17, 3, "$01, $00, $00", "$00, $00, $01"},
    {32, 4, "$80, $00, $00, $00", "$00, $00, $00, $01"},
};

INSTANTIATE_TEST_SUITE_P(Heights, ColumnCodeTest, ::testing::ValuesIn(kHeights),
                         [](const auto& info) {
                             return "Height" + std::to_string(info.param.height);
                         });

TEST(ColumnCodeTest, AFontBeforeItsDefaultsPacksToZero) {
    FontMap font;  // height 0: no row is in use
    font.SetCell(65, 0, 0, 1);
    EXPECT_EQ(PackColumn(font, 65, 0), 0u);
}

TEST(ColumnCodeTest, AColumnOutsideTheStorePacksToZero) {
    FontMap font;
    font.SetDefaults();
    EXPECT_EQ(PackColumn(font, 256, 0), 0u);
    EXPECT_EQ(PackColumn(font, 65, 32), 0u);
}

}  // namespace
}  // namespace dotsmith
