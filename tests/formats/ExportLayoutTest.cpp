// The byte layouts of the exports, one glyph at a time.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "formats/bytes/ByteLayout.h"
#include "imagemap/CodeList.h"
#include "tests/support/ExportFixture.h"
#include "tests/support/ImageMapGlyphs.h"

namespace dotsmith {
namespace {

using testing::DrawGlyph;

using ExportTest = testing::ExportFixture;

struct LayoutCase {
    const char* name;
    Layout layout;
    BitOrder order;
    std::vector<std::uint8_t> bytes;  // of code 65
};

// Parameterised tests list a row by its name.
void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class GlyphLayoutTest : public ExportTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(GlyphLayoutTest, LaysOutTheBytes) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(GlyphBytes(*font, 65, c.layout, c.order), c.bytes);
}

const LayoutCase kLayoutCases[] = {
    // Bottom row is bit 0: column 0 has its top row set, so 0b100 = 4.
    {"ColumnsMsb", Layout::Columns, BitOrder::Msb, {4, 2, 1, 0, 0, 0, 0, 0, 0, 7}},
    {"ColumnsLsb", Layout::Columns, BitOrder::Lsb, {1, 2, 4, 0, 0, 0, 0, 0, 0, 7}},
    {"RowsMsb", Layout::Rows, BitOrder::Msb, {0x80, 0x40, 0x40, 0x40, 0x20, 0x40}},
    {"RowsLsb", Layout::Rows, BitOrder::Lsb, {0x01, 0x02, 0x02, 0x02, 0x04, 0x02}},
};

INSTANTIATE_TEST_SUITE_P(Layouts, GlyphLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportTest, DefaultLayoutIsTheImageMapsBytes) {
    font->ApplySettings(3, 10, 65, 65, 0);
    DrawGlyph(*font, 65, {"#..", "...", "...", "...", ".#.", "...", "...", "...", "...", "#.."});
    std::string error;
    EXPECT_EQ(ExportRaw(testing::ImageMapGlyphs(*font, RangeCodes(*font)), Layout::Columns,
                        BitOrder::Msb, error),
              std::string("\x02\x01\x00\x20\x00\x00", 6));
}

}  // namespace
}  // namespace dotsmith
