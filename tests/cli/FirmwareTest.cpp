// The formats firmware takes, checked the way firmware uses them: the
// exported source is compiled as C and as C++ with every warning an error,
// and a small program reads the glyphs back the way the display code does.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <ostream>
#include <sstream>

#include "cli/Commands.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/bytes/ByteLayout.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"
#include "tests/support/Files.h"
#include "tests/support/Glyph.h"
#include "tests/support/KernedLvgl.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith::cli {
namespace {

using testing::Rows;

// 5 x 7, codes 65 to 67: 'A' stands off the left edge, 66 is empty, 67
// descends below row 5, which stands on the baseline.
const Rows kA = {".....", "..#..", ".#.#.", ".###.", ".#.#.", ".#.#.", "....."};
const Rows kC = {".....", ".....", "..##.", ".#...", "..##.", "...#.", "..#.."};
constexpr int kBaseline = 5;

class FirmwareTest : public ::testing::Test {
protected:
    void SetUp() override {
        font.SetDefaults();
        font.ApplySettings(5, 7, 65, 67, 0);
        testing::DrawGlyph(font, 65, kA);
        testing::DrawGlyph(font, 67, kC);
        std::ostringstream text;
        WriteImageMap(text, font);
        source = Write("font.imp", QByteArray::fromStdString(text.str()));
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        return testing::WriteFile(folder, name, bytes);
    }
    int Cli(const QStringList& args) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        const int code = RunCli(args, outStream, errStream);
        errStream.flush();
        EXPECT_EQ(err, QString()) << err.toStdString();
        return code;
    }
    // Compiles program.c with the export as C, then as C++, and gives what it printed.
    QString CompileAndRun(const QByteArray& program, const QStringList& flags = {},
                          const QStringList& languages = {"c", "c++"}) {
        Write("program.c", program);
        QString printed;
        for (const QString& language : languages) {
            QProcess compiler;
            compiler.setWorkingDirectory(folder.path());
            compiler.start(DOTSMITH_CXX_COMPILER,
                           QStringList{"-x", language, "-Wall", "-Wextra", "-Werror", "program.c",
                                       "-o", "program"} +
                               flags);
            EXPECT_TRUE(compiler.waitForFinished(60000));
            EXPECT_EQ(compiler.exitCode(), 0)
                << language.toStdString() << ": " << compiler.readAllStandardError().toStdString();
            QProcess run;
            run.start(folder.filePath("program"), {});
            EXPECT_TRUE(run.waitForFinished(10000));
            const QString output = QString::fromUtf8(run.readAllStandardOutput());
            if (!printed.isEmpty()) {
                EXPECT_EQ(output, printed) << "C and C++ differ";
            }
            printed = output;
        }
        return printed;
    }
    FontMap font;
    QTemporaryDir folder;
    QString source;
};

// Draws each glyph as the library's drawChar does, the cursor at column 0 of
// the baseline row, and prints its advance and the cell.
const QByteArray kDrawChar = R"(#include <stdio.h>
#include <string.h>
#include "font.c"
int main(void) {
    const GFXfont *f = &font;
    for (int c = f->first; c <= f->last; ++c) {
        const GFXglyph *g = &f->glyph[c - f->first];
        char grid[7][6];
        memset(grid, '.', sizeof grid);
        int cursorX = 0, cursorY = BASELINE;
        unsigned bo = g->bitmapOffset, bit = 0;
        uint8_t bits = 0;
        for (int yy = 0; yy < g->height; ++yy)
            for (int xx = 0; xx < g->width; ++xx) {
                if (!(bit++ & 7)) bits = f->bitmap[bo++];
                if (bits & 0x80) grid[cursorY + g->yOffset + yy][cursorX + g->xOffset + xx] = '#';
                bits <<= 1;
            }
        printf("%d %d\n", c, g->xAdvance);
        for (int row = 0; row < 7; ++row) printf("%.5s\n", grid[row]);
    }
    printf("yAdvance %d\n", f->yAdvance);
    return 0;
}
)";

// Rows with their blank left columns taken off, as a proportional glyph starts at its ink.
Rows FromInk(const Rows& rows, int left) {
    Rows shifted;
    for (const std::string& row : rows)
        shifted.push_back(row.substr(left) + std::string(left, '.'));
    return shifted;
}

QString Printed(int code, int advance, const Rows& rows) {
    QString text = QStringLiteral("%1 %2\n").arg(code).arg(advance);
    for (const std::string& row : rows) text += QString::fromStdString(row) + "\n";
    return text;
}

struct GfxCase {
    const char* name;
    QStringList options;
    bool proportional;
    int emptyAdvance;  // of the empty glyph 66
};

void PrintTo(const GfxCase& c, std::ostream* out) {
    *out << c.name;
}

class GfxTest : public FirmwareTest, public ::testing::WithParamInterface<GfxCase> {};

TEST_P(GfxTest, DrawCharGivesTheCellsOnTheBaseline) {
    const GfxCase& c = GetParam();
    ASSERT_EQ(Cli(QStringList{"export", source, "--format", "gfx", "--name", "font", "-o",
                              folder.filePath("font.c")} +
                  c.options),
              0);
    const QString printed =
        CompileAndRun(QByteArray(kDrawChar).replace("BASELINE", QByteArray::number(kBaseline)));
    const Rows blank(7, ".....");
    const QString expected =
        c.proportional
            ? Printed(65, 4, FromInk(kA, 1)) + Printed(66, c.emptyAdvance, blank) +
                  Printed(67, 4, FromInk(kC, 1)) + "yAdvance 7\n"
            : Printed(65, 6, kA) + Printed(66, 6, blank) + Printed(67, 6, kC) + "yAdvance 7\n";
    EXPECT_EQ(printed, expected);
}

