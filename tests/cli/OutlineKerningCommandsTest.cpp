// An outline font's kerning through the commands: import keeps it in the
// BDF font unless --no-kerning, export writes it to LVGL unless
// --no-kerning, and check --strings measures with it where the library kerns.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <filesystem>
#include <ostream>
#include <string>

#include "formats/Formats.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

// Imports one installed outline font with and without its kerning, and checks what export and
// check make of the two results. The fixture writes both BDF files into a temporary folder and
// parses the kerned one into a font model, which the tests then use as their reference. Each test
// runs a command on these files and compares its text, its exit code or the font read back with
// that model. The string cases at the end build on the same fixture, so they too are skipped when
// the font is not installed.
const char kOutlineFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class OutlineKerningCommandsTest : public ::testing::Test {
protected:
    // A skip or a fatal failure in SetUp keeps GoogleTest from running the test body, so each body
    // may count on both files, on two entries in outs and on a model with at least one pair.
    void SetUp() override {
        if (!std::filesystem::exists(kOutlineFont)) GTEST_SKIP() << kOutlineFont << " is missing";
        for (const auto& [name, extra] : {std::pair{"kerned.bdf", QStringList()},
                                          std::pair{"plain.bdf", QStringList{"--no-kerning"}}}) {
            const auto imported = RunCliCaptured(
                QStringList{"import", kOutlineFont, "--range", "0x20-0x7E", "-o", Path(name)} +
                extra);
            ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
            outs << imported.out;
        }
        const BdfDocument read =
            ReadBdfDocument(testing::ReadFile(Path("kerned.bdf")).toStdString());
        ASSERT_EQ(read.error, "");
        kerned = read.font;
        // A font without pairs would make the kerned and the plain results alike, and the
        // comparisons below would prove nothing.
        ASSERT_FALSE(kerned.kerning.Empty());
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
    // What the two imports printed, in the order of the loop in SetUp: index 0 with kerning, index
    // 1 with --no-kerning.
    QStringList outs;
    UnicodeFont kerned;
};

TEST_F(OutlineKerningCommandsTest, ImportKeepsThePairsUnlessNotAsked) {
    const QString count = QString::number(kerned.kerning.Size()) + " kerning pairs";
    EXPECT_TRUE(outs[0].contains(count)) << outs[0].toStdString();
    EXPECT_FALSE(outs[1].contains("kerning")) << outs[1].toStdString();
    // The BDF holds one such comment line for each pair, so the printed count, the lines in the
    // file and the parsed model must all agree.
    EXPECT_EQ(testing::ReadFile(Path("kerned.bdf")).count("COMMENT dotsmith-kerning "),
              static_cast<qsizetype>(kerned.kerning.Size()));
    EXPECT_FALSE(testing::ReadFile(Path("plain.bdf")).contains("dotsmith-kerning"));
    // An image map holds no kerning to leave out.
    const auto imageMap =
        RunCliCaptured({"import", kOutlineFont, "-o", Path("font.imp"), "--no-kerning"});
    EXPECT_EQ(imageMap.code, 2);
    EXPECT_TRUE(imageMap.err.contains("--no-kerning goes with -o OUT.bdf"))
        << imageMap.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("font.imp")));
}

TEST_F(OutlineKerningCommandsTest, LvglWritesTheKerningUnlessNotAsked) {
    // ASSERT macros return void and cannot stand in a lambda that returns a value, so a failed run
    // is recorded with EXPECT and its output is still looked at.
    const auto exported = [&](const QString& font, const QStringList& extra) {
        const auto run =
            RunCliCaptured(QStringList{"export", Path(font), "--format", "lvgl"} + extra);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        return run.out;
    };
    const QString withKerning = exported("kerned.bdf", {});
    EXPECT_FALSE(withKerning.contains(".kern_dsc = NULL,")) << withKerning.toStdString();
    EXPECT_FALSE(withKerning.contains(".kern_scale = 0,"));
    // Two ways to a font without kerning: the option drops pairs the BDF has, or the BDF never had
    // them. Both must give the same empty LVGL fields.
    for (const auto& [font, extra] : {std::pair{"kerned.bdf", QStringList{"--no-kerning"}},
                                      std::pair{"plain.bdf", QStringList()}}) {
        const QString without = exported(font, extra);
        EXPECT_TRUE(without.contains(".kern_dsc = NULL,")) << font;
        EXPECT_TRUE(without.contains(".kern_scale = 0,")) << font;
        EXPECT_FALSE(without.contains("kern_pair")) << font;
    }
    // A format that writes no kerning takes no --no-kerning.
    const auto u8g2 =
        RunCliCaptured({"export", Path("kerned.bdf"), "--format", "u8g2", "--no-kerning"});
    EXPECT_EQ(u8g2.code, 2);
    EXPECT_TRUE(u8g2.err.contains("--no-kerning applies to --format lvgl, lvgl-bin only"))
        << u8g2.err.toStdString();
}

