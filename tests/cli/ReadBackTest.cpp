// Fonts kept as source come back through dotsmith-cli: import reads what
// export wrote, show draws what an array means under a guessed layout, and a
// refused file leaves the output as it was.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSize>
#include <QTemporaryDir>
#include <ostream>
#include <sstream>
#include <tuple>

#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

// Sends small fonts through dotsmith-cli's export and import and checks that they come back
// unchanged, or that the command says what went wrong. The fixture draws three 5 x 7 glyphs, codes
// 65 to 67, and keeps them as an image map, both as bytes and as a file. Round-trip tests export
// that file or a map of their own, import the result into a second image map, and compare the two
// by bytes or with diff. Other tests alter an exported header or write source text by hand, then
// check the message and that an existing output file still holds its old content.
class ReadBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontMap font;
        font.SetDefaults();
        font.ApplySettings(5, 7, 65, 67, 0);
        // Column 0 is blank in all three glyphs and each has its leftmost dot in column 1, which
        // is where the \"left 1,1,1\" that the GFX tests search for comes from. The dots of 65 and
        // 66 end in row 5, while 67 reaches row 6. Moving a dot here can break those tests.
        testing::DrawGlyph(font, 65, {".....", "..#..", ".#.#.", ".###.", ".#.#.", ".#.#."});
        testing::DrawGlyph(font, 66, {".....", ".##..", ".#.#.", ".##..", ".#.#.", ".##.."});
        testing::DrawGlyph(font, 67,
                           {".....", ".....", "..##.", ".#...", "..##.", "...#.", "..#.."});
        std::ostringstream text;
        WriteImageMap(text, font);
        imageMap = QByteArray::fromStdString(text.str());
        source = testing::WriteFile(folder, "font.imp", imageMap);
    }
    testing::CliOutcome Run(const QStringList& args) { return testing::RunCliCaptured(args); }
    QString Path(const QString& name) { return folder.filePath(name); }

    QTemporaryDir folder;
    // The exact text written for the font, which round trips must reproduce; source is the path of
    // the same text on disk.
    QByteArray imageMap;
    QString source;
};

// The export options choose the format and layout; the import options supply what the written file
// cannot say about itself.
struct FormatCase {
    const char* name;
    QStringList exportOptions;
    QStringList importOptions;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class ExportImportTest : public ReadBackTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ExportImportTest, GivesTheImageMapBackByteForByte) {
    const FormatCase& c = GetParam();
    // The output has the same name for every format and import is given no --format, so it must
    // recognise the file from its content or from the import options.
    const auto exported =
        Run(QStringList{"export", source, "-o", Path("font.out")} + c.exportOptions);
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const auto imported =
        Run(QStringList{"import", Path("font.out"), "-o", Path("back.imp")} + c.importOptions);
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_EQ(testing::ReadFile(Path("back.imp")), imageMap);
    EXPECT_FALSE(imported.out.contains("Warning")) << imported.out.toStdString();
}

