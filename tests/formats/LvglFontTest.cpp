// LVGL fonts read as LVGL reads them: through the font's descriptor, its
// character maps and its glyph table, whatever order the fields are named in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "fontimport/FontImport.h"
#include "formats/hex/UnifontHex.h"
#include "formats/lvgl/LvglCmaps.h"
#include "formats/lvgl/LvglFont.h"
#include "imagemap/CodeList.h"
#include "tests/support/Glyph.h"
#include "tests/support/UnicodeGlyphs.h"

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
         {std::tuple{"3", "0",
                     "small: 3 bits per pixel; fonts of 1, 2, 4 or 8 bits per pixel are read"},
          // A field given twice has its last value, as the compiler takes it.
          std::tuple{"1, .bpp = 3", "0",
                     "small: 3 bits per pixel; fonts of 1, 2, 4 or 8 bits per pixel are read"},
          // At 4 bits a pixel the same bytes hold a quarter of the dots.
          std::tuple{"4", "0", "small: the glyph of code 65 runs past the end of glyph_bitmap"},
          // Compressed, the same bytes end before the glyph's levels do.
          std::tuple{"4", "1", "small: the glyph of code 65 runs past the end of glyph_bitmap"},
          std::tuple{"1", "3",
                     "small: line 29, column 83: bitmap_format 3 is none of LVGL's: 0 (plain), 1 "
                     "and 2 (compressed)"}}) {
        FontMap font;
        font.SetDefaults();
        const FontMap before = font;
        const ImportReport report = ImportFontData(Variant(bpp, format), ImportOptions{}, font);
        EXPECT_EQ(report.error, why);
        EXPECT_TRUE(testing::SameFont(font, before));
    }
}

// The glyph id LVGL finds for a code through the maps, as get_glyph_dsc_id
// does: the first map whose range holds the code decides, found or not.
// LVGL 8 takes range_start + range_length as within the range; 9 does not.
int LookedUp(const std::vector<LvglCmap>& cmaps, long long code, bool lvgl8) {
    if (code == 0) return 0;
    for (const LvglCmap& cmap : cmaps) {
        const long long offset = code - cmap.start;
        if (offset < 0 || offset > cmap.length || (!lvgl8 && offset == cmap.length)) continue;
        if (!cmap.sparse) return cmap.firstId + static_cast<int>(offset);
        const auto at = std::lower_bound(cmap.offsets.begin(), cmap.offsets.end(), offset);
        return at != cmap.offsets.end() && *at == offset
                   ? cmap.firstId + static_cast<int>(at - cmap.offsets.begin())
                   : 0;
    }
    return 0;
}

struct CmapCase {
    const char* name;
    std::vector<int> codes;
    std::size_t bytes;  // the smallest maps, worked out by hand; 0: not worked out
};

void PrintTo(const CmapCase& c, std::ostream* out) {
    *out << c.name;
}

// Runs of 30 codes with gaps of 10: as ranges, two maps each (the range and
// its guard), more than cmap_num holds.
std::vector<int> ManyRuns() {
    std::vector<int> codes;
    for (int run = 0; run < 300; ++run)
        for (int code = 0; code < 30; ++code) codes.push_back(0x100 + run * 40 + code);
    return codes;
}

const CmapCase kCmapCases[] = {
    // A range and the guard at 0x7F.
    {"OneRange", CodeSpan(0x20, 0x7E), 40},
    {"TwoRangesWithAGap", CodeSpans{{'A', 'Z'}, {'a', 'z'}}.Codes(), 80},
    {"SparseSet", {0x41, 0x43, 0x47, 0x50, 0x51}, 30},
    // The Cyrillic range stops a code short so that the list after it starts
    // where LVGL 8 looks past it, and the list needs no guard.
    {"RangeThenList", CodeSpans{{0x20, 0x7E}, {0x400, 0x45F}, {0x20AC, 0x20AC}}.Codes(), 84},
    {"FarApart", {0x41, 0x416, 0x44F, 0x20AC, 0x1F600, 0x10FFFF}, 0},
    {"ManyRuns", ManyRuns(), 0},
    {"EveryThirdCode",
     [] {
         std::vector<int> codes;
         for (int code = 1; code < 0x30000; code += 3) codes.push_back(code);
         return codes;
     }(),
     0},
};

class LvglCmapTest : public ::testing::TestWithParam<CmapCase> {};

