// PNG sheets: render --plain writes one that import reads back byte for byte,
// and a sheet drawn in a paint program, with gaps, transparency and shades of
// grey, comes in as its dark pixels say.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <ostream>
#include <sstream>

#include "fileio/ImageMapFile.h"
#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

using testing::Rows;

class SheetTest : public ::testing::Test {
protected:
    testing::CliOutcome Run(const QStringList& args) { return testing::RunCliCaptured(args); }
    QString Path(const QString& name) { return folder.filePath(name); }
    FontMap Read(const QString& name) {
        FontMap font;
        font.SetDefaults();
        EXPECT_TRUE(ReadImageMapFile(Path(name), font).ok());
        return font;
    }
    QTemporaryDir folder;
};

struct PlainCase {
    const char* name;
    int width, height, first, last;
    QString scale;
};

void PrintTo(const PlainCase& c, std::ostream* out) {
    *out << c.name;
}

class PlainSheetTest : public SheetTest, public ::testing::WithParamInterface<PlainCase> {};

// Every code's dots differ, and the last code has some, so the range comes back whole.
TEST_P(PlainSheetTest, RenderThenImportGivesTheImageMapBack) {
    const PlainCase& c = GetParam();
    FontMap font;
    font.SetDefaults();
    font.ApplySettings(c.width, c.height, c.first, c.last, 0);
    for (int code = c.first; code <= c.last; ++code)
        for (int row = 0; row < c.height; ++row)
            for (int column = 0; column < c.width; ++column)
                font.SetCell(code, column, row, (code * 7 + row * 3 + column * 5) % 4 == 0);
    std::ostringstream text;
    WriteImageMap(text, font);
    const QByteArray imageMap = QByteArray::fromStdString(text.str());
    const QString source = testing::WriteFile(folder, "font.imp", imageMap);
    const auto rendered =
        Run({"render", source, "--plain", "--scale", c.scale, "-o", Path("sheet.png")});
    ASSERT_EQ(rendered.code, 0) << rendered.err.toStdString();
    const auto imported = Run(
        {"import", Path("sheet.png"), "--cell", QStringLiteral("%1x%2").arg(c.width).arg(c.height),
         "--scale", c.scale, "--first", QString::number(c.first), "-o", Path("back.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_EQ(testing::ReadFile(Path("back.imp")), imageMap);
    // The sheet records its layout: nothing needs to be given again.
    const auto untold = Run({"import", Path("sheet.png"), "-o", Path("untold.imp")});
    ASSERT_EQ(untold.code, 0) << untold.err.toStdString();
    EXPECT_EQ(testing::ReadFile(Path("untold.imp")), imageMap);
}

const PlainCase kPlainCases[] = {
    {"SixByThirteen", 6, 13, 32, 126, "1"},
    {"ScaledFour", 5, 7, 65, 90, "4"},
    {"Largest", 32, 32, 0, 255, "2"},
    {"OneCode", 8, 8, 200, 200, "3"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, PlainSheetTest, ::testing::ValuesIn(kPlainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Drawn by hand: 3 x 3 dots at 2 pixels a dot, 1 pixel of gap, 2 cells a row,
// on a transparent ground; grey above the threshold and transparent black are paper.
TEST_F(SheetTest, ReadsAPaintedSheetWithGapsAndTransparency) {
    QImage sheet(2 * 6 + 1, 2 * 6 + 1, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    const auto dot = [&](int cell, int column, int row, QColor colour) {
        painter.fillRect((cell % 2) * 7 + column * 2, (cell / 2) * 7 + row * 2, 2, 2, colour);
    };
    dot(0, 0, 0, Qt::black);
    dot(0, 2, 2, QColor(100, 100, 100));  // dark enough
    dot(1, 1, 1, QColor(200, 200, 200));  // too light
    dot(2, 1, 0, Qt::black);
    dot(3, 2, 1, QColor(0, 0, 0, 40));  // nearly transparent
    painter.end();
    ASSERT_TRUE(sheet.save(Path("painted.png")));
    const auto imported = Run({"import", Path("painted.png"), "--cell", "3x3", "--scale", "2",
                               "--gap", "1", "--first", "65", "-o", Path("painted.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const FontMap font = Read("painted.imp");
    // The range ends at the last cell with dots: C.
    EXPECT_EQ(font.FirstChar(), 65);
    EXPECT_EQ(font.LastChar(), 67);
    EXPECT_EQ(testing::GlyphRows(font, 65, 3, 3), (Rows{"#..", "...", "..#"}));
    EXPECT_EQ(testing::GlyphRows(font, 66, 3, 3), (Rows{"...", "...", "..."}));
    EXPECT_EQ(testing::GlyphRows(font, 67, 3, 3), (Rows{".#.", "...", "..."}));
    const auto lighter =
        Run({"import", Path("painted.png"), "--cell", "3x3", "--scale", "2", "--gap", "1",
             "--first", "65", "--threshold", "210", "--range", "66", "-o", Path("light.imp")});
    ASSERT_EQ(lighter.code, 0) << lighter.err.toStdString();
    EXPECT_EQ(testing::GlyphRows(Read("light.imp"), 66, 3, 3), (Rows{"...", ".#.", "..."}));
}

// A sheet a paint program saved, without the record render writes: its
// dots, all 3 x 3 pixels, are read at 3 pixels a dot.
TEST_F(SheetTest, ASheetWithoutItsRecordIsReadAtTheSizeOfItsDots) {
    QImage sheet(2 * 4 * 3, 4 * 3, QImage::Format_Grayscale8);
    sheet.fill(255);
    QPainter painter(&sheet);
    painter.fillRect(0, 0, 3, 6, Qt::black);          // A: the left column's top two dots
    painter.fillRect(4 * 3 + 9, 9, 3, 3, Qt::black);  // B: the bottom right dot
    painter.end();
    ASSERT_TRUE(sheet.save(Path("painted.png")));
    const auto imported =
        Run({"import", Path("painted.png"), "--cell", "4x4", "--first", "65", "-o", Path("p.imp")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const FontMap font = Read("p.imp");
    EXPECT_EQ(font.LastChar(), 66);
    EXPECT_EQ(testing::GlyphRows(font, 65, 4, 4), (Rows{"#...", "#...", "....", "...."}));
    EXPECT_EQ(testing::GlyphRows(font, 66, 4, 4), (Rows{"....", "....", "....", "...#"}));
}

TEST_F(SheetTest, RefusalsNameTheirReason) {
    QImage blank(8, 8, QImage::Format_Grayscale8);
    blank.fill(255);
    ASSERT_TRUE(blank.save(Path("blank.png")));
    QImage tiny(4, 4, QImage::Format_Grayscale8);
    tiny.fill(0);
    ASSERT_TRUE(tiny.save(Path("tiny.png")));
    const char broken[] = "\x89PNG\r\n\x1a\n broken";  // the signature, then nothing a PNG holds
    testing::WriteFile(folder, "broken.png", QByteArray(broken, sizeof broken - 1));
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{Path("blank.png")}, "a PNG picture: --cell WxH reads it as a sheet of glyphs"},
        {{Path("blank.png"), "--cell", "8x8"}, "no cell of the sheet has a dot darker than 128"},
        {{Path("tiny.png"), "--cell", "8x8"}, "holds no row of 1 cells of 8 x 8 dots"},
        {{Path("broken.png"), "--cell", "8x8"}, "not a PNG picture libpng can read"},
        {{Path("blank.png"), "--gap", "2"}, "a PNG picture: --cell WxH reads it as a sheet"},
        {{Path("tiny.png"), "--cell", "1x1", "--scale", "1", "--first", "250"},
         "cell 7 of the sheet's 16 has dots, but from code 250 it would be code 256, past 255: "
         "give a smaller --first"},
    };
    for (const auto& c : cases) {
        const auto outcome = Run(QStringList{"import"} + c.args + QStringList{"-o", Path("x.imp")});
        EXPECT_NE(outcome.code, 0);
        EXPECT_TRUE(outcome.err.contains(c.message)) << outcome.err.toStdString();
        EXPECT_FALSE(QFile::exists(Path("x.imp")));
    }
}

}  // namespace
}  // namespace dotsmith::cli
