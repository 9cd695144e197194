// Subsets, maps and merges: --chars on export and import, --map SOURCE=CODE,
// and import --into, which keeps every other code, the cell and the range.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sstream>

#include "fileio/ImageMapFile.h"
#include "fontimport/TextCodes.h"
#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

using testing::Rows;

// The rows expected after a merge are the ones drawn here, so A and B can be compared dot by dot
// with what SetUp wrote.
const Rows kMergedA = {".....", "..#..", ".#.#.", ".###.", ".#.#.", ".#.#.", "....."};
const Rows kB = {".....", ".##..", ".#.#.", ".##..", ".#.#.", ".##..", "....."};
const Rows kTall = {"#....", "#....", "#....", "#....", "#....", "#....", "#...."};

// Gives each test two fonts in a temporary folder: the text font as an image map and the icons as
// a GFX header. Their cells differ in height and their code ranges do not overlap, so a merge has
// to move the icons both to other codes and to another baseline.
class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text font: 5 x 7, codes 32 to 127, A and B drawn, row 5 on the baseline.
        FontMap text;
        text.SetDefaults();
        text.ApplySettings(5, 7, 32, 127, 0);
        testing::DrawGlyph(text, 65, kMergedA);
        testing::DrawGlyph(text, 66, kB);
        textFont = Write("text.imp", text);
        // The icons: 5 x 9, codes 128 and 129, row 7 on the baseline.
        FontMap icons;
        icons.SetDefaults();
        icons.ApplySettings(5, 9, 128, 129, 0);
        // The drawing fills rows 2 to 6, which become rows 0 to 4 once the baseline moves from row
        // 7 to row 5, so it just fits under the top of the text cell.
        testing::DrawGlyph(
            icons, 128,
            {".....", ".....", ".###.", "#####", "#####", ".###.", "..#..", ".....", "....."});
        // Dots at both ends of the cell: the one in row 0 is lost when moved up two rows, those in
        // rows 7 and 8 land in rows 5 and 6.
        testing::DrawGlyph(
            icons, 129,
            {"#....", ".....", ".....", ".....", ".....", ".....", ".....", "....#", "....#"});
        // The icons go through the real export, as --baseline 7 puts the baseline into the header,
        // where the later import finds it.
        const auto exported = Run({"export", Write("icons.imp", icons), "--format", "gfx",
                                   "--baseline", "7", "-o", Path("icons.h")});
        EXPECT_EQ(exported.code, 0) << exported.err.toStdString();
    }
    QString Write(const QString& name, const FontMap& font) {
        std::ostringstream out;
        WriteImageMap(out, font);
        return testing::WriteFile(folder, name, QByteArray::fromStdString(out.str()));
    }
    FontMap Read(const QString& name) {
        FontMap font;
        // The map gets its defaults before the file is read into it, as in SetUp.
        font.SetDefaults();
        EXPECT_TRUE(ReadImageMapFile(Path(name), font).ok()) << name.toStdString();
        return font;
    }
    testing::CliOutcome Run(const QStringList& args) { return testing::RunCliCaptured(args); }
    QString Path(const QString& name) { return folder.filePath(name); }

    QTemporaryDir folder;
    QString textFont;
};

TEST_F(MergeTest, IntoKeepsEveryOtherCodeAndPlacesIconsOnTheBaseline) {
    // Each pair reads SOURCE=CODE: the icons' 128 and 129 go to 126 and 127, the last two codes of
    // the text font.
    const auto merged = Run({"import", Path("icons.h"), "--map", "128=126,129=127", "--into",
                             textFont, "-o", Path("merged.imp")});
    ASSERT_EQ(merged.code, 0) << merged.err.toStdString();
    // 129's top dot stood two rows higher than the text's cell reaches: clipped and named.
    EXPECT_TRUE(merged.out.contains("1 character lost dots outside the cell: 127"))
        << merged.out.toStdString();
    const FontMap font = Read("merged.imp");
    // Cell and range stay those of the text font, though the icons are nine rows high.
    EXPECT_EQ(font.CharWidth(), 5);
    EXPECT_EQ(font.CharHeight(), 7);
    EXPECT_EQ(font.FirstChar(), 32);
    EXPECT_EQ(font.LastChar(), 127);
    EXPECT_EQ(testing::GlyphRows(font, 65, 5, 7), kMergedA);
    EXPECT_EQ(testing::GlyphRows(font, 66, 5, 7), kB);
    // The icon's rows on row 7 of its font stand on row 5 here.
    EXPECT_EQ(testing::GlyphRows(font, 126, 5, 7),
              (Rows{".###.", "#####", "#####", ".###.", "..#..", ".....", "....."}));
    EXPECT_EQ(testing::GlyphRows(font, 127, 5, 7),
              (Rows{".....", ".....", ".....", ".....", ".....", "....#", "....#"}));
}

TEST_F(MergeTest, IntoRefusesCodesOutsideTheRangeAndWritesNothing) {
    // Without --map the icons keep codes 128 and 129, just past the text font's last code, 127.
    const auto merged = Run({"import", Path("icons.h"), "--into", textFont, "-o", Path("out.imp")});
    EXPECT_NE(merged.code, 0);
    // The range is the font written into: the message names that file.
    EXPECT_TRUE(
        merged.err.contains(textFont + ": codes 128, 129 are outside the font's range 32 to 127"))
        << merged.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.imp")));
}

