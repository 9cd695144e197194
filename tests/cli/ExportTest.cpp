/*
 * Checks C and BDF exports by handing them to other consumers: a real compiler, the font importer,
 * FreeType and bdftopcf. Each test turns the fixture's image map into glyphs, exports them in
 * memory, writes the text to a temporary folder and compares what the consumer gets with the dots,
 * raw bytes or metrics expected.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "fontimport/FontImport.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/c/CArray.h"
#include "imagemap/CodeList.h"
#include "tests/support/ExportFixture.h"
#include "tests/support/ImageMapGlyphs.h"

namespace dotsmith::cli {
namespace {

using testing::DrawGlyph;

using ExportTest = testing::ExportFixture;

// The C source, compiled and run, holds exactly the raw bytes.
TEST_F(ExportTest, CArrayCompilesToTheRawBytes) {
    QTemporaryDir folder;
    std::string error;
    // Layout and bit order must match those given to ExportRaw below, or the two byte strings
    // differ for the same dots.
    const std::string source = ExportC(testing::ImageMapGlyphs(*font, RangeCodes(*font)),
                                       "tiny_font", Layout::Rows, BitOrder::Msb, {}, error);
    EXPECT_NE(source.find("Layout: rows top to bottom"), std::string::npos);
    EXPECT_NE(source.find("/* 65 0x41 'A' */"), std::string::npos);
    QFile fontSource(folder.filePath("font.c"));
    ASSERT_TRUE(fontSource.open(QIODevice::WriteOnly));
    fontSource.write(QByteArray::fromStdString(source));
    fontSource.close();
    QFile main(folder.filePath("main.c"));
    ASSERT_TRUE(main.open(QIODevice::WriteOnly));
    // Including font.c instead of linking it keeps the array's complete type in view, which sizeof
    // needs to give the byte count.
    main.write(
        "#include <stdio.h>\n#include \"font.c\"\n"
        "int main(void) { fwrite(tiny_font, 1, sizeof tiny_font, stdout); return 0; }\n");
    main.close();

    QProcess compiler;
    // The relative names main.c, font.c and dump all resolve in the temporary folder.
    compiler.setWorkingDirectory(folder.path());
    // The -x c option makes the compiler driver take the source as C, and -Werror turns a mere
    // warning in the exported text into a failure.
    compiler.start(DOTSMITH_CXX_COMPILER,
                   {"-x", "c", "-std=c99", "-Wall", "-Werror", "main.c", "-o", "dump"});
    ASSERT_TRUE(compiler.waitForFinished(60000));
    ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();
    QProcess dump;
    dump.start(folder.filePath("dump"), {});
    ASSERT_TRUE(dump.waitForFinished(10000));
    EXPECT_EQ(dump.readAllStandardOutput().toStdString(),
              ExportRaw(testing::ImageMapGlyphs(*font, RangeCodes(*font)), Layout::Rows,
                        BitOrder::Msb, error));
}

TEST_F(ExportTest, BdfReadsBackThroughImportToTheSameDots) {
    // The blank top row and blank last column would show up a glyph that comes back shifted or
    // cropped.
    DrawGlyph(*font, 66, {"..........", "#########.", "#.#.#.#.#."});
    QTemporaryDir folder;
    const QString path = folder.filePath("font.bdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The baseline is given as a row index: the last row, 2 of 0 to 2, puts the whole cell above
    // it.
    file.write(QByteArray::fromStdString(WriteBdfDocument(
        testing::ImageMapGlyphs(*font, RangeCodes(*font), font->CharHeight() - 1, "tiny"))));
    // Closing flushes the buffered text, which the importer then reads by path.
    file.close();

    auto imported = std::make_unique<FontMap>();
    imported->SetDefaults();
    ImportOptions options;
    options.first = 65;
    options.last = 66;
    const ImportReport report = ImportFont(path.toStdString(), options, *imported);
    ASSERT_EQ(report.error, "");
    EXPECT_EQ(report.width, 10);
    EXPECT_EQ(report.height, 3);
    EXPECT_TRUE(report.missing.empty());
    EXPECT_TRUE(report.clipped.empty());
    for (int code = 65; code <= 66; ++code)
        EXPECT_EQ(testing::GlyphRows(*imported, code, 10, 3),
                  testing::GlyphRows(*font, code, 10, 3))
            << code;
}

// FreeType, as every program that uses BDF fonts does, finds the family, the
// pixel size and the baseline in the properties.
TEST_F(ExportTest, BdfCarriesItsPropertiesToFreeTypeAndBdftopcf) {
    QTemporaryDir folder;
    const QString path = folder.filePath("font.bdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Baseline row 1 of three leaves row 2 below it, so ascent and descent both differ from zero.
    file.write(QByteArray::fromStdString(WriteBdfDocument(  // 10 x 3
        testing::ImageMapGlyphs(*font, RangeCodes(*font), 1, "tiny_font"))));
    file.close();

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    ASSERT_EQ(FT_New_Face(library, path.toUtf8().constData(), 0, &face), 0);
    EXPECT_STREQ(face->family_name, "tiny_font");
    ASSERT_EQ(face->num_fixed_sizes, 1);
    EXPECT_EQ(face->available_sizes[0].height, 3);
    // FreeType gives these sizes in 26.6 fixed point, so 3 pixels are stored as 192 and the shift
    // by 6 brings back 3.
    EXPECT_EQ(face->available_sizes[0].y_ppem >> 6, 3);
    // The size metrics read next are those of the selected strike, so selection comes first.
    ASSERT_EQ(FT_Select_Size(face, 0), 0);
    EXPECT_EQ(face->size->metrics.ascender >> 6, 2);    // rows 0 and 1 stand above the baseline
    EXPECT_EQ(face->size->metrics.descender >> 6, -1);  // row 2 below it
    BDF_PropertyRec property;
    ASSERT_EQ(FT_Get_BDF_Property(face, "AVERAGE_WIDTH", &property), 0);
    // BDF counts the average width in tenths of a pixel: 10 pixels make 100.
    EXPECT_EQ(property.u.integer, 100);
    ASSERT_EQ(FT_Get_BDF_Property(face, "PIXEL_SIZE", &property), 0);
    EXPECT_EQ(property.u.integer, 3);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // The FreeType checks have already run by here; only the bdftopcf part is skipped.
    if (QStandardPaths::findExecutable("bdftopcf").isEmpty())
        GTEST_SKIP() << "bdftopcf is not installed (xfonts-utils)";
    QProcess bdftopcf;
    bdftopcf.start("bdftopcf", {"-o", folder.filePath("font.pcf"), path});
    ASSERT_TRUE(bdftopcf.waitForFinished(30000));
    EXPECT_EQ(bdftopcf.exitCode(), 0) << bdftopcf.readAllStandardError().toStdString();
    // The message above drains the error stream only if its check fails, so after a success any
    // warning is still here to be seen.
    EXPECT_EQ(bdftopcf.readAllStandardError(), QByteArray());
    EXPECT_GT(QFileInfo(folder.filePath("font.pcf")).size(), 0);
}

}  // namespace
}  // namespace dotsmith::cli