// The empty glyph advances the median of the others (4 and 4), or --space.
const GfxCase kGfxCases[] = {
    {"Proportional", {"--baseline", "5"}, true, 4},
    {"SpaceGiven", {"--baseline", "5", "--space", "2"}, true, 2},
    {"FixedAdvance", {"--baseline", "5", "--advance", "6"}, false, 6},
};

// Without --baseline the cursor's row is the one most capitals stand on, not
// the bottom row: here A and B stand on row 5 and only the descending C goes lower.
TEST_F(FirmwareTest, TheDefaultBaselineIsWhereTheCapitalsStand) {
    testing::DrawGlyph(font, 66, {".....", ".##..", ".#.#.", ".##..", ".#.#.", ".##..", "....."});
    std::ostringstream text;
    WriteImageMap(text, font);
    Write("font.imp", QByteArray::fromStdString(text.str()));
    ASSERT_EQ(Cli({"export", source, "--format", "gfx", "--name", "font", "-o",
                   folder.filePath("font.c")}),
              0);
    const QByteArray header = testing::ReadFile(folder.filePath("font.c"));
    EXPECT_TRUE(header.contains("row 5 (the row most capitals and digits stand on)"))
        << header.data();
    const QString printed =
        CompileAndRun(QByteArray(kDrawChar).replace("BASELINE", QByteArray::number(kBaseline)));
    EXPECT_TRUE(printed.startsWith(Printed(65, 4, FromInk(kA, 1)))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(Printed(67, 4, FromInk(kC, 1)))) << printed.toStdString();
}

// print() of bytes as the library's write(uint8_t) does it: first and last
// read as bytes, a glyph drawn only between them, the cursor on the baseline
// row and moving on by each glyph's advance; the line is printed as rows.
const QByteArray kWriteBytes = R"(#include <stdio.h>
#include <string.h>
#include "font.c"
int main(void) {
    const GFXfont *f = &font;
    const char *text = TEXT;
    char grid[ROWS][COLUMNS];
    memset(grid, '.', sizeof grid);
    int cursorX = 0;
    for (const char *p = text; *p; ++p) {
        const uint8_t c = (uint8_t)*p;
        const uint8_t first = (uint8_t)f->first;
        if (c < first || c > (uint8_t)f->last) continue;
        const GFXglyph *g = &f->glyph[c - first];
        unsigned bo = g->bitmapOffset, bit = 0;
        uint8_t bits = 0;
        for (int yy = 0; yy < g->height; ++yy)
            for (int xx = 0; xx < g->width; ++xx) {
                if (!(bit++ & 7)) bits = f->bitmap[bo++];
                if (bits & 0x80) grid[BASELINE + g->yOffset + yy][cursorX + g->xOffset + xx] = '#';
                bits <<= 1;
            }
        cursorX += g->xAdvance;
    }
    for (int row = 0; row < ROWS; ++row) printf("%.*s\n", COLUMNS, grid[row]);
    return 0;
}
)";

// "Привет" printed from a GFX export of unifont's Cyrillic, put on the bytes
// of ISO 8859-5, draws what the BDF font draws: each letter its own glyph.
TEST_F(FirmwareTest, GfxPrintsCyrillicThroughItsCodePage) {
    const QString hex = "/usr/share/unifont/unifont.hex";
    if (!QFile::exists(hex)) GTEST_SKIP() << "unifont is not installed";
    const QString bdf = folder.filePath("cyrillic.bdf");
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    ASSERT_EQ(RunCli({"import", hex, "--range", "U+0410-U+044F", "-o", bdf}, outStream, errStream),
              0);
    ASSERT_EQ(Cli({"export", bdf, "--format", "gfx", "--encoding", "ISO-8859-5", "--name", "font",
                   "-o", folder.filePath("font.c")}),
              0);
    const UnicodeFont cyrillic = ReadBdfDocument(testing::ReadFile(bdf).toStdString()).font;
    ASSERT_EQ(cyrillic.Size(), 64u);
    const int baseline = cyrillic.ascent - 1;
    const int rows = cyrillic.ascent + cyrillic.descent;
    const std::vector<int> privet = {0x41F, 0x440, 0x438, 0x432, 0x435, 0x442};
    int columns = 0;
    for (const int codePoint : privet) columns += cyrillic.Glyph(codePoint)->advance;
    std::vector<std::string> expected(static_cast<std::size_t>(rows), std::string(columns, '.'));
    int cursor = 0;
    for (const int codePoint : privet) {
        const PlacedGlyph& g = *cyrillic.Glyph(codePoint);
        for (int row = 0; row < g.height; ++row)
            for (int column = 0; column < g.width; ++column)
                if (g.Dot(column, row))
                    expected[baseline + g.top + row][cursor + g.x + column] = '#';
        cursor += g.advance;
    }
    QString drawn;
    for (const std::string& row : expected) drawn += QString::fromStdString(row) + "\n";
    // The same six letters' bytes in ISO 8859-5.
    const QByteArray program = QByteArray(kWriteBytes)
                                   .replace("TEXT", R"("\xBF\xE0\xD8\xD2\xD5\xE2")")
                                   .replace("ROWS", QByteArray::number(rows))
                                   .replace("COLUMNS", QByteArray::number(columns))
                                   .replace("BASELINE", QByteArray::number(baseline));
    EXPECT_EQ(CompileAndRun(program), drawn);
    EXPECT_TRUE(drawn.contains('#'));
}

