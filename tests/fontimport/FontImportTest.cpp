#include <ft2build.h>
#include <gtest/gtest.h>

#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "tests/support/Glyph.h"

namespace dotsmith {
namespace {

using testing::GlyphRows;
using testing::Rows;

const std::string kTinyBdf = DOTSMITH_TEST_DATA "/tiny.bdf";

// A monochrome FreeType bitmap as rows of '#' and '.'.
Rows FreeTypeRows(const FT_Bitmap& bitmap) {
    Rows rows(bitmap.rows, std::string(bitmap.width, '.'));
    for (unsigned y = 0; y < bitmap.rows; ++y)
        for (unsigned x = 0; x < bitmap.width; ++x)
            if ((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1) rows[y][x] = '#';
    return rows;
}

class ImportTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(report.missing.size(), std::size_t(103 - 46 + 1 - 3));

    EXPECT_EQ(GlyphRows(*font, 'A', 5, 7),
              Rows({"..#..", ".#.#.", "#...#", "#####", "#...#", "#...#", "....."}));
    EXPECT_EQ(GlyphRows(*font, 'g', 5, 7),
              Rows({".....", ".....", ".###.", "#..#.", ".###.", "...#.", "###.."}));
    EXPECT_EQ(GlyphRows(*font, '.', 5, 7),
              Rows({".....", ".....", ".....", ".....", ".....", "..#..", "....."}));
    EXPECT_EQ(testing::CountSetCells(*font, 'B'), 0);
}

// Blanks before STARTFONT, as the BDF reader allows them: still a BDF to the
// import, never taken for C source (as fuzzing found).
TEST_F(ImportTest, BlanksBeforeStartfontAreStillABdf) {
    ImportOptions options;
    options.first = 46;
    options.last = 103;
    ASSERT_EQ(Import(kTinyBdf, options).error, "");
    const FontMap plain = *font;
    font->SetDefaults();
    // A comment a C reader would take for one never closed.
    std::string text = ReadFontFile(kTinyBdf).data;
    text.insert(text.find('\n') + 1, "COMMENT /* drawn by hand\n");
    const ImportReport report = ImportFontData(" \t\t" + text, options, *font);
    ASSERT_EQ(report.error, "");
    EXPECT_TRUE(testing::SameFont(*font, plain));
}

TEST_F(ImportTest, SmallerCellClipsAndSaysWhich) {
    ImportOptions options;
    options.first = 65;
    options.last = 103;
    options.cellWidth = 5;
    options.cellHeight = 6;
    const ImportReport report = Import(kTinyBdf, options);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.clipped, std::vector<int>({'g'}));
    EXPECT_EQ(GlyphRows(*font, 'g', 5, 6),
              Rows({".....", ".....", ".###.", "#..#.", ".###.", "...#."}));
}

// A damaged BDF (as fuzzing made it: a control character in a row, and a
// glyph 41 with a box FreeType gives no bitmap for) is refused by the reader
// every BDF goes through, naming the damage, before FreeType reads it.
TEST_F(ImportTest, ADamagedRowIsNamed) {
    ImportOptions options;
    options.first = 0;
    options.last = 255;
    const ImportReport report = Import(DOTSMITH_TEST_DATA "/box-without-bitmap.bdf", options);
    EXPECT_EQ(report.error, "line 32, column 5: no hexadecimal digit");
}

// Pixels of 2 bits (as fuzzing found, FreeType gives such a BDF's glyphs a
// byte of 4 pixels): refused for the image map's one bit, with the way out,
// rather than flattened unasked.
TEST_F(ImportTest, GreyBitmapsAreRefusedForTheImageMap) {
    ImportOptions options;
    options.first = 65;
    options.last = 65;
    const ImportReport report = Import(DOTSMITH_TEST_DATA "/two-bits-a-pixel.bdf", options);
    EXPECT_EQ(report.error,
              "the font has 2 bits a dot, and an image map holds one; make it one bit first: "
              "import FONT.bdf --threshold T -o ONE.bdf");
    EXPECT_EQ(testing::GlyphRows(*font, 65, 4, 2), (Rows{"....", "...."}));
}

TEST_F(ImportTest, NotAFontIsAnError) {
    ImportOptions options;
    EXPECT_EQ(Import(DOTSMITH_TEST_DATA "/../CMakeLists.txt", options).error,
              "not a font: its text holds none of the fonts looked for (c, gfx, u8g2, u8x8, "
              "lvgl), and FreeType does not read it");
    EXPECT_EQ(Import("/no/such/font.bdf", options).error, "No such file or directory");
    EXPECT_EQ(Import(DOTSMITH_TEST_DATA, options).error, "is a directory");
}

struct DebianFontCase {
    const char* name;
    const char* file;
    int width;
    int height;
    int baselineRow;  // the font's FONT_ASCENT: the first row below the baseline
};

// Parameterised tests list a row by its name.
void PrintTo(const DebianFontCase& c, std::ostream* out) {
    *out << c.name;
}

class DebianFontTest : public ImportTest, public ::testing::WithParamInterface<DebianFontCase> {};

// The misc-fixed fonts of xfonts-base, checked against FreeType's own bitmaps.
TEST_P(DebianFontTest, MatchesFreeTypesBitmaps) {
    const DebianFontCase& c = GetParam();
    const std::string path = std::string("/usr/share/fonts/X11/misc/") + c.file;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed (xfonts-base)";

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
    ASSERT_EQ(FT_Select_Size(face, 0), 0);
    for (int code = options.first; code <= options.last; ++code) {
        ASSERT_EQ(
            FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO), 0);
        const Rows rendered = FreeTypeRows(face->glyph->bitmap);
        Rows expected(c.height, std::string(c.width, '.'));
        for (std::size_t y = 0; y < rendered.size(); ++y)
            for (std::size_t x = 0; x < rendered[y].size(); ++x)
                if (rendered[y][x] == '#')
                    expected[c.baselineRow - face->glyph->bitmap_top + y]
                            [face->glyph->bitmap_left + x] = '#';
        EXPECT_EQ(GlyphRows(*font, code, c.width, c.height), expected) << "code " << code;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

const DebianFontCase kDebianFonts[] = {
    {"Fixed5x7", "5x7-ISO8859-1.pcf.gz", 5, 7, 6},
    {"Fixed6x13", "6x13-ISO8859-1.pcf.gz", 6, 13, 11},
};

INSTANTIATE_TEST_SUITE_P(Fonts, DebianFontTest, ::testing::ValuesIn(kDebianFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows from the first to the last with a dot, each from the first to the
// last column with one: a glyph's ink, wherever it stands.
Rows Ink(const Rows& rows) {
    int top = -1, bottom = -1, left = 1 << 20, right = -1;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const auto first = rows[y].find('#');
        if (first == std::string::npos) continue;
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, static_cast<int>(first));
        right = std::max(right, static_cast<int>(rows[y].rfind('#')));
    }
    Rows ink;
    for (int y = top; top >= 0 && y <= bottom; ++y)
        ink.push_back(rows[y].substr(left, right - left + 1));
    return ink;
}

class OutlineFontTest : public ImportTest, public ::testing::WithParamInterface<int> {};

// A TrueType font from fonts-dejavu-core at a chosen pixel size: every glyph's
// ink is FreeType's own monochrome rendering at that size, dot for dot.
TEST_P(OutlineFontTest, GlyphsAreFreeTypesMonochromeRendering) {
    const int pixelSize = GetParam();
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed (fonts-dejavu-core)";
    ImportOptions options;
    options.pixelSize = pixelSize;
    const ImportReport report = Import(path, options);
    ASSERT_EQ(report.error, "");
    EXPECT_TRUE(report.clipped.empty());
    // The cell fits the ink: some glyph has a dot in its top row and in its bottom row.
    bool topInked = false;
    bool bottomInked = false;
    for (int code = options.first; code <= options.last; ++code) {
        const Rows rows = GlyphRows(*font, code, report.width, report.height);
        topInked |= rows.front().find('#') != std::string::npos;
        bottomInked |= rows.back().find('#') != std::string::npos;
    }
    EXPECT_TRUE(topInked);
    EXPECT_TRUE(bottomInked);

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, pixelSize), 0);
    for (int code = options.first; code <= options.last; ++code) {
        ASSERT_EQ(
            FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO), 0);
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        Rows rendered(bitmap.rows, std::string(bitmap.width, '.'));
        for (unsigned y = 0; y < bitmap.rows; ++y)
            for (unsigned x = 0; x < bitmap.width; ++x)
                if ((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8)) & 1)
                    rendered[y][x] = '#';
        EXPECT_EQ(Ink(GlyphRows(*font, code, report.width, report.height)), Ink(rendered))
            << "code " << code << " at " << pixelSize << " px";
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