// A format that holds an image map draws cells, which a font as it is has not.
TEST_F(OutlineKerningCommandsTest, StringsAreNotMeasuredInCellsOfAFontAsItIs) {
    testing::WriteFile(folder, "strings.txt", "AV\n");
    const auto run = RunCliCaptured(
        {"check", Path("kerned.bdf"), "--strings", Path("strings.txt"), "--format", "pbasic"});
    EXPECT_EQ(run.code, 2);
    EXPECT_TRUE(run.err.contains("--format pbasic goes with an image map"))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// Of some characters, the pairs between them, read back as they were.
TEST_F(OutlineKerningCommandsTest, APartKeepsThePairsBetweenItsGlyphs) {
    const auto exported = RunCliCaptured({"export", Path("kerned.bdf"), "--format", "lvgl",
                                          "--chars", "AVTo.", "-o", Path("part.c")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const auto imported = RunCliCaptured({"import", Path("part.c"), "-o", Path("part.bdf")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const BdfDocument part = ReadBdfDocument(testing::ReadFile(Path("part.bdf")).toStdString());
    ASSERT_EQ(part.error, "");
    ASSERT_EQ(part.font.Size(), 5u);
    Kerning expected;
    // The range check comes before the narrowing cast: without it a code such as 0x141 would be
    // cut to 0x41 and pass for A.
    const auto chosen = [](int codePoint) {
        return codePoint < 0x80 &&
               std::string("AVTo.").find(static_cast<char>(codePoint)) != std::string::npos;
    };
    for (const auto& [pair, parts] : kerned.kerning.Pairs())
        if (chosen(pair.first) && chosen(pair.second)) expected.Set(pair.first, pair.second, parts);
    // Keeps the equality below from passing on two empty or nearly empty sets.
    EXPECT_GE(expected.Size(), 4u);
    EXPECT_EQ(part.font.kerning, expected);
}

// One line of text and the export format by whose rules check measures it.
struct StringCase {
    const char* name;
    const char* text;
    const char* format;
    bool kerns;  // whether the format's library kerns
};

void PrintTo(const StringCase& c, std::ostream* out) {
    *out << c.name;
}

const StringCase kStrings[] = {
    {"LvglAV", "AV", "lvgl", true},         {"LvglTo", "To", "lvgl", true},
    {"LvglAVAVAV", "AVAVAV", "lvgl", true}, {"LvglTypeset", "Typeset", "lvgl", true},
    {"U8g2To", "To", "u8g2", false},        {"GfxAV", "AV", "gfx", false},
};

// The base already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test.
class KernedStringsTest : public OutlineKerningCommandsTest,
                          public ::testing::WithParamInterface<StringCase> {
protected:
    // The widest line, as check --strings reports it.
    int Widest(const QString& font) {
        // The test must have written strings.txt before this is called. If the report has no such
        // phrase, the failure is recorded and the empty capture gives 0.
        const auto run = RunCliCaptured(
            {"check", Path(font), "--strings", Path("strings.txt"), "--format", GetParam().format});
        EXPECT_EQ(run.code, 0) << run.err.toStdString() << run.out.toStdString();
        const auto match = QRegularExpression("the widest (\\d+) pixels").match(run.out);
        EXPECT_TRUE(match.hasMatch()) << run.out.toStdString();
        return match.captured(1).toInt();
    }
};

// LVGL adds each pair to the left glyph's advance in sixteenths of a dot and
// rounds the sum; the libraries that do not kern measure the same either way.
TEST_P(KernedStringsTest, DiffersByTheKerningWhereTheLibraryKerns) {
    const StringCase& c = GetParam();
    testing::WriteFile(folder, "strings.txt", QByteArray(c.text) + "\n");
    const std::string text = c.text;
    int moved = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const int left = static_cast<unsigned char>(text[i]);
        const int right = static_cast<unsigned char>(text[i + 1]);
        const PlacedGlyph* glyph = kerned.Glyph(left);
        ASSERT_NE(glyph, nullptr);
        // Each pair is rounded by itself, not the line's total, because every glyph is placed on a
        // whole dot. An advance of 8 dots is 128 sixteenths; with a pair of -16 the sum is 112, or
        // 7 dots, and moved falls by 1. The last glyph has no right neighbour and adds nothing.
        moved +=
            WholeDots(glyph->FineAdvance() + kerned.kerning.Value(left, right)) - glyph->advance;
    }
    // Kerning that rounds away to nothing would not tell a library that kerns from one that does
    // not.
    ASSERT_LT(moved, 0) << "the font kerns " << text;
    ASSERT_EQ(Kerns(*FindExportFormat(c.format)), c.kerns);
    // The file has one line, so the widest is that line, and whatever both fonts measure alike
    // cancels out in the difference.
    EXPECT_EQ(Widest("kerned.bdf") - Widest("plain.bdf"), c.kerns ? moved : 0);
}

INSTANTIATE_TEST_SUITE_P(Formats, KernedStringsTest, ::testing::ValuesIn(kStrings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