// The library's gfxfont.h, as the test's stand-in for it: the same declarations
// under the same guard.
const QByteArray kLibraryHeader = R"(#ifndef _GFXFONT_H_
#define _GFXFONT_H_
typedef struct {
  uint16_t bitmapOffset;
  uint8_t width;
  uint8_t height;
  uint8_t xAdvance;
  int8_t xOffset;
  int8_t yOffset;
} GFXglyph;
typedef struct {
  uint8_t *bitmap;
  GFXglyph *glyph;
  uint16_t first;
  uint16_t last;
  uint8_t yAdvance;
} GFXfont;
#endif
)";

struct IncludeCase {
    const char* name;
    QByteArray before;  // what the program has before the font's header
    QByteArray after;   // and after it
    QStringList flags;  // more for the compiler
};

void PrintTo(const IncludeCase& c, std::ostream* out) {
    *out << c.name;
}

class GfxIncludeTest : public FirmwareTest, public ::testing::WithParamInterface<IncludeCase> {};

// The header drops into a project as it is: alone or twice, beside the
// library's own header in either order or found by the compiler, and where
// the platform's headers define PROGMEM as a flash section (as on the ESP8266).
TEST_P(GfxIncludeTest, CompilesWithEveryWarningAnError) {
    const IncludeCase& c = GetParam();
    ASSERT_EQ(Cli({"export", source, "--format", "gfx", "--name", "font", "-o",
                   folder.filePath("font.h")}),
              0);
    QDir(folder.path()).mkpath("library");
    Write("library/gfxfont.h", "#include <stdint.h>\n" + kLibraryHeader);
    const QByteArray program = c.before + "#include \"font.h\"\n" + c.after +
                               "#include <stdio.h>\n"
                               "int main(void) {\n"
                               "    printf(\"%d %d\\n\", font.first, font.glyph[0].xAdvance);\n"
                               "    return 0;\n"
                               "}\n";
    EXPECT_EQ(CompileAndRun(program, c.flags), "65 4\n");
}