// A cell as high as the ink keeps every descender; a lower one clips the
// deepest and says which; --baseline moves the glyphs.
TEST_F(ImportTest, OutlineCellKeepsItsBaselineAndSaysWhatItClips) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << path << " is not installed (fonts-dejavu-core)";
    ImportOptions options;
    const ImportReport fitted = Import(path, options);
    ASSERT_EQ(fitted.error, "");
    const Rows g = GlyphRows(*font, 'g', fitted.width, fitted.height);

    options.cellWidth = fitted.width;
    options.cellHeight = fitted.height;
    EXPECT_TRUE(Import(path, options).clipped.empty());
    EXPECT_EQ(GlyphRows(*font, 'g', fitted.width, fitted.height), g);

    // The deepest glyphs reach the fitted cell's last row; one row less clips them.
    FontMap whole = *font;
    options.cellHeight = fitted.height - 1;
    const ImportReport lower = Import(path, options);
    EXPECT_FALSE(lower.clipped.empty());
    for (int code : lower.clipped)
        EXPECT_NE(GlyphRows(whole, code, fitted.width, fitted.height).back().find('#'),
                  std::string::npos)
            << code;
    EXPECT_EQ(GlyphRows(*font, 'g', fitted.width, fitted.height - 1),
              Rows(g.begin(), g.end() - 1));  // the same rows, less the last

    options.cellHeight = fitted.height;
    int baseline = 0;  // the last row of 'x', which stands on the baseline
    const Rows x = GlyphRows(*font, 'x', fitted.width, fitted.height);
    for (int row = 0; row < fitted.height; ++row)
        if (x[row].find('#') != std::string::npos) baseline = row;
    options.baselineRow = baseline - 1;
    EXPECT_EQ(Import(path, options).error, "");
    const Rows raised = GlyphRows(*font, 'x', fitted.width, fitted.height);
    EXPECT_EQ(Rows(raised.begin(), raised.end() - 1), Rows(x.begin() + 1, x.end()));
}

