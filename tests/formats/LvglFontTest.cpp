// LVGL fonts read as LVGL reads them: through the font's descriptor, its
// character maps and its glyph table, whatever order the fields are named in.
#include <gtest/gtest.h>

#include <string>

#include "fontimport/FontImport.h"
#include "formats/lvgl/LvglFont.h"
#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::Rows;

// In the form lv_font_conv writes, with a sparse map of codes 65 and 67,
// fields in another order, and a branch for older versions.
const std::string kSparseFont = R"(
#include "lvgl/lvgl.h"
static LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {
    /* U+0041 "A" */
    0x57, 0xd0,
    /* U+0043 "C" */
    0xe0
};
static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {
    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0} /* id = 0 reserved */,
    {.bitmap_index = 0, .adv_w = 64, .box_w = 3, .box_h = 4, .ofs_x = 0, .ofs_y = 0},
    {.adv_w = 64, .bitmap_index = 2, .box_w = 3, .box_h = 1, .ofs_x = 1, .ofs_y = -1}
};
static const uint16_t unicode_list_0[] = {0x0, 0x2};
static const uint16_t glyph_id_ofs_list_0[] = {0x0, 0x1};
static const lv_font_fmt_txt_cmap_t cmaps[] =
{
    {
        .range_start = 65, .range_length = 3, .type = LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
        .glyph_id_start = 1, .unicode_list = unicode_list_0, .glyph_id_ofs_list = glyph_id_ofs_list_0, .list_length = 2
    }
};
#if LVGL_VERSION_MAJOR >= 8
static const lv_font_fmt_txt_dsc_t font_dsc = {
#else
static lv_font_fmt_txt_dsc_t font_dsc = {
#endif
    .glyph_bitmap = glyph_bitmap, .glyph_dsc = glyph_dsc, .cmaps = cmaps, .kern_dsc = NULL,
    .kern_scale = 0, .cmap_num = 1, .bpp = BPP, .kern_classes = 0, .bitmap_format = FORMAT,
#if LVGL_VERSION_MAJOR == 8
    .cache = &cache
#endif
};
#if LVGL_VERSION_MAJOR >= 8
const lv_font_t small = {
#else
lv_font_t small = {
#endif
    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,
    .line_height = 6, .base_line = 1, .dsc = &font_dsc, .fallback = NULL,
};
)";

std::string Variant(const std::string& bpp, const std::string& format) {
    std::string text = kSparseFont;
    text.replace(text.find("BPP"), 3, bpp);
    text.replace(text.find("FORMAT"), 6, format);
    return text;
}

TEST(LvglFontTest, ReadsASparseMapThroughTheDescriptor) {
    FontMap font;
    font.SetDefaults();
    const ImportReport report = ImportFontData(Variant("1", "0"), ImportOptions{}, font);
    ASSERT_EQ(report.error, "");
    // Line height 6 with 1 row below the baseline: row 4 is the cursor's.
    EXPECT_EQ(report.baselineRow, 4);
    ASSERT_EQ(font.CharWidth(), 4);
    ASSERT_EQ(font.CharHeight(), 6);
    EXPECT_EQ(font.FirstChar(), 65);
    EXPECT_EQ(font.LastChar(), 67);
    EXPECT_EQ(testing::GlyphRows(font, 65, 4, 6),
              (Rows{"....", ".#..", "#.#.", "###.", "#.#.", "...."}));
    EXPECT_EQ(testing::GlyphRows(font, 66, 4, 6), Rows(6, "...."));
    EXPECT_EQ(testing::GlyphRows(font, 67, 4, 6),
              (Rows{"....", "....", "....", "....", "....", ".###"}));
}

TEST(LvglFontTest, RefusesWhatItCannotDrawAndKeepsTheFont) {
    for (const auto& [bpp, format, why] :
         {std::tuple{"4", "0", "small: 4 bits per pixel; only fonts of 1 bit per pixel are read"},
          // A field given twice has its last value, as the compiler takes it.
          std::tuple{"1, .bpp = 4", "0",
                     "small: 4 bits per pixel; only fonts of 1 bit per pixel are read"},
          std::tuple{"1", "1", "small: its bitmaps are compressed; only plain bitmaps are read"}}) {
        FontMap font;
        font.SetDefaults();
        const FontMap before = font;
        const ImportReport report = ImportFontData(Variant(bpp, format), ImportOptions{}, font);
        EXPECT_EQ(report.error, why);
        EXPECT_TRUE(testing::SameFont(font, before));
    }
}

// A font of no glyphs is written with no character map LVGL would search,
// and reads back as itself.
TEST(LvglFontTest, AFontOfNoGlyphsReadsBack) {
    UnicodeFont empty;
    empty.ascent = 8;
    std::string error;
    const std::string text = ExportLvgl(empty, "none", "no glyphs", error);
    ASSERT_EQ(error, "");
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.font.Size(), 0u);
}

// LVGL searches only the first cmap_num maps; more than the table holds is a lie.
TEST(LvglFontTest, MoreMapsThanTheTableHoldsAreRefused) {
    std::string text = Variant("1", "0");
    text.replace(text.find(".cmap_num = 1"), 13, ".cmap_num = 2");
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    EXPECT_EQ(read.error, "small: font_dsc: line 29, column 34: cmap_num 2, but cmaps holds 1");
}

}  // namespace
}  // namespace dotsmith