const IncludeCase kIncludeCases[] = {
    {"Alone", "", "", {}},
    {"Twice", "", "#include \"font.h\"\n", {}},
    {"AfterTheLibrarysHeader", "#include <stdint.h>\n#include \"library/gfxfont.h\"\n", "", {}},
    {"BeforeTheLibrarysHeader", "", "#include \"library/gfxfont.h\"\n", {}},
    {"LibraryOnTheIncludePath", "", "", {"-Ilibrary"}},
    {"ProgmemIsAFlashSection",
     "#define PROGMEM __attribute__((section(\".irom.text\")))\n",
     "",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Projects, GfxIncludeTest, ::testing::ValuesIn(kIncludeCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Advances, GfxTest, ::testing::ValuesIn(kGfxCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The pages layout, the widths and the header, read back through the header's
// names with the arrays in PROGMEM (which is nothing off AVR).
TEST_F(FirmwareTest, PagesWidthsAndHeaderReadBack) {
    ASSERT_EQ(
        Cli({"export", source, "--format", "c", "--name", "font", "--layout", "pages", "--widths",
             "--progmem", "--header", folder.filePath("font.h"), "-o", folder.filePath("font.c")}),
        0);
    const QString printed = CompileAndRun(R"(#include <stdio.h>
#include "font.h"
#include "font.c"
int main(void) {
    printf("%d x %d, %d to %d, %d bytes\n", FONT_WIDTH, FONT_HEIGHT, FONT_FIRST, FONT_LAST,
           FONT_BYTES_PER_CHAR);
    for (int c = FONT_FIRST; c <= FONT_LAST; ++c) {
        const uint8_t *glyph = font + (c - FONT_FIRST) * FONT_BYTES_PER_CHAR;
        printf("%d %d\n", c, font_widths[c - FONT_FIRST]);
        for (int row = 0; row < FONT_HEIGHT; ++row) {
            for (int column = 0; column < FONT_WIDTH; ++column) {
                const uint8_t byte = glyph[(row / 8) * FONT_WIDTH + column];
                putchar(byte >> (row % 8) & 1 ? '#' : '.');
            }
            putchar('\n');
        }
    }
    return 0;
}
)");
    EXPECT_EQ(printed, "5 x 7, 65 to 67, 5 bytes\n" + Printed(65, 4, kA) +
                           Printed(66, 0, Rows(7, ".....")) + Printed(67, 4, kC));
}

// A table of what each layout makes of one column: bit 0 the top row for pages.
TEST_F(FirmwareTest, PagesPutTheTopRowOfEachBandInBitZero) {
    font.ApplySettings(2, 10, 65, 65, 0);
    testing::DrawGlyph(font, 65, {"#.", "..", "..", "..", "..", "..", "..", ".#", "#.", ".#"});
    EXPECT_EQ(GlyphBytes(font, 65, Layout::Pages, BitOrder::Msb),
              std::vector<std::uint8_t>({0x01, 0x80, 0x01, 0x02}));
}

// LVGL's declarations of a font, as its headers have them for each line that
// changed lv_font_t (8.0, 8.2: fallback; 9.0: the new bitmap call, release
// and kerning; 9.3: static_bitmap), standing in for lvgl/lvgl.h. 8.0 is
// taken without LV_USE_USER_DATA, so no user_data.
const QByteArray kLvglHeader = R"(#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#define LV_ATTRIBUTE_LARGE_CONST
typedef struct {
    const void *glyph_ids;
    const int8_t *values;
    uint32_t pair_cnt : 30;
    uint32_t glyph_ids_size : 2;
} lv_font_fmt_txt_kern_pair_t;
typedef struct {
    const int8_t *class_pair_values;
    const uint8_t *left_class_mapping;
    const uint8_t *right_class_mapping;
    uint8_t left_class_cnt;
    uint8_t right_class_cnt;
} lv_font_fmt_txt_kern_classes_t;
typedef struct _lv_font_t lv_font_t;
typedef struct lv_font_glyph_dsc_t lv_font_glyph_dsc_t;
typedef struct {
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12;
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
} lv_font_fmt_txt_glyph_dsc_t;
enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
};
typedef uint8_t lv_font_fmt_txt_cmap_type_t;
typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t *unicode_list;
    const void *glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;
#if LVGL_VERSION_MAJOR == 8
typedef struct {
    uint32_t last_letter;
    uint32_t last_glyph_id;
} lv_font_fmt_txt_glyph_cache_t;
#endif
typedef struct {
    const uint8_t *glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t *glyph_dsc;
    const lv_font_fmt_txt_cmap_t *cmaps;
    const void *kern_dsc;
    uint16_t kern_scale;
    uint16_t cmap_num : 9;
    uint16_t bpp : 4;
    uint16_t kern_classes : 1;
    uint16_t bitmap_format : 2;
#if LVGL_VERSION_MAJOR == 8
    lv_font_fmt_txt_glyph_cache_t *cache;
#endif
} lv_font_fmt_txt_dsc_t;
enum { LV_FONT_SUBPX_NONE };
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc,
                                   uint32_t letter, uint32_t letter_next);
#if LVGL_VERSION_MAJOR == 8
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter);
#else
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *dsc, void *draw_buf);
#endif
struct _lv_font_t {
    bool (*get_glyph_dsc)(const lv_font_t *, lv_font_glyph_dsc_t *, uint32_t, uint32_t);
#if LVGL_VERSION_MAJOR == 8
    const uint8_t *(*get_glyph_bitmap)(const lv_font_t *, uint32_t);
    int16_t line_height;
    int16_t base_line;
    uint8_t subpx : 2;
#else
    const void *(*get_glyph_bitmap)(lv_font_glyph_dsc_t *, void *);
    void (*release_glyph)(const lv_font_t *, lv_font_glyph_dsc_t *);
    int32_t line_height;
    int32_t base_line;
    uint8_t subpx : 2;
    uint8_t kerning : 1;
#if LVGL_VERSION_MINOR >= 3
    uint8_t static_bitmap : 1;
#endif
#endif
    int8_t underline_position;
    int8_t underline_thickness;
    const void *dsc;
#if LVGL_VERSION_MAJOR > 8 || LVGL_VERSION_MINOR >= 2
    const lv_font_t *fallback;
    void *user_data;
#endif
};
)";

// The font with what LVGL's own calls stand on, and its lookup of a glyph
// id through the character maps.
const QByteArray kLvglLookup = R"(#include <stdio.h>
#include <string.h>
#include "font.c"
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t *font, lv_font_glyph_dsc_t *dsc,
                                   uint32_t letter, uint32_t letter_next) {
    (void)font; (void)dsc; (void)letter; (void)letter_next;
    return false;
}
#if LVGL_VERSION_MAJOR == 8
const uint8_t *lv_font_get_bitmap_fmt_txt(const lv_font_t *font, uint32_t letter) {
    (void)font; (void)letter;
    return NULL;
}
#else
const void *lv_font_get_bitmap_fmt_txt(lv_font_glyph_dsc_t *dsc, void *draw_buf) {
    (void)dsc; (void)draw_buf;
    return NULL;
}
#endif
static unsigned GlyphId(const lv_font_fmt_txt_dsc_t *d, uint32_t letter) {
    for (unsigned i = 0; i < d->cmap_num; ++i) {
        const lv_font_fmt_txt_cmap_t *m = &d->cmaps[i];
        const uint32_t offset = letter - m->range_start;
        if (letter < m->range_start || offset >= m->range_length) continue;
        if (m->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY) return m->glyph_id_start + offset;
        for (unsigned j = 0; j < m->list_length; ++j)
            if (m->unicode_list[j] == offset) return m->glyph_id_start + j;
    }
    return 0;
}
)";