// Code page 437 puts the box-drawing line U+2500 at 0xC4 and the full block
// U+2588 at 0xDB; misc-fixed in its ISO 10646 encoding has both.
TEST_F(ImportTest, AnEncodingPutsItsCharactersAtTheirBytes) {
    const std::string path = "/usr/share/fonts/X11/misc/6x13.pcf.gz";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not installed (xfonts-base)";
    ImportOptions options;
    options.first = 0xC4;
    options.last = 0xDB;
    options.codes = {0xC4, 0xDB};
    options.encoding = "cp437";
    const ImportReport report = Import(path, options);
    ASSERT_EQ(report.error, "");
    EXPECT_TRUE(report.missing.empty());
    EXPECT_TRUE(report.undefined.empty());
    const Rows line = GlyphRows(*font, 0xC4, 6, 13);
    EXPECT_EQ(std::count(line.begin(), line.end(), "######"), 1);
    EXPECT_EQ(std::count(line.begin(), line.end(), "......"), 12);
    EXPECT_EQ(GlyphRows(*font, 0xDB, 6, 13), Rows(13, "######"));
    // Without the encoding, 0xC4 is Unicode's A with diaeresis.
    options.encoding.clear();
    ASSERT_EQ(Import(path, options).error, "");
    EXPECT_NE(GlyphRows(*font, 0xC4, 6, 13), line);
}

TEST_F(ImportTest, CodesTheEncodingLeavesUndefinedAreNamed) {
    ImportOptions options;
    options.first = 0x41;
    options.last = 0xAE;
    options.codes = {0x41, 0xAE};
    options.encoding = "iso-8859-7";  // 0x41 is A, 0xAE is left undefined
    const ImportReport report = Import(kTinyBdf, options);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.undefined, std::vector<int>({0xAE}));
    EXPECT_GT(testing::CountSetCells(*font, 0x41), 0);
    EXPECT_EQ(testing::CountSetCells(*font, 0xAE), 0);
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, OutlineFontTest, ::testing::Values(10, 13, 16),
                         [](const auto& info) { return "Px" + std::to_string(info.param); });

}  // namespace
}  // namespace dotsmith

namespace dotsmith {
namespace {

// An array or raw bytes say nothing of a baseline, so the summary names no row.
TEST(ImportSummaryTest, NamesTheBaselineRowOnlyWhenKnown) {
    ImportReport report;
    report.width = 5;
    report.height = 7;
    report.characters = 1;
    report.baselineRow = -1;
    EXPECT_EQ(ImportSummary(report),
              std::vector<std::string>{"Imported 1 of 1 character into 5 x 7 cells"});
    report.baselineRow = 5;
    EXPECT_EQ(ImportSummary(report).back(), "Row 5 stands on the baseline.");
}

}  // namespace
}  // namespace dotsmith
