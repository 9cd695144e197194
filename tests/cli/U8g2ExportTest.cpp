// u8g2 exports through the commands: a real font's characters exported,
// imported back and exported again come out the same file, and what the
// library cannot draw is refused by name with nothing written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "formats/bdf/BdfDocument.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

struct RoundTrip {
    const char* name;
    const char* font;  // a PCF font import reads
    const char* range;
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class U8g2ExportTest : public ::testing::TestWithParam<RoundTrip> {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

// Through the u8g2 source to a BDF document and back, every glyph keeps its
// box and a space its place: the header comes out the same.
TEST_P(U8g2ExportTest, ReadBackIsWrittenBackTheSame) {
    const RoundTrip& c = GetParam();
    if (!QFile::exists(c.font)) GTEST_SKIP() << c.font << " is not installed";
    ASSERT_EQ(RunCliCaptured({"import", c.font, "-o", Path("font.bdf")}).code, 0);
    const auto first = RunCliCaptured({"export", Path("font.bdf"), "--format", "u8g2", "--range",
                                       c.range, "--name", "font", "-o", Path("first.c")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const auto read = RunCliCaptured({"import", Path("first.c"), "-o", Path("read.bdf")});
    ASSERT_EQ(read.code, 0) << read.err.toStdString();
    const auto again = RunCliCaptured(
        {"export", Path("read.bdf"), "--format", "u8g2", "--name", "font", "-o", Path("again.c")});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(testing::ReadFile(Path("again.c")), testing::ReadFile(Path("first.c")));
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, U8g2ExportTest,
    ::testing::Values(RoundTrip{"UnifontCyrillic", "/usr/share/fonts/X11/misc/unifont.pcf.gz",
                                "U+0020-U+007E,U+0410-U+044F,U+20AC"},
                      RoundTrip{"HelvR12Ascii", "/usr/share/fonts/X11/75dpi/helvR12.pcf.gz",
                                "U+0020-U+007E"},
                      RoundTrip{"NcenB24Latin1", "/usr/share/fonts/X11/75dpi/ncenB24.pcf.gz",
                                "U+0020-U+007E,U+00A0-U+00FF"}),
    [](const auto& info) { return std::string(info.param.name); });

// u8g2 holds a glyph's width and height in signed bytes: 128 dots draw
// nothing there, so the export refuses them and leaves the output as it was.
TEST(U8g2RefusalTest, AGlyphWiderThanASignedByteIsRefusedByName) {
    QTemporaryDir folder;
    const QString wide = testing::WriteFile(
        folder, "wide.bdf",
        QByteArray::fromStdString(WriteBdfDocument(
            testing::FontOf({testing::PatternedGlyph(0x416, 128, 4, 0, -3, 130)}))));
    const QString output = testing::WriteFile(folder, "out.c", "untouched\n");
    const auto run = RunCliCaptured({"export", wide, "--format", "u8g2", "-o", output, "--force"});
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(
        run.err.contains("the glyph of U+0416 is 128 dots wide; u8g2 draws glyphs up to "
                         "127 dots wide and 127 tall"))
        << run.err.toStdString();
    EXPECT_EQ(testing::ReadFile(output), "untouched\n");
}

}  // namespace
}  // namespace dotsmith