// Draws each code of 65 to 67 as LVGL does: its glyph id through the
// character map, its box placed from the line's top by the base line.
const QByteArray kLvglDraw = kLvglLookup + R"(
int main(void) {
    const lv_font_fmt_txt_dsc_t *d = (const lv_font_fmt_txt_dsc_t *)font.dsc;
    for (uint32_t c = 65; c <= 67; ++c) {
        const unsigned id = GlyphId(d, c);
        const lv_font_fmt_txt_glyph_dsc_t *g = &d->glyph_dsc[id];
        char grid[7][6];
        memset(grid, '.', sizeof grid);
        const int top = font.line_height - font.base_line - g->box_h - g->ofs_y;
        unsigned bit = 0;
        for (int yy = 0; yy < g->box_h; ++yy)
            for (int xx = 0; xx < g->box_w; ++xx, ++bit)
                if (d->glyph_bitmap[g->bitmap_index + bit / 8] & (0x80 >> (bit % 8)))
                    grid[top + yy][g->ofs_x + xx] = '#';
        printf("%u %u\n", (unsigned)c, id ? (unsigned)g->adv_w / 16 : 0u);
        for (int row = 0; row < 7; ++row) printf("%.5s\n", grid[row]);
    }
    printf("line %d base %d bpp %d\n", (int)font.line_height, (int)font.base_line, (int)d->bpp);
    return 0;
}
)";

class LvglTest : public FirmwareTest, public ::testing::WithParamInterface<const char*> {};

// The font compiles as C, as LVGL's fonts are, against either version's
// declarations with every warning an error, and LVGL's way of drawing it
// gives the cells back; 66 is left out of the codes, so the map is sparse and
// 66 has no glyph.
TEST_P(LvglTest, DrawsTheCellsOnTheBaseline) {
    ASSERT_EQ(Cli({"export", source, "--format", "lvgl", "--name", "font", "--baseline", "5",
                   "--range", "65,67", "-o", folder.filePath("font.c")}),
              0);
    QDir(folder.path()).mkpath("lvgl");
    Write("lvgl/lvgl.h", kLvglHeader);
    const QStringList version = QString(GetParam()).split('.');
    const QString printed = CompileAndRun(
        kLvglDraw,
        {"-I.", "-DLVGL_VERSION_MAJOR=" + version[0], "-DLVGL_VERSION_MINOR=" + version[1]}, {"c"});
    EXPECT_EQ(printed, Printed(65, 5, kA) + Printed(66, 0, Rows(7, ".....")) + Printed(67, 5, kC) +
                           "line 7 base 1 bpp 1\n");
}

// A font beyond the image map's box: each character LVGL looks up finds its
// own glyph (its box, its advance and its dots), one it lacks finds none.
TEST_P(LvglTest, LooksUpEveryCharacterOfAUnicodeFont) {
    UnicodeFont font;
    font.ascent = 40;
    font.descent = 4;
    for (const int code : {0x41, 0x416, 0x44F, 0x20AC, 0x1F600})
        font.SetGlyph(testing::PatternedGlyph(code, 5 + code % 7, 9 + code % 30, code % 3,
                                              -(8 + code % 30), 7 + code % 9));
    Write("font.bdf", QByteArray::fromStdString(WriteBdfDocument(font)));
    ASSERT_EQ(Cli({"export", folder.filePath("font.bdf"), "--format", "lvgl", "--name", "font",
                   "-o", folder.filePath("font.c")}),
              0);
    QDir(folder.path()).mkpath("lvgl");
    Write("lvgl/lvgl.h", kLvglHeader);
    const QStringList version = QString(GetParam()).split('.');
    const QString printed = CompileAndRun(
        kLvglLookup + R"(
int main(void) {
    const lv_font_fmt_txt_dsc_t *d = (const lv_font_fmt_txt_dsc_t *)font.dsc;
    const uint32_t letters[] = {0x41, 0x416, 0x44F, 0x20AC, 0x1F600, 0x42, 0x417};
    for (unsigned i = 0; i < sizeof letters / sizeof *letters; ++i) {
        const unsigned id = GlyphId(d, letters[i]);
        const lv_font_fmt_txt_glyph_dsc_t *g = &d->glyph_dsc[id];
        unsigned dots = 0;
        for (unsigned bit = 0; bit < (unsigned)g->box_w * g->box_h; ++bit)
            dots += (d->glyph_bitmap[g->bitmap_index + bit / 8] >> (7 - bit % 8)) & 1;
        printf("%x %u %u %d %d %u %u\n", (unsigned)letters[i], id ? (unsigned)g->box_w : 0u,
               id ? (unsigned)g->box_h : 0u, id ? g->ofs_x : 0, id ? g->ofs_y : 0,
               id ? (unsigned)g->adv_w / 16 : 0u, id ? dots : 0u);
    }
    printf("line %d base %d\n", (int)font.line_height, (int)font.base_line);
    return 0;
}
)",
        {"-I.", "-DLVGL_VERSION_MAJOR=" + version[0], "-DLVGL_VERSION_MINOR=" + version[1]}, {"c"});
    QString expected;
    for (const int code : {0x41, 0x416, 0x44F, 0x20AC, 0x1F600, 0x42, 0x417}) {
        const PlacedGlyph* g = font.Glyph(code);
        const long dots = g ? std::count(g->dots.begin(), g->dots.end(), 1) : 0;
        expected += QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                        .arg(code, 0, 16)
                        .arg(g ? g->width : 0)
                        .arg(g ? g->height : 0)
                        .arg(g ? g->x : 0)
                        .arg(g ? -(g->top + g->height - 1) : 0)
                        .arg(g ? g->advance : 0)
                        .arg(dots);
    }
    EXPECT_EQ(printed, expected + "line 44 base 4\n");
}

INSTANTIATE_TEST_SUITE_P(Versions, LvglTest, ::testing::Values("8.0", "8.2", "9.0", "9.3"),
                         [](const auto& info) {
                             std::string name = std::string("Lvgl") + info.param;
                             name[name.find('.')] = '_';
                             return name;
                         });

