/*
 * Checks font import below the command line: ImportFont fills a FontMap and returns a report with
 * the cell size, the clipped and missing codes, and an error text that is empty on success. The
 * small BDF is compared with rows drawn by hand, the installed fonts with bitmaps that FreeType
 * renders inside the test. Tests that look at cells first assert that the error is empty.
 */
#include <ft2build.h>
#include <gtest/gtest.h>

#include "cli/Import.h"
#include FT_FREETYPE_H

#include <QFileInfo>
#include <memory>

#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

using testing::GlyphRows;
using testing::Rows;

const std::string kTinyBdf = DOTSMITH_TEST_DATA "/tiny.bdf";

class ImportTest : public ::testing::Test {
protected:
    // ImportFont writes into this map, so each test begins with one set to its defaults.
    void SetUp() override { font->SetDefaults(); }
    ImportReport Import(const std::string& path, ImportOptions options) {
        return ImportFont(path, options, *font);
    }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

TEST_F(ImportTest, SmallBdfDotByDotOnACommonBaseline) {
    ImportOptions options;
    options.first = 46;
    options.last = 103;
    const ImportReport report = Import(kTinyBdf, options);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.width, 5);
    EXPECT_EQ(report.height, 7);  // ascent 6, descent 1
    EXPECT_EQ(font->FirstChar(), 46);
    EXPECT_EQ(font->LastChar(), 103);
    EXPECT_TRUE(report.clipped.empty());
    // Codes 46 to 103 are 58 places, and the font draws three of them, '.', 'A' and 'g', which
    // leaves 55 missing.
    EXPECT_EQ(report.missing.size(), std::size_t(103 - 46 + 1 - 3));

    EXPECT_EQ(GlyphRows(*font, 'A', 5, 7),
              Rows({"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", "....."}));
    EXPECT_EQ(GlyphRows(*font, 'g', 5, 7),
              Rows({".....", ".....", ".###.", "#..#.", ".###.", "...#.", "###.."}));
    EXPECT_EQ(GlyphRows(*font, '.', 5, 7),
              Rows({".....", ".....", ".....", ".....", ".....", "..#..", "....."}));
    // A missing code inside the range is left blank.
    EXPECT_EQ(testing::CountSetCells(*font, 'B'), 0);
}

TEST_F(ImportTest, SmallerCellClipsAndSaysWhich) {
    ImportOptions options;
    options.first = 65;
    options.last = 103;
    options.cellWidth = 5;
    options.cellHeight = 6;
    const ImportReport report = Import(kTinyBdf, options);
    ASSERT_EQ(report.error, "");
    // With six rows the baseline keeps its place, so the row below it is cut: 'g' loses its last
    // row "###..", while 'A' has no dots there and is not listed.
    EXPECT_EQ(report.clipped, std::vector<int>({'g'}));
    EXPECT_EQ(GlyphRows(*font, 'g', 5, 6),
              Rows({".....", ".....", ".###.", "#..#.", ".###.", "...#."}));
}

TEST_F(ImportTest, NotAFontIsAnError) {
    ImportOptions options;
    // A file of another kind and a path that does not exist give the same message.
    EXPECT_EQ(Import(DOTSMITH_TEST_DATA "/../CMakeLists.txt", options).error,
              "not a font that FreeType can read");
    EXPECT_EQ(Import("/no/such/font.bdf", options).error, "not a font that FreeType can read");
}

struct DebianFontCase {
    const char* name;
    const char* file;
    int width;
    int height;
};

class DebianFontTest : public ImportTest, public ::testing::WithParamInterface<DebianFontCase> {};

// The misc-fixed fonts of xfonts-base, checked against FreeType's own bitmaps.
TEST_P(DebianFontTest, MatchesFreeTypesBitmaps) {
    const DebianFontCase& c = GetParam();
    const std::string path = std::string("/usr/share/fonts/X11/misc/") + c.file;
    if (!QFileInfo::exists(QString::fromStdString(path)))
        GTEST_SKIP() << path << " is not installed (xfonts-base)";

    ImportOptions options;
    options.first = 33;
    options.last = 126;
    const ImportReport report = Import(path, options);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.width, c.width);
    EXPECT_EQ(report.height, c.height);
    EXPECT_TRUE(report.missing.empty());
    EXPECT_TRUE(report.clipped.empty());

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    // A bitmap font has fixed sizes, and one must be selected before metrics and glyphs can be
    // read.
    ASSERT_EQ(FT_Select_Size(face, 0), 0);
    // FreeType gives the ascender in 64ths of a pixel: 704 >> 6 is 11 rows above the baseline.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    for (int code = options.first; code <= options.last; ++code) {
        ASSERT_EQ(
            FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO), 0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        Rows expected(c.height, std::string(c.width, '.'));
        // Each bitmap row takes pitch bytes, leftmost dot in the highest bit: x = 10 is bit 5 of
        // byte 1. The bitmap covers the drawn part alone, so bitmap_top and bitmap_left place it
        // in the cell, counted from the baseline and the left edge.
        for (unsigned y = 0; y < bitmap.rows; ++y)
            for (unsigned x = 0; x < bitmap.width; ++x)
                if ((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1)
                    expected[ascent - face->glyph->bitmap_top + y][face->glyph->bitmap_left + x] =
                        '#';
        EXPECT_EQ(GlyphRows(*font, code, c.width, c.height), expected) << "code " << code;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

const DebianFontCase kDebianFonts[] = {
    {"Fixed5x7", "5x7-ISO8859-1.pcf.gz", 5, 7},
    {"Fixed6x13", "6x13-ISO8859-1.pcf.gz", 6, 13},
};

INSTANTIATE_TEST_SUITE_P(Fonts, DebianFontTest, ::testing::ValuesIn(kDebianFonts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith::cli
