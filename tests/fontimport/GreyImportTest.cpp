// An outline font rendered in grey: each glyph's levels are FreeType's own
// anti-aliased pixels rounded to the depth, and a greymap BDF keeps them.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontmap/FontMap.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A depth in bits a dot and the pixel size to render at; every test of the fixture runs once for
// each such pair.
struct GreyCase {
    const char* name;
    int depth;
    int pixelSize;
};

void PrintTo(const GreyCase& c, std::ostream* out) {
    *out << c.name;
}

const GreyCase kDepths[] = {
    {"TwoBitsAt16", 2, 16},
    {"FourBitsAt16", 4, 16},
    {"EightBitsAt16", 8, 16},
    {"FourBitsAt48", 4, 48},
};

// The glyph as FreeType itself renders it in grey, rounded to the depth.
struct FreeTypeGlyph {
    // Placement as FreeType gives it: left is the distance from the origin to the first column,
    // and top is the height of the first row above the baseline, counted upwards.
    int left = 0, top = 0, width = 0, rows = 0;
    // Row after row from the top, width levels to a row with no padding, the order in which the
    // test compares them with the glyph's dots.
    std::vector<std::uint8_t> levels;
};

class GreyImportTest : public ::testing::TestWithParam<GreyCase> {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests may take
    // read_ to hold a complete font.
    void SetUp() override {
        if (!std::filesystem::exists(kDejaVuSans))
            GTEST_SKIP() << kDejaVuSans << " is not installed";
        DocumentOptions options;
        options.pixelSize = GetParam().pixelSize;
        options.depth = GetParam().depth;
        // Both ends are included: 0x7E - 0x20 + 1 = 95 characters, the size asserted below. A
        // character lost in the import would show there.
        options.codePoints = CodeSpans{{0x20, 0x7E}};
        read_ = ReadFreeTypeFont(ReadFontFile(kDejaVuSans).data, options);
        ASSERT_EQ(read_.error, "");
        ASSERT_EQ(read_.font.Size(), 95u);
    }

    // Opens the font afresh through FreeType, apart from the import, to have something independent
    // to compare with. The checks are EXPECT because GoogleTest's ASSERT macros return without a
    // value and so fit only functions returning void.
    FreeTypeGlyph Rendered(int codePoint) const {
        FreeTypeGlyph glyph;
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        EXPECT_EQ(FT_New_Face(library, kDejaVuSans.c_str(), 0, &face), 0);
        EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(GetParam().pixelSize)), 0);
        // The normal target asks for 256 levels of grey; the monochrome one would give pixels of a
        // single bit, and the indexing below counts on one byte for each.
        EXPECT_EQ(FT_Load_Char(face, static_cast<FT_ULong>(codePoint),
                               FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL),
                  0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        EXPECT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_GRAY);
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        const int top = TopLevel(GetParam().depth);
        for (int y = 0; y < glyph.rows; ++y)
            for (int x = 0; x < glyph.width; ++x) {
                // Rows lie pitch bytes apart, which may be more than the width, so the index steps
                // by pitch and leaves any padding out.
                const int value = bitmap.buffer[y * bitmap.pitch + x];
                // Scales 0..255 to 0..top, rounded to nearest by adding 127, just under half of
                // 255, before the division. With a top of 15, 128 gives (1920 + 127) / 255 = 8, 8
                // gives 247 / 255 = 0 and 9 gives 262 / 255 = 1. White stays at top: (3825 + 127)
                // / 255 = 15.
                glyph.levels.push_back(static_cast<std::uint8_t>((value * top + 127) / 255));
            }
        // The bitmap belongs to the face's glyph slot, so its levels have to be copied out before
        // this.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return glyph;
    }

    DocumentRead read_;
};

TEST_P(GreyImportTest, LevelsAreFreeTypesRounded) {
    EXPECT_EQ(read_.font.depth, GetParam().depth);
    for (const int codePoint : {'A', 'g', 'e', 'W', '@', '0'}) {
        SCOPED_TRACE(CodePointName(codePoint));
        const PlacedGlyph* glyph = read_.font.Glyph(codePoint);
        ASSERT_NE(glyph, nullptr);
        const FreeTypeGlyph expected = Rendered(codePoint);
        EXPECT_EQ(glyph->x, expected.left);
        // FreeType counts upwards from the baseline and the glyph counts rows downwards, with row
        // 0 standing on the baseline. A bitmap_top of 1 is therefore row 0, and one of 12 is row
        // -11.
        EXPECT_EQ(glyph->top, 1 - expected.top);
        EXPECT_EQ(glyph->width, expected.width);
        EXPECT_EQ(glyph->height, expected.rows);
        EXPECT_EQ(glyph->dots, expected.levels);
    }
}