// Walks every code from 0 to past the last map's end, looking each up as
// LVGL 8's get_glyph_dsc_id does (a code at range_start + range_length still
// within the map, the last code and its id cached) and as LVGL 9's does;
// prints the codes found and their ids, and where the two differ, or an id
// lies past glyph_dsc.
const QByteArray kLvglWalk = kLvglLookup + R"(
static unsigned Listed(const uint16_t *list, unsigned count, uint32_t offset) {
    unsigned low = 0, high = count;
    while (low < high) {
        const unsigned middle = low + (high - low) / 2;
        if (list[middle] == offset) return middle + 1;
        if (list[middle] < offset) low = middle + 1; else high = middle;
    }
    return 0;
}
static unsigned Lookup(const lv_font_fmt_txt_dsc_t *d, uint32_t letter, int eight) {
    if (letter == 0) return 0;
#if LVGL_VERSION_MAJOR == 8
    if (eight && d->cache && letter == d->cache->last_letter) return d->cache->last_glyph_id;
#endif
    unsigned id = 0;
    for (unsigned i = 0; i < d->cmap_num; ++i) {
        const lv_font_fmt_txt_cmap_t *m = &d->cmaps[i];
        const uint32_t offset = letter - m->range_start;
        if (eight ? offset > m->range_length : offset >= m->range_length) continue;
        if (m->type == LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY) {
            id = m->glyph_id_start + offset;
        } else if (m->type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) {
            const unsigned at = Listed(m->unicode_list, m->list_length, offset);
            if (at) id = m->glyph_id_start + at - 1;
        } else {
            id = 0xFFFFu; /* a kind of map these fonts never use */
        }
        break;
    }
#if LVGL_VERSION_MAJOR == 8
    if (eight && d->cache) {
        d->cache->last_letter = letter;
        d->cache->last_glyph_id = id;
    }
#endif
    return id;
}
int main(void) {
    const lv_font_fmt_txt_dsc_t *d = (const lv_font_fmt_txt_dsc_t *)font.dsc;
    const unsigned glyphs = sizeof glyph_dsc / sizeof glyph_dsc[0];
    uint32_t end = 0;
    for (unsigned i = 0; i < d->cmap_num; ++i)
        if (d->cmaps[i].range_start + d->cmaps[i].range_length > end)
            end = d->cmaps[i].range_start + d->cmaps[i].range_length;
    for (uint32_t letter = 0; letter <= end + 1; ++letter) {
        const unsigned eight = Lookup(d, letter, 1), cached = Lookup(d, letter, 1);
        const unsigned nine = Lookup(d, letter, 0);
        if (eight != nine || cached != nine || GlyphId(d, letter) != nine)
            printf("%x: LVGL 8 finds %u, LVGL 9 %u\n", (unsigned)letter, eight, nine);
        if (nine >= glyphs) printf("%x: glyph %u lies past glyph_dsc\n", (unsigned)letter, nine);
        if (nine) printf("%x %u\n", (unsigned)letter, nine);
    }
    return 0;
}
)";

// Measures TEXT as lv_txt_get_width (8.3) and lv_text_get_width (9.5) do,
// letter_space 0: each letter's advance from lv_font_get_glyph_dsc_fmt_txt,
// its adv_w and the kerning before the next letter (the pair's value by
// LVGL's binary search of the pairs, or its classes' value), scaled by
// kern_scale and rounded to whole dots letter by letter. Prints the width
// kerned, then without kerning.
const QByteArray kLvglTextWidth = kLvglLookup + R"(
static int KernValue(const lv_font_fmt_txt_dsc_t *d, unsigned left, unsigned right) {
    if (d->kern_classes == 0) {
        const lv_font_fmt_txt_kern_pair_t *k = (const lv_font_fmt_txt_kern_pair_t *)d->kern_dsc;
        unsigned low = 0, high = k->pair_cnt;
        while (low < high) {
            const unsigned middle = (low + high) / 2;
            unsigned l, r;
            if (k->glyph_ids_size == 0) {
                const uint8_t *ids = (const uint8_t *)k->glyph_ids;
                l = ids[2 * middle];
                r = ids[2 * middle + 1];
            } else {
                const uint16_t *ids = (const uint16_t *)k->glyph_ids;
                l = ids[2 * middle];
                r = ids[2 * middle + 1];
            }
            if (l == left && r == right) return k->values[middle];
            if (l < left || (l == left && r < right)) low = middle + 1;
            else high = middle;
        }
        return 0;
    }
    const lv_font_fmt_txt_kern_classes_t *k = (const lv_font_fmt_txt_kern_classes_t *)d->kern_dsc;
    const uint8_t l = k->left_class_mapping[left], r = k->right_class_mapping[right];
    return l > 0 && r > 0 ? k->class_pair_values[(l - 1) * k->right_class_cnt + (r - 1)] : 0;
}
static int Width(const char *text, int kerned) {
    const lv_font_fmt_txt_dsc_t *d = (const lv_font_fmt_txt_dsc_t *)font.dsc;
    int width = 0;
    for (const char *c = text; *c; ++c) {
        const unsigned id = GlyphId(d, (unsigned char)c[0]);
        if (!id) continue;
        int8_t kvalue = 0;
        if (kerned && d->kern_dsc) {
            const unsigned next = GlyphId(d, (unsigned char)c[1]);
            if (next) kvalue = (int8_t)KernValue(d, id, next);
        }
        const int32_t kv = ((int32_t)((int32_t)kvalue * d->kern_scale) >> 4);
        uint32_t adv_w = d->glyph_dsc[id].adv_w;
        adv_w += kv;
        adv_w = (adv_w + (1 << 3)) >> 4;
        if ((uint16_t)adv_w > 0) width += (uint16_t)adv_w;
    }
    return width;
}
int main(void) {
    printf("%d %d\n", Width(TEXT, 1), Width(TEXT, 0));
    return 0;
}
)";

