// Every command reads a font as the one font model: an image map and its own
// BDF export are the same font to diff, and show, render and check take a
// PCF as they take a BDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

using testing::CliOutcome;
using testing::RunCliCaptured;

// An image map made for the test: imported from an installed font, or the
// worked example (its code 66 without dots).
struct ImageMapCase {
    const char* name;
    const char* font;  // nullptr for the worked example
    const char* range;
};

void PrintTo(const ImageMapCase& c, std::ostream* out) {
    *out << c.name;
}

const ImageMapCase kImageMaps[] = {
    {"WorkedExample", nullptr, nullptr},
    {"Fixed", "/usr/share/fonts/X11/misc/6x13.pcf.gz", "32-126"},
    {"FixedLatin1", "/usr/share/fonts/X11/misc/6x13.pcf.gz", "160-255"},
    {"Proportional", "/usr/share/fonts/X11/75dpi/helvR12.pcf.gz", "32-126"},
};

class ImageMapAndItsBdfTest : public ::testing::TestWithParam<ImageMapCase> {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    // The image map of the case, in the test's folder.
    QString ImageMap() {
        const ImageMapCase& c = GetParam();
        if (!c.font)
            return testing::WriteFile(folder, "font.imp",
                                      QByteArray::fromStdString(testing::kWorkedExample));
        const CliOutcome imported =
            RunCliCaptured({"import", c.font, "--range", c.range, "-o", Path("font.imp")});
        EXPECT_EQ(imported.code, 0) << imported.err.toStdString();
        return Path("font.imp");
    }
    QTemporaryDir folder;
};