// Anti-aliasing shows: edges between paper and ink, and every level within
// the depth.
TEST_P(GreyImportTest, GlyphsHoldLevelsBetweenPaperAndInk) {
    const int top = TopLevel(GetParam().depth);
    bool between = false;
    // The limit holds for each dot of each glyph, but one level strictly between the ends,
    // anywhere in the font, is enough for between: a space, say, has no ink to show one.
    for (const auto& [codePoint, glyph] : read_.font.Glyphs())
        for (const std::uint8_t level : glyph.dots) {
            EXPECT_LE(level, top);
            between = between || (level > 0 && level < top);
        }
    EXPECT_TRUE(between);
}

TEST_P(GreyImportTest, GreymapBdfKeepsEveryLevel) {
    const std::string written = WriteBdfDocument(read_.font);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(written.rfind("STARTFONT 2.3\n", 0), 0u);
    // The newlines on both sides pin the whole line, so that a longer number beginning with the
    // same digit does not pass.
    EXPECT_NE(written.find("\nBITS_PER_PIXEL " + std::to_string(GetParam().depth) + "\n"),
              std::string::npos);
    const BdfDocument again = ReadBdfDocument(written);
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.font.depth, GetParam().depth);
    ASSERT_EQ(again.font.Size(), read_.font.Size());
    for (const auto& [codePoint, glyph] : read_.font.Glyphs()) {
        // The sizes are already equal, so finding every code point here also rules out extra ones
        // in the font read back.
        const PlacedGlyph* back = again.font.Glyph(codePoint);
        ASSERT_NE(back, nullptr) << CodePointName(codePoint);
        EXPECT_EQ(*back, glyph) << CodePointName(codePoint);
    }
    // And written again from what was read, byte for byte.
    EXPECT_EQ(WriteBdfDocument(again.font), written);
}

INSTANTIATE_TEST_SUITE_P(DejaVuSans, GreyImportTest, ::testing::ValuesIn(kDepths),
                         [](const auto& info) { return std::string(info.param.name); });

// One bit a dot is the monochrome rendering it always was: no grey.
TEST(GreyImportOneBitTest, OneBitHoldsInkAndPaperOnly) {
    if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << kDejaVuSans << " is not installed";
    // The depth is left unset: this test also pins the default to one bit.
    DocumentOptions options;
    options.codePoints = CodeSpans{{'A', 'Z'}};
    const DocumentRead read = ReadFreeTypeFont(ReadFontFile(kDejaVuSans).data, options);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 1);
    for (const auto& [codePoint, glyph] : read.font.Glyphs())
        for (const std::uint8_t level : glyph.dots) EXPECT_LE(level, 1);
}

// A greymap BDF into the image map, which holds one bit: refused with the
// way out, and the image map as it was, rather than flattened unasked.
TEST(GreyImportOneBitTest, AGreymapBdfIsNotFlattenedIntoAnImageMap) {
    // Levels from 0 to 15 at 4 bits, most of them neither paper nor full ink, so one bit could not
    // hold the glyph as it is.
    UnicodeFont grey = testing::OneGreyGlyph(4, {0, 7, 15, 3, 1, 9});
    grey.name = "-test-grey-medium-r-normal--2-20-75-75-c-40-iso10646-1";
    FontMap map;
    map.SetDefaults();
    // Copies taken before the import, to be compared with the map once it has been refused. A
    // refusal that came only after the settings or the glyph had been written would show here.
    const FontSettings before = map.Settings();
    const GlyphBits glyphBefore = map.Glyph('A');
    ImportOptions options;
    options.first = 'A';
    options.last = 'A';
    const ImportReport report = ImportFontData(WriteBdfDocument(grey), options, map);
    EXPECT_EQ(report.error,
              "the font has 4 bits a dot, and an image map holds one; make it one bit first: "
              "import FONT.bdf --threshold T -o ONE.bdf");
    EXPECT_TRUE(map.Settings() == before);
    EXPECT_TRUE(map.Glyph('A') == glyphBefore);
}

}  // namespace
}  // namespace dotsmith