// Raw bytes carry no comment, so that case repeats the cell, layout and first code on import. The
// last code, 67, is not given and has to follow from the number of whole glyphs in the file. The
// other cases pass no import options, so all they need must come from the file.
const FormatCase kFormats[] = {
    {"CColumns", {"--format", "c"}, {}},
    {"CRowsLsb", {"--format", "c", "--layout", "rows", "--bit-order", "lsb"}, {}},
    {"CPages", {"--format", "c", "--layout", "pages"}, {}},
    {"RawPages",
     {"--format", "raw", "--layout", "pages"},
     {"--cell", "5x7", "--layout", "pages", "--first", "65"}},
    {"GfxFixed", {"--format", "gfx", "--advance", "5"}, {}},
    // Each glyph starts at its dots; the comment gives back its column.
    {"GfxProportional", {"--format", "gfx"}, {}},
    // No comment: the cell is the line and the widest advance.
    {"LvglBinary", {"--format", "lvgl-bin"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Formats, ExportImportTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

class BlankEdgesTest : public ReadBackTest, public ::testing::WithParamInterface<const char*> {};

// An image map whose first and last codes hold no dots: a format that
// leaves such codes out still gives back the range it was written from.
TEST_P(BlankEdgesTest, ComeBackInTheRange) {
    FontMap font;
    font.SetDefaults();
    // Of the eight codes 63 to 70 only 65 and 67 get dots. That leaves blanks at the start (63,
    // 64), at the end (68 to 70) and one in between (66).
    font.ApplySettings(5, 7, 63, 70, 0);
    testing::DrawGlyph(font, 65, {".....", "..#..", ".#.#.", ".###.", ".#.#.", ".#.#."});
    testing::DrawGlyph(font, 67, {".....", "..##.", ".#...", ".#...", ".#...", "..##."});
    std::ostringstream text;
    WriteImageMap(text, font);
    const QString edges =
        testing::WriteFile(folder, "edges.imp", QByteArray::fromStdString(text.str()));
    const auto exported = Run({"export", edges, "--format", GetParam(), "-o", Path("edges.out")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const auto imported = Run({"import", Path("edges.out"), "-o", Path("back.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    // A reader that took its range from the glyphs present would give 65 to 67 and fail here.
    EXPECT_EQ(testing::ReadFile(Path("back.imp")).toStdString(), text.str());
    // A range asked of the import still bounds it.
    const auto part =
        Run({"import", Path("edges.out"), "--range", "65-66", "-o", Path("part.imp")});
    ASSERT_EQ(part.code, 0) << part.err.toStdString();
    // An image map opens with its width, height, first code and last code, so this prefix shows
    // that the range asked for has replaced 63 and 70.
    EXPECT_TRUE(testing::ReadFile(Path("part.imp")).startsWith("' 5, 7, 65, 66"))
        << testing::ReadFile(Path("part.imp")).left(20).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, BlankEdgesTest, ::testing::Values("lvgl", "u8g2"),
                         [](const auto& info) { return std::string(info.param); });

// Rows count from 0, so row 5 is the last one with dots in 65 and 66, and the dot of 67 in row 6
// hangs below the baseline. The row must survive in the header for import to report it.
TEST_F(ReadBackTest, ImportNamesTheGfxBaseline) {
    ASSERT_EQ(Run({"export", source, "--format", "gfx", "--baseline", "5", "-o", Path("f.h")}).code,
              0);
    const auto imported = Run({"import", Path("f.h"), "-o", Path("back.imp")});
    EXPECT_EQ(imported.out, "Imported 3 of 3 characters into 5 x 7 cells: " + Path("back.imp") +
                                "\nRow 5 stands on the baseline.\n");
}

// A font kept only as a GFX header is edited through an image map: a real
// font's narrow glyphs (! ' . : i l |) keep their columns both ways, and
// nothing is said to be lost.
TEST_F(ReadBackTest, AnImageMapThroughGfxComesBackAsItWent) {
    const QString pcf = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
    if (!QFileInfo::exists(pcf)) GTEST_SKIP() << "xfonts-base is not installed";
    ASSERT_EQ(Run({"import", pcf, "--range", "32-126", "-o", Path("fixed.imp")}).code, 0);
    // Without --advance each glyph is stored from its own first dots, so the columns can only come
    // back from the header's comment. The 95 characters expected below are the codes 32 to 126.
    const auto exported = Run({"export", Path("fixed.imp"), "--format", "gfx", "-o", Path("f.h")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const auto imported = Run({"import", Path("f.h"), "-o", Path("back.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.startsWith("Imported 95 of 95 characters into 6 x 13 cells"))
        << imported.out.toStdString();
    EXPECT_FALSE(imported.out.contains("Warning")) << imported.out.toStdString();
    const auto diff = Run({"diff", Path("fixed.imp"), Path("back.imp")});
    EXPECT_EQ(diff.code, 0);
    EXPECT_EQ(diff.out, "");
}

// A header that states its cell but not its glyphs' columns (as proportional
// exports were once written) cannot put them back, and the import says so.
TEST_F(ReadBackTest, AGfxHeaderWithoutColumnsSaysWhereItsGlyphsGo) {
    ASSERT_EQ(Run({"export", source, "--format", "gfx", "-o", Path("f.h")}).code, 0);
    QByteArray header = testing::ReadFile(Path("f.h"));
    // The search includes the end of the comment, but only the column list is removed, so the
    // comment stays closed and still states the cell. If the exporter's wording changes, the
    // assertion stops the test before an unaltered header could be imported.
    const qsizetype left = header.indexOf(" left 1,1,1 */");
    ASSERT_GE(left, 0) << header.toStdString();
    header.remove(left, QByteArray(" left 1,1,1").size());
    const QString old = testing::WriteFile(folder, "old.h", header);
    const auto imported = Run({"import", old, "-o", Path("old.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains(
        "Warning: its comment states the cell but not each glyph's column in it: each glyph "
        "starts at the cell's left edge"))
        << imported.out.toStdString();
    // The glyphs began in column 1 and now begin in column 0, so diff must find them different.
    EXPECT_EQ(Run({"diff", source, Path("old.imp")}).code, 1);
}

// Glyphs at the cell's left edge that advance their width and one column
// look like proportional ones in the glyph table; the stated columns say
// where they stand, so nothing is warned of.
TEST_F(ReadBackTest, FixedGlyphsAtTheCellsEdgeComeBackWithoutAWarning) {
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(4, 5, 65, 66, 0);
    testing::DrawGlyph(font, 65, {".#..", "#.#.", "###.", "#.#.", "#.#."});
    testing::DrawGlyph(font, 66, {"##..", "#.#.", "##..", "#.#.", "##.."});
    std::ostringstream text;
    WriteImageMap(text, font);
    const QString edge =
        testing::WriteFile(folder, "edge.imp", QByteArray::fromStdString(text.str()));
    // Both glyphs are three columns wide and begin in column 0. The advance of 4 is therefore the
    // full cell as well as the glyph's width plus one, and the glyph table alone cannot tell fixed
    // from proportional.
    ASSERT_EQ(Run({"export", edge, "--format", "gfx", "--advance", "4", "-o", Path("e.h")}).code,
              0);
    const auto imported = Run({"import", Path("e.h"), "-o", Path("e.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_FALSE(imported.out.contains("Warning")) << imported.out.toStdString();
    EXPECT_EQ(testing::ReadFile(Path("e.imp")), QByteArray::fromStdString(text.str()));
}

// Columns that cannot be the glyphs' are a lie: refused, the output kept.
TEST_F(ReadBackTest, GfxColumnsThatCannotHoldAreRefused) {
    ASSERT_EQ(Run({"export", source, "--format", "gfx", "-o", Path("f.h")}).code, 0);
    const QByteArray header = testing::ReadFile(Path("f.h"));
    // The first list is one column short for three codes. The second has the right count, but its
    // middle entry, for code 66, is 5 where a cell five wide ends at column 4.
    for (const auto& [columns, says] :
         {std::pair{" left 1,1 */", "its comment states 2 columns for its 3 codes"},
          std::pair{
              " left 1,5,1 */",
              "its comment states column 5 for code 66, outside the cell's columns 0 to 4"}}) {
        QByteArray lie = header;
        lie.replace(" left 1,1,1 */", columns);
        // Replacing text that is not found leaves the header as it was, so this makes sure the lie
        // is really in the file.
        ASSERT_NE(lie, header);
        const QString file = testing::WriteFile(folder, "lie.h", lie);
        const QString kept = testing::WriteFile(folder, "kept.imp", "kept");
        // With --force an existing output is no reason to refuse, so what keeps the file's content
        // must be the fault in the header.
        const auto imported = Run({"import", file, "-o", kept, "--force"});
        EXPECT_EQ(imported.code, 2) << columns;
        EXPECT_TRUE(imported.err.contains(says)) << imported.err.toStdString();
        EXPECT_EQ(testing::ReadFile(kept), "kept");
    }
}

// A layout guessed wrong shows scrambled glyphs; the right one shows the font.
TEST_F(ReadBackTest, ShowDrawsWhatAnArrayMeansUnderALayout) {
    ASSERT_EQ(
        Run({"export", source, "--format", "raw", "--layout", "rows", "-o", Path("f.bin")}).code,
        0);
    const auto right = Run({"show", Path("f.bin"), "--cell", "5x7", "--layout", "rows", "--first",
                            "65", "--code", "65"});
    // Only the bit order differs from the run above. It does not change how many bytes a glyph
    // takes, so the wrong guess still fits the file and exits with 0; only the picture gives it
    // away.
    const auto wrong = Run({"show", Path("f.bin"), "--cell", "5x7", "--layout", "rows",
                            "--bit-order", "lsb", "--first", "65", "--code", "65"});
    const auto expected = Run({"show", source, "--code", "65"});
    EXPECT_EQ(right.out, expected.out);
    EXPECT_EQ(wrong.code, 0);
    EXPECT_NE(wrong.out, expected.out);
}

// A file of two fonts, as u8g2's own font file holds many: --name picks
// either by its array's name, each read in its own cell from its own comment.
TEST_F(ReadBackTest, EachFontOfAFileComesBackByItsName) {
    // The two fonts of a file differ in cell size, so reading one in the other's cell cannot give
    // its image map back. u8x8 builds glyphs from tiles of 8 x 8 dots, hence cells that are
    // multiples of 8.
    for (const auto& [format, firstCell, secondCell] :
         {std::tuple{"u8g2", QSize(6, 13), QSize(5, 7)},
          std::tuple{"u8x8", QSize(16, 16), QSize(8, 8)}}) {
        // both gathers the exported source of the two fonts, and maps keeps the image map expected
        // for each in the same order, so index 0 belongs to first_font.
        QByteArray both;
        QList<QByteArray> maps;
        for (const auto& [name, cell] :
             {std::pair{"first_font", firstCell}, std::pair{"second_font", secondCell}}) {
            FontMap font;
            font.SetDefaults();
            font.ApplySettings(cell.width(), cell.height(), 65, 66, 0);
            // One dot in the top left corner and one in the bottom right, at column 5 and row 12
            // for the 6 x 13 cell. Together they mark the full extent of the cell, so a glyph that
            // is shifted or cropped does not match.
            font.SetCell(65, 0, 0, 1);
            font.SetCell(66, cell.width() - 1, cell.height() - 1, 1);
            std::ostringstream text;
            WriteImageMap(text, font);
            maps << QByteArray::fromStdString(text.str());
            const QString path = testing::WriteFile(folder, QString(name) + ".imp", maps.back());
            QStringList args{"export", path, "--format", format, "--name", name};
            // The baseline is put on the cell's last row, row 12 for a height of 13, and only u8g2
            // is given one.
            if (QString(format) == "u8g2")
                args << "--baseline" << QString::number(cell.height() - 1);
            const auto exported = Run(args);
            ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
            both += exported.out.toUtf8();
        }
        const QString file = testing::WriteFile(folder, QString("both-") + format + ".c", both);
        for (int i = 0; i < 2; ++i) {
            const QString name = i == 0 ? "first_font" : "second_font";
            // The format is part of the name so that the second round does not import onto a file
            // left by the first, as no --force is given. It also keeps the result apart from the
            // source map, which is named after the font alone.
            const QString back = Path(name + "-" + format + ".imp");
            const auto imported = Run({"import", file, "--name", name, "-o", back});
            ASSERT_EQ(imported.code, 0) << format << " " << imported.err.toStdString();
            EXPECT_EQ(testing::ReadFile(back), maps[i]) << format << " " << name.toStdString();
        }
    }
}

// The count is of the glyphs the file holds, among the codes asked for.
TEST_F(ReadBackTest, ImportCountsTheGlyphsTheFileHolds) {
    for (const char* format : {"u8g2", "lvgl"}) {
        const QString out = Path(QString("sparse.") + format + ".c");
        // Code 66 is left out of the export, so the file spans three codes but holds two glyphs.
        ASSERT_EQ(Run({"export", source, "--format", format, "--range", "65,67", "-o", out}).code,
                  0);
        const auto all = Run({"import", out, "-o", Path(QString("all-") + format + ".imp")});
        EXPECT_TRUE(all.out.startsWith("Imported 2 of 3 characters")) << all.out.toStdString();
        EXPECT_TRUE(all.out.contains("No glyph, left empty: 66")) << all.out.toStdString();
        // Asking for just A and C leaves the missing 66 out of the total as well, so the count
        // becomes 2 of 2.
        const auto some =
            Run({"import", out, "--chars", "AC", "-o", Path(QString("some-") + format + ".imp")});
        EXPECT_TRUE(some.out.startsWith("Imported 2 of 2 characters")) << some.out.toStdString();
    }
}

// A source text that import must refuse, the options it is given, and the message expected after
// the program's and the file's names.
struct RefusalCase {
    const char* name;
    QByteArray file;
    QStringList options;
    const char* error;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class SourceRefusalTest : public ReadBackTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SourceRefusalTest, NamesTheFaultAndKeepsTheOutput) {
    const RefusalCase& c = GetParam();
    const QString input = testing::WriteFile(folder, "font.h", c.file);
    const QString output = testing::WriteFile(folder, "kept.imp", "kept");
    const auto imported = Run(QStringList{"import", input, "-o", output, "--force"} + c.options);
    EXPECT_NE(imported.code, 0);
    // The whole error output is compared, so a second message or a changed word fails too.
    EXPECT_EQ(imported.err, "dotsmith-cli: " + input + ": " + c.error + "\n");
    EXPECT_EQ(testing::ReadFile(output), QByteArray("kept"));
}

// A u8x8 font of one glyph of across x down tiles, as u8g2 keeps its fonts.
QByteArray U8x8Font(int across, int down) {
    // The string opens with the first and last code, both octal 60, which makes one glyph, and
    // then the tiles across and down. C escapes are read as octal, so the numbers are written in
    // base 8: 3 and 6 give \\3\\6, and 9 would give \\11.
    QByteArray text = "const uint8_t big[] U8X8_FONT_SECTION(\"big\") = \"\\60\\60\\" +
                      QByteArray::number(across, 8) + "\\" + QByteArray::number(down, 8);
    // A tile takes 8 bytes, so 3 x 6 tiles need 144.
    for (int i = 0; i < across * down * 8; ++i) text += "\\30";
    return text + "\";\n";
}

// The expected numbers follow from the inputs. Tiles of 3 x 6 make 24 x 48 dots, and 48 is over
// the limit of 32. An 8 x 8 glyph in rows takes 8 bytes, so an array of 3 bytes holds no whole
// glyph and leaves 3 over. Text without an array is counted as plain bytes, 6 for \"int x;\", and
// its message therefore names no array. The last array has neither a comment nor options to say
// how to read it.
const RefusalCase kRefusals[] = {
    {"U8x8TilesBeyondTheCell",
     U8x8Font(3, 6),
     {},
     "big: its glyphs need a cell of 24 x 48, more than 32 x 32"},
    {"NotWholeGlyphs",
     "const unsigned char f[] = {1, 2, 3};",
     {"--cell", "8x8", "--layout", "rows", "--first", "32"},
     "f: 3 bytes are 0 glyphs of 8 bytes and 3 bytes over"},
    {"NoArrayOrFont",
     "int x;",
     {"--cell", "8x8", "--layout", "rows", "--first", "32"},
     "6 bytes are 0 glyphs of 8 bytes and 6 bytes over"},
    {"NoLayout",
     "static const uint8_t f[] = {0x00, 0x01,};",
     {},
     "f: its comment gives no size and layout; give --cell, --layout and --first"},
};

INSTANTIATE_TEST_SUITE_P(Inputs, SourceRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The input is a valid image map, so only the options can be at fault, and the messages name the
// command instead of the file. A layout needs a cell size to go with it, and --first has no
// meaning for an image map, which states its own first code.
TEST_F(ReadBackTest, SourceOptionsAreCheckedFirst) {
    const auto missing = Run({"show", source, "--layout", "rows"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "dotsmith-cli: show: --layout needs --cell WxH, each from 1 to 32\n");
    const auto alone = Run({"import", source, "-o", Path("x.imp"), "--first", "3"});
    EXPECT_EQ(alone.err, "dotsmith-cli: import: --first goes with a PNG sheet, or with --layout\n");
}

}  // namespace
}  // namespace dotsmith::cli