TEST_P(ImageMapAndItsBdfTest, DiffSaysNothing) {
    if (GetParam().font && !QFile::exists(GetParam().font))
        GTEST_SKIP() << GetParam().font << " is not installed";
    const QString imageMap = ImageMap();
    const CliOutcome exported =
        RunCliCaptured({"export", imageMap, "--format", "bdf", "-o", Path("font.bdf")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    for (const QStringList& files :
         {QStringList{imageMap, Path("font.bdf")}, QStringList{Path("font.bdf"), imageMap}}) {
        const CliOutcome diff = RunCliCaptured(QStringList{"diff"} + files);
        EXPECT_EQ(diff.code, 0) << diff.out.left(2000).toStdString();
        EXPECT_EQ(diff.out, "");
        EXPECT_EQ(diff.err, "");
    }
}

// The same comparison still finds a glyph the BDF lacks.
TEST_P(ImageMapAndItsBdfTest, DiffNamesAGlyphTheBdfLacks) {
    if (GetParam().font && !QFile::exists(GetParam().font))
        GTEST_SKIP() << GetParam().font << " is not installed";
    const QString imageMap = ImageMap();
    const QString first = GetParam().font ? QString(GetParam().range).section('-', 0, 0) : "65";
    const CliOutcome exported = RunCliCaptured(
        {"export", imageMap, "--format", "bdf", "--range", first, "-o", Path("one.bdf")});
    ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
    const CliOutcome diff = RunCliCaptured({"diff", imageMap, Path("one.bdf")});
    EXPECT_EQ(diff.code, 1);
    EXPECT_TRUE(diff.out.startsWith("--- " + imageMap + " | +++ " + Path("one.bdf") + "\n"))
        << diff.out.left(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ImageMaps, ImageMapAndItsBdfTest, ::testing::ValuesIn(kImageMaps),
                         [](const auto& info) { return std::string(info.param.name); });

// show, render and check read a PCF as the BDF import makes of it: the same
// text, the same picture, the same silence.
struct FontFileCase {
    const char* name;
    QStringList args;  // FONT stands for the font, OUT for a file to write
    bool writes;       // the command writes OUT rather than printing
};

void PrintTo(const FontFileCase& c, std::ostream* out) {
    *out << c.name;
}

const QString kPcf = QStringLiteral("/usr/share/fonts/X11/misc/6x13.pcf.gz");

const FontFileCase kFontFileCases[] = {
    {"Show", {"show", "FONT", "--range", "U+0041-U+0043"}, false},
    {"ShowOne", {"show", "FONT", "--code", "U+00E9"}, false},
    {"RenderSheet", {"render", "FONT", "--range", "U+0041-U+005A", "-o", "OUT"}, true},
    {"RenderText", {"render", "FONT", "--text", "Grüße", "-o", "OUT"}, true},
    {"Check", {"check", "FONT"}, false},
};

class FontFileCommandTest : public ::testing::TestWithParam<FontFileCase> {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    // The command's outcome on font, and what it wrote.
    std::pair<CliOutcome, QByteArray> Run(const QString& font, const QString& out) {
        QStringList args = GetParam().args;
        args.replaceInStrings(QStringLiteral("FONT"), font);
        args.replaceInStrings(QStringLiteral("OUT"), out);
        const CliOutcome outcome = RunCliCaptured(args);
        return {outcome, testing::ReadFile(out)};
    }
    QTemporaryDir folder;
};

TEST_P(FontFileCommandTest, APcfIsReadAsItsBdf) {
    if (!QFile::exists(kPcf)) GTEST_SKIP() << kPcf.toStdString() << " is not installed";
    const CliOutcome imported = RunCliCaptured({"import", kPcf, "-o", Path("font.bdf")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const auto [fromPcf, pcfWrote] = Run(kPcf, Path("pcf.out"));
    const auto [fromBdf, bdfWrote] = Run(Path("font.bdf"), Path("bdf.out"));
    EXPECT_EQ(fromPcf.code, 0) << fromPcf.err.toStdString();
    EXPECT_EQ(fromPcf.err, "");
    EXPECT_EQ(fromPcf.out, fromBdf.out);
    EXPECT_EQ(pcfWrote, bdfWrote);
    if (GetParam().writes) {
        EXPECT_TRUE(pcfWrote.startsWith("\x89PNG")) << pcfWrote.left(16).toHex().toStdString();
    } else if (GetParam().args.front() == "show") {
        // Each glyph under its character, drawn in dots.
        EXPECT_TRUE(fromPcf.out.startsWith("U+00")) << fromPcf.out.toStdString();
        EXPECT_TRUE(fromPcf.out.contains('#')) << fromPcf.out.toStdString();
    } else {
        EXPECT_EQ(fromPcf.out, "");
    }
}

// A PCF cut short is no image map to check line by line: check names the
// font's own fault, as for a BDF, and exits as for a file it cannot read.
TEST(FontFileCheckTest, ADamagedPcfIsUnreadable) {
    if (!QFile::exists(kPcf)) GTEST_SKIP() << kPcf.toStdString() << " is not installed";
    QTemporaryDir folder;
    QFile pcf(kPcf);
    ASSERT_TRUE(pcf.open(QIODevice::ReadOnly));
    const QByteArray whole = pcf.readAll();
    const QString cut = testing::WriteFile(folder, "cut.pcf.gz", whole.left(whole.size() / 2));
    const CliOutcome checked = RunCliCaptured({"check", cut});
    EXPECT_EQ(checked.code, 2);
    EXPECT_TRUE(checked.err.startsWith("dotsmith-cli: " + cut + ": ")) << checked.err.toStdString();
    EXPECT_FALSE(checked.out.contains(":1:")) << checked.out.toStdString();
}

// A plain sheet is of an image map's cells: the PCF's range goes into one
// first, as import puts it, and the sheet reads back into the same image map.
TEST(FontFilePlainSheetTest, IsOfTheImageMapImportMakes) {
    if (!QFile::exists(kPcf)) GTEST_SKIP() << kPcf.toStdString() << " is not installed";
    QTemporaryDir folder;
    const QString sheet = folder.filePath("sheet.png");
    const CliOutcome rendered = RunCliCaptured({"render", kPcf, "--plain", "-o", sheet});
    ASSERT_EQ(rendered.code, 0) << rendered.err.toStdString();
    const QString direct = folder.filePath("direct.imp"), back = folder.filePath("back.imp");
    ASSERT_EQ(RunCliCaptured({"import", kPcf, "-o", direct}).code, 0);
    const CliOutcome imported = RunCliCaptured({"import", sheet, "-o", back});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const CliOutcome diff = RunCliCaptured({"diff", direct, back});
    EXPECT_EQ(diff.code, 0) << diff.out.left(2000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, FontFileCommandTest, ::testing::ValuesIn(kFontFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
