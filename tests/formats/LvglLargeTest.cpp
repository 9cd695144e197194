// LVGL's large glyph descriptions: a C font that LVGL's default ones cannot
// hold (a 20-bit place in the bitmaps, a 12-bit advance in 1/16 dot, 8-bit
// offsets) is written for LV_FONT_FMT_TXT_LARGE behind an #error that stops
// a build without it, and read back the same; a font they hold has no guard.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fontmap/GlyphInk.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "formats/lvgl/LvglCmaps.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/source/CSourceReader.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

constexpr const char* kGuard =
    "#if !LV_FONT_FMT_TXT_LARGE\n#error \"big needs LV_FONT_FMT_TXT_LARGE";

// A glyph of every level at depth 8, its frame at the top so that cropping keeps the box.
PlacedGlyph GreyGlyph(int code, int width, int height, int x, int top, int advance) {
    PlacedGlyph g = testing::PatternedGlyph(code, width, height, x, top, advance);
    for (std::size_t i = 0; i < g.dots.size(); ++i)
        g.dots[i] = g.dots[i] ? 255 : static_cast<std::uint8_t>((i * 7 + code) % 256);
    return g;
}

UnicodeFont GreyFont(std::vector<PlacedGlyph> glyphs) {
    UnicodeFont font = testing::FontOf(glyphs);
    font.depth = 8;
    return font;
}

struct LargeCase {
    const char* name;
    std::function<UnicodeFont()> font;
    const char* reason;  // in the comment above the guard; empty: no guard
};

void PrintTo(const LargeCase& c, std::ostream* out) {
    *out << c.name;
}

class LvglLargeTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LvglLargeTest, IsGuardedAsItNeedsAndReadsBack) {
    const LargeCase& c = GetParam();
    const UnicodeFont font = c.font();
    std::string error;
    const std::string text = ExportLvgl(font, "big", "test", error);
    ASSERT_EQ(error, "");
    const std::size_t guard = text.find(kGuard);
    if (*c.reason) {
        ASSERT_NE(guard, std::string::npos);
        EXPECT_NE(text.find(c.reason), std::string::npos) << text.substr(0, 1200);
        // Before any table that a default build would cut.
        EXPECT_LT(guard, text.find("glyph_dsc[]"));
    } else {
        EXPECT_EQ(guard, std::string::npos);
    }
    const CSource source = ReadCSource(text);
    ASSERT_EQ(source.error, "");
    const SourceFont read = ReadLvglSourceFont(source, "big");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 8);
    ASSERT_EQ(read.font.Size(), font.Size());
    for (const auto& [code, glyph] : font.Glyphs())
        EXPECT_TRUE(*read.font.Glyph(code) == CroppedToInk(glyph)) << CodePointName(code);
    // info's figure: the bitmaps, a description a glyph and one reserved (16
    // bytes each when large, else 8), the character maps.
    std::size_t bitmaps = 0;
    std::vector<int> codes;
    for (const auto& [code, glyph] : font.Glyphs()) {
        bitmaps += CroppedToInk(glyph).dots.size();  // a byte a dot at 8 bits
        codes.push_back(code);
    }
    EXPECT_EQ(
        FindExportFormat("lvgl")->size(font, ExportRequest()),
        bitmaps + (*c.reason ? 16 : 8) * (font.Size() + 1) + LvglCmapBytes(LvglCmapsOf(codes)));
}

const LargeCase kLargeCases[] = {
    {"SmallGlyphs", [] { return GreyFont({GreyGlyph('A', 5, 7, 0, -6, 6)}); }, ""},
    {"LargestBoxAdvancingPast255",
     [] { return GreyFont({GreyGlyph('A', 255, 255, 0, -254, 260)}); },
     "the glyph of U+0041 advances 260 dots, 256 or more"},
    {"LargestBoxFarBelowTheBaseline",
     [] { return GreyFont({GreyGlyph('g', 255, 255, 0, -100, 255)}); },
     "the glyph of U+0067 lies more than 127 dots from its origin"},
    {"OffsetOf200", [] { return GreyFont({GreyGlyph('A', 5, 5, 200, -4, 206)}); },
     "the glyph of U+0041 lies more than 127 dots from its origin"},
    // 18 glyphs of 255 x 255 bytes: the 18th starts past the 20-bit place.
    {"BitmapsPastOneMegabyte",
     [] {
         std::vector<PlacedGlyph> glyphs;
         for (int code = 'A'; code < 'A' + 18; ++code)
             glyphs.push_back(GreyGlyph(code, 255, 255, 0, -254, 255));
         return GreyFont(glyphs);
     },
     "the glyph of U+0052 lies past 1 MB of bitmaps"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, LvglLargeTest, ::testing::ValuesIn(kLargeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