// LVGL 8 and 9 find the same glyph for every code up to past the last: its
// own for a code of the font, none for the others.
TEST_P(LvglCmapTest, LvglEightAndNineFindTheSameGlyphs) {
    const CmapCase& c = GetParam();
    const std::vector<LvglCmap> cmaps = LvglCmapsOf(c.codes);
    EXPECT_LE(cmaps.size(), static_cast<std::size_t>(kLvglMostCmaps));
    if (c.bytes) {
        EXPECT_EQ(LvglCmapBytes(cmaps), c.bytes);
    }
    std::size_t next = 0;  // the index of the next code of the font
    int wrong = 0;
    for (long long code = 0; code <= c.codes.back() + 2 && wrong < 5; ++code) {
        const bool held = next < c.codes.size() && c.codes[next] == code;
        const int id = held ? static_cast<int>(++next) : 0;
        const int nine = LookedUp(cmaps, code, false), eight = LookedUp(cmaps, code, true);
        if (nine != id || eight != id) {
            ++wrong;
            ADD_FAILURE() << "code " << code << ": LVGL 9 finds " << nine << ", LVGL 8 " << eight
                          << ", not " << id;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LvglCmapTest, ::testing::ValuesIn(kCmapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each glyph is written cropped to its dots, whatever box it came in, and
// reads back as that crop; the blank one as an empty box that advances.
TEST(LvglFontTest, WritesEachGlyphCroppedToItsDots) {
    // Dots in columns 1 to 3 of rows 2 to 4 of a box of 6 x 5.
    PlacedGlyph loose;
    loose.code = 'A';
    loose.width = 6;
    loose.height = 5;
    loose.x = 1;
    loose.top = -4;
    loose.advance = 6;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            loose.dots.push_back(column > 0 && column < 4 && row > 1);
    PlacedGlyph space;
    space.code = ' ';
    space.width = 6;
    space.height = 8;
    space.top = -6;
    space.advance = 6;
    space.dots.assign(48, 0);
    const UnicodeFont font = testing::FontOf({loose, space});
    std::string error;
    const std::string text = ExportLvgl(font, "f", "two glyphs", error);
    ASSERT_EQ(error, "");
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.font.Size(), 2u);
    const PlacedGlyph* a = read.font.Glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, CroppedToInk(loose));
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 3);
    EXPECT_EQ(a->x, 2);
    EXPECT_EQ(a->top, -2);
    EXPECT_EQ(*read.font.Glyph(' '), CroppedToInk(space));
    EXPECT_NE(text.find("    /* U+0041 */\n    0xff, 0x80,\n"), std::string::npos) << text;
}

// The values of the C array called name, comments aside.
std::size_t ArrayValues(const std::string& text, const std::string& name) {
    const std::size_t open = text.find('{', text.find(name + "[]"));
    const std::size_t close = text.find("};", open);
    std::size_t values = 0;
    for (std::size_t at = text.find("0x", open); at < close; at = text.find("0x", at + 2)) ++values;
    return values;
}

// Unifont's ASCII, Cyrillic and euro sign take the bytes their dots need, and
// their codes three ranges and a list of two with the one guard LVGL 8 needs.
TEST(LvglFontTest, UnifontTakesTheBytesItsDotsNeed) {
    std::ifstream file("/usr/share/unifont/unifont.hex", std::ios::binary);
    if (!file) GTEST_SKIP() << "unifont.hex is not installed";
    std::ostringstream text;
    text << file.rdbuf();
    const HexRead hex = ReadUnifontHex(text.str(), [](int code) {
        return (code >= 0x20 && code <= 0x7E) || (code >= 0x400 && code <= 0x4BF) || code == 0x20AC;
    });
    ASSERT_EQ(hex.error, "");
    ASSERT_EQ(hex.font.Size(), 288u);
    std::size_t ink = 0, boxes = 0;
    for (const auto& [code, g] : hex.font.Glyphs()) {
        const PlacedGlyph cropped = CroppedToInk(g);
        ink += (cropped.dots.size() + 7) / 8;
        boxes += (g.dots.size() + 7) / 8;
    }
    std::string error;
    const std::string exported = ExportLvgl(hex.font, "uni", "unifont", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(ArrayValues(exported, "glyph_bitmap"), ink);
    EXPECT_LT(ink, boxes);
    std::vector<int> codes;
    for (const auto& [code, g] : hex.font.Glyphs()) codes.push_back(code);
    EXPECT_EQ(LvglCmapBytes(LvglCmapsOf(codes)), 4 * kLvglCmapBytes + 2 * 2);
}

// A map of no codes at the code after another map is LVGL 8's guard and no
// code; the same map anywhere else is still refused.
TEST(LvglFontTest, ReadsPastTheGuardsOfItsOwnExport) {
    UnicodeFont font;
    font.ascent = 8;
    for (int code = 'A'; code <= 'z'; ++code)
        if (std::isalpha(code)) font.SetGlyph(testing::PatternedGlyph(code, 3, 4, 0, -3, 4));
    std::string error;
    const std::string text = ExportLvgl(font, "f", "guarded", error);
    ASSERT_EQ(error, "");
    ASSERT_NE(text.find(".range_start = 91, .range_length = 0, .glyph_id_start = 0"),
              std::string::npos)
        << text;
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.Glyphs(), font.Glyphs());

    std::string moved = text;
    moved.replace(moved.find(".range_start = 91"), 17, ".range_start = 95");
    const SourceFont refused = ReadLvglSourceFont(ReadCSource(moved), "", 0, kLastCodePoint);
    EXPECT_NE(refused.error.find("range_length 0 holds no code"), std::string::npos)
        << refused.error;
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