TEST_F(MergeTest, MapAloneTakesOnlyTheMappedCodes) {
    // Codes may be hexadecimal: 0x81 is 129. Without --into the new font's range comes from the
    // mapped codes, here 65 alone.
    const auto mapped = Run({"import", Path("icons.h"), "--map", "0x81=65", "-o", Path("a.imp")});
    ASSERT_EQ(mapped.code, 0) << mapped.err.toStdString();
    const FontMap font = Read("a.imp");
    EXPECT_EQ(font.FirstChar(), 65);
    EXPECT_EQ(font.LastChar(), 65);
    // Three dots show that 129 was taken, as 128 has 17, and that none was clipped, since no
    // smaller cell was imposed.
    EXPECT_EQ(testing::CountSetCells(font, 65), 3);
}

// A --map value that must be refused, with a part of the message it must give.
struct RefusedMap {
    const char* name;
    const char* map;
    const char* message;
};

TEST_F(MergeTest, ABadMapIsNamed) {
    // The first two fail on the form of a pair, 256 being too large for a code. The third sends
    // two sources to one code, and the last names a source the icons do not have.
    for (const RefusedMap& c : {
             RefusedMap{"NoCode", "128", "'128' is not SOURCE=CODE"},
             RefusedMap{"CodeTooLarge", "128=256", "'128=256' is not SOURCE=CODE"},
             RefusedMap{"Twice", "128=65,129=65", "code 65 is given twice"},
             RefusedMap{"NotInTheFont", "200=65",
                        "the font has no code 200 (its codes are 128 "
                        "to 129)"},
         }) {
        const auto outcome = Run({"import", Path("icons.h"), "--map", c.map, "-o", Path("x.imp")});
        EXPECT_NE(outcome.code, 0) << c.name;
        EXPECT_TRUE(outcome.err.contains(c.message)) << c.name << ": " << outcome.err.toStdString();
    }
}

TEST_F(MergeTest, CharsChooseTheCodesOfAnExport) {
    const auto lvgl = Run({"export", textFont, "--format", "lvgl", "--chars", "BA"});
    ASSERT_EQ(lvgl.code, 0) << lvgl.err.toStdString();
    // The order of the characters does not matter: "BA" gives the range from 65 with two codes.
    EXPECT_TRUE(lvgl.out.contains("range_start = 65, .range_length = 2")) << lvgl.out.toStdString();
    // The file repeats A and B and has line breaks, none of which is an error, although 10 is
    // below the font's first code. Its space is what starts the table at 32.
    const QString strings = testing::WriteFile(folder, "strings.txt", "A\nAB A\n");
    const auto gfx = Run({"export", textFont, "--format", "gfx", "--chars-from", strings});
    ASSERT_EQ(gfx.code, 0) << gfx.err.toStdString();
    // The table runs from the space to B, the codes between blank.
    EXPECT_TRUE(gfx.out.contains("dotsmith: 5x7 codes 32-66")) << gfx.out.toStdString();
    // GFX finds a glyph by its code less the first one, so 64 needs its entry at place 32 even
    // with no width or height.
    EXPECT_TRUE(gfx.out.contains("{0, 0, 0, 4, 0, 0}, /* 64 0x40 */")) << gfx.out.toStdString();
    // The two bytes are the UTF-8 form of U+00E9, code 233.
    const auto outside = Run({"export", textFont, "--format", "c", "--chars", "A\xc3\xa9"});
    EXPECT_EQ(outside.code, 1);
    EXPECT_TRUE(outside.err.contains("code 233 is outside the file's range 32 to 127"))
        << outside.err.toStdString();
}

TEST_F(MergeTest, CharactersWithoutCodesAreCountedOnceEachAndNamedInPart) {
    // 200,000 characters beyond the code page: named once, in linear time.
    std::string text;
    // The codes run from U+10000 to U+40D3F, clear of the surrogates, and take four bytes each.
    for (std::uint32_t c = 0x10000; c < 0x10000 + 200000; ++c) text += Utf8(c);
    const QString strings = testing::WriteFile(folder, "many.txt", QByteArray::fromStdString(text));
    const auto outcome = Run({"export", textFont, "--format", "c", "--chars-from", strings});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.err.contains(QString::fromStdString(Utf8(0x10000) + " " + Utf8(0x10001))))
        << outcome.err.toStdString();
    // The message names 40 characters and counts the rest: 200000 - 40 = 199960.
    EXPECT_TRUE(outcome.err.contains(" and 199960 more")) << outcome.err.toStdString();
}

TEST_F(MergeTest, TextThatIsNoUtf8IsNamedSoFromEitherOption) {
    const QString strings = testing::WriteFile(folder, "latin1.txt", "caf\xe9");
    // The byte E9 opens a three-byte sequence that never comes. In the file it stays as it is,
    // while QString::fromUtf8 has already put U+FFFD in its place for --chars, so the two options
    // meet the bad text in different forms.
    for (const QStringList& how : {QStringList{"--chars", QString::fromUtf8("caf\xe9")},
                                   QStringList{"--chars-from", strings}}) {
        const auto outcome = Run(QStringList{"export", textFont, "--format", "c"} + how);
        EXPECT_EQ(outcome.code, 1);
        // how[0] is the option itself, so the message must name the one that was used.
        EXPECT_TRUE(outcome.err.contains(how[0] + ": the text is not UTF-8"))
            << outcome.err.toStdString();
    }
}

}  // namespace
}  // namespace dotsmith::cli