struct LvglMapsCase {
    const char* name;
    std::vector<int> codes;  // the characters exported
    bool imageMap;           // from an image map of codes first to last, its others blank
};

void PrintTo(const LvglMapsCase& c, std::ostream* out) {
    *out << c.name;
}

class LvglLookupTest : public FirmwareTest, public ::testing::WithParamInterface<LvglMapsCase> {};

// Every code finds the same glyph in LVGL 8 as in LVGL 9: its own where the
// font has one, none past any map or between them.
TEST_P(LvglLookupTest, LvglEightFindsNothingPastAnyMap) {
    const LvglMapsCase& c = GetParam();
    QString file;
    if (c.imageMap) {
        font.ApplySettings(5, 7, c.codes.front(), c.codes.back(), 0);
        for (const int code : c.codes)
            if (code != ' ') font.SetCell(code, code % 5, 6 - code % 4, 1);
        std::ostringstream text;
        WriteImageMap(text, font);
        file = Write("maps.imp", QByteArray::fromStdString(text.str()));
    } else {
        UnicodeFont unicode;
        unicode.ascent = 12;
        unicode.descent = 2;
        for (const int code : c.codes)
            unicode.SetGlyph(testing::PatternedGlyph(code, 3 + code % 4, 8, 0, -7, 7));
        file = Write("maps.bdf", QByteArray::fromStdString(WriteBdfDocument(unicode)));
    }
    ASSERT_EQ(Cli({"export", file, "--format", "lvgl", "--name", "font", "-o",
                   folder.filePath("font.c")}),
              0);
    QDir(folder.path()).mkpath("lvgl");
    Write("lvgl/lvgl.h", kLvglHeader);
    const QString printed = CompileAndRun(
        kLvglWalk, {"-I.", "-DLVGL_VERSION_MAJOR=8", "-DLVGL_VERSION_MINOR=3"}, {"c"});
    QString expected;
    for (std::size_t i = 0; i < c.codes.size(); ++i)
        expected += QStringLiteral("%1 %2\n").arg(c.codes[i], 0, 16).arg(i + 1);
    EXPECT_EQ(printed, expected);
}

const LvglMapsCase kLvglMapsCases[] = {
    {"OneRange", CodeSpan('A', 'Z'), false},
    {"TwoRangesWithAGap", CodeSpans{{'A', 'Z'}, {'a', 'z'}}.Codes(), false},
    {"SparseSet", {0x41, 0x43, 0x47, 0x50, 0x51}, false},
    {"RangeThenList", CodeSpans{{0x20, 0x7E}, {0x400, 0x45F}, {0x20AC, 0x20AC}}.Codes(), false},
    {"FarApart", {0x41, 0x416, 0x44F, 0x20AC, 0x1F600}, false},
    {"ImageMapAscii", CodeSpan(0x20, 0x7E), true},
    // 66 is blank, and left out.
    {"ImageMapWithABlankCode", {65, 67}, true},
};

INSTANTIATE_TEST_SUITE_P(Layouts, LvglLookupTest, ::testing::ValuesIn(kLvglMapsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct KerningCase {
    const char* name;
    bool classes;
    int scale;
    const char* version;
};

void PrintTo(const KerningCase& c, std::ostream* out) {
    *out << c.name;
}

class LvglKerningTest : public FirmwareTest, public ::testing::WithParamInterface<KerningCase> {};

// A kerned font from lv_font_conv, imported to BDF, read back and exported
// to LVGL again, measures the text as the original does; and as the
// original's own tables give it, not as its glyphs would without kerning.
TEST_P(LvglKerningTest, TextMeasuresAsTheOriginalDoes) {
    const KerningCase& c = GetParam();
    QDir(folder.path()).mkpath("lvgl");
    Write("lvgl/lvgl.h", kLvglHeader);
    QByteArray text;
    for (const char* letter = testing::kKernedText; *letter; ++letter)
        text += *letter == '"' ? QByteArray("\\\"") : QByteArray(1, *letter);
    const QByteArray program = QByteArray(kLvglTextWidth).replace("TEXT", "\"" + text + "\"");
    const QStringList version = QString(c.version).split('.');
    const QStringList flags = {"-I.", "-DLVGL_VERSION_MAJOR=" + version[0],
                               "-DLVGL_VERSION_MINOR=" + version[1]};
    const QByteArray original =
        QByteArray::fromStdString(testing::KernedLvglFont(c.classes, c.scale));
    Write("original.c", original);
    Write("font.c", original);
    const QString measured = CompileAndRun(program, flags, {"c"});

    // The width from the fixture's own tables: adv_w plus the pair's value
    // scaled and rounded down, rounded to whole dots at each letter.
    const auto& glyphs = testing::KernedGlyphs();
    const auto idOf = [&](char letter) {
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            if (glyphs[i].first == letter) return static_cast<int>(i) + 1;
        return 0;
    };
    int kerned = 0, plain = 0;
    for (const char* letter = testing::kKernedText; *letter; ++letter) {
        const int id = idOf(*letter), next = idOf(letter[1]);
        int value = 0;
        for (const testing::KernedPair& p : testing::KernedPairs())
            if (p.left == id && p.right == next) value = p.value;
        const int scaled =
            value * c.scale >= 0 ? value * c.scale / 16 : -((-value * c.scale + 15) / 16);
        kerned += (glyphs[id - 1].second + scaled + 8) / 16;
        plain += (glyphs[id - 1].second + 8) / 16;
    }
    ASSERT_NE(kerned, plain);
    EXPECT_EQ(measured.toStdString(),
              QStringLiteral("%1 %2\n").arg(kerned).arg(plain).toStdString());

    ASSERT_EQ(Cli({"import", folder.filePath("original.c"), "-o", folder.filePath("font.bdf")}), 0);
    ASSERT_EQ(Cli({"export", folder.filePath("font.bdf"), "--format", "lvgl", "--name", "font",
                   "--force", "-o", folder.filePath("font.c")}),
              0);
    const QByteArray exported = testing::ReadFile(folder.filePath("font.c"));
    ASSERT_TRUE(exported.contains(".kern_dsc = &kern_")) << exported.data();
    EXPECT_EQ(CompileAndRun(program, flags, {"c"}).toStdString(), measured.toStdString());
}

const KerningCase kKerningCases[] = {
    {"PairsLvgl8_3", false, 20, "8.3"},
    {"PairsLvgl9_5", false, 20, "9.5"},
    {"ClassesLvgl8_3", true, 24, "8.3"},
    {"ClassesLvgl9_5", true, 24, "9.5"},
};

INSTANTIATE_TEST_SUITE_P(Tables, LvglKerningTest, ::testing::ValuesIn(kKerningCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The u8g2 font compiles as the library compiles it, under strict C with
// trigraphs on, and holds the bytes of its declared length.
TEST_F(FirmwareTest, U8g2FontCompilesToItsDeclaredBytes) {
    ASSERT_EQ(Cli({"export", source, "--format", "u8g2", "--name", "font", "--baseline", "5", "-o",
                   folder.filePath("font.c")}),
              0);
    const QString printed = CompileAndRun(R"(#include <stdint.h>
#include <stdio.h>
#define U8G2_FONT_SECTION(name)
#include "font.c"
int main(void) {
    printf("%u:", (unsigned)sizeof font);
    for (unsigned i = 0; i < sizeof font; ++i) printf(" %u", font[i]);
    printf("\n");
    return 0;
}
)",
                                          {"-Wtrigraphs"});
    const QStringList bytes = printed.trimmed().split(' ');
    ASSERT_GT(bytes.size(), 30);
    EXPECT_EQ(bytes[0], QString::number(bytes.size() - 1) + ":");
    EXPECT_EQ(bytes[1], "3");      // glyphs
    EXPECT_EQ(bytes.last(), "0");  // the end of the Unicode table
}

// A font with a Unicode table compiles as the library compiles it, and the
// library's lookup for drawUTF8 finds each character's entry, and none for
// a character the font lacks.
TEST_F(FirmwareTest, U8g2FindsEachCharacterOfItsUnicodeTable) {
    UnicodeFont font;
    font.ascent = 12;
    font.descent = 3;
    font.SetGlyph(testing::PatternedGlyph('A', 6, 9, 0, -8, 7));
    for (int code = 0x400; code < 0x400 + 230; ++code)
        font.SetGlyph(testing::PatternedGlyph(code, 5 + code % 4, 9, 0, -8, 8));
    Write("font.bdf", QByteArray::fromStdString(WriteBdfDocument(font)));
    ASSERT_EQ(Cli({"export", folder.filePath("font.bdf"), "--format", "u8g2", "--name", "font",
                   "-o", folder.filePath("font.c")}),
              0);
    const QString printed = CompileAndRun(R"(#include <stdint.h>
#include <stdio.h>
#define U8G2_FONT_SECTION(name)
#include "font.c"
static unsigned Word(const uint8_t *at) { return (unsigned)at[0] << 8 | at[1]; }
/* As u8g2_font_get_glyph_data looks up a code above 255. */
static const uint8_t *Find(const uint8_t *f, unsigned encoding) {
    const uint8_t *table = f + 23 + Word(f + 21);
    const uint8_t *glyph = table;
    unsigned last;
    do {
        glyph += Word(table);
        last = Word(table + 2);
        table += 4;
    } while (last < encoding);
    for (;;) {
        const unsigned e = Word(glyph);
        if (e == 0) return NULL;
        if (e == encoding) return glyph;
        glyph += glyph[2];
    }
}
int main(void) {
    unsigned found = 0;
    for (unsigned code = 0x400; code < 0x400 + 230; ++code) {
        const uint8_t *glyph = Find(font, code);
        if (glyph && Word(glyph) == code) ++found;
    }
    printf("%u found, %s for 0x4e6, %s for 0x20ac\n", found, Find(font, 0x4e6) ? "one" : "none",
           Find(font, 0x20ac) ? "one" : "none");
    return 0;
}
)",
                                          {"-Wtrigraphs"});
    EXPECT_EQ(printed, "230 found, none for 0x4e6, none for 0x20ac\n");
}

}  // namespace
}  // namespace dotsmith::cli
