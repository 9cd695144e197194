// export and info read every font import reads (PCF, TrueType at a size,
// BDF whatever its name, .hex, a font kept as source) as import reads it to
// a BDF font; a source that needs import's options says to import it first;
// and GFX and u8x8, which draw bytes, refuse characters above 255 unless
// --encoding puts them on a code page's bytes.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"

namespace dotsmith::cli {
namespace {

const QString kPcf = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
const QString kTrueType = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const QString kHex = "/usr/share/unifont/unifont.hex";

struct FontFileCase {
    const char* name;
    const char* format;
    QString font;        // a font installed, or the one the file is made from
    QString madeAs;      // the name of the file import makes of font first; empty for font itself
    QStringList read;    // the options that read the font, given to import and export alike
    QStringList codes;   // the characters exported
    const char* marker;  // what the format's text holds
};

void PrintTo(const FontFileCase& c, std::ostream* out) {
    *out << c.name;
}

// A folder of the test's own, and dotsmith-cli run in the test's process.
class FontFilesTest : public ::testing::Test {
protected:
    testing::CliOutcome Run(const QStringList& args) { return testing::RunCliCaptured(args); }
    QString Path(const QString& name) { return folder.filePath(name); }
    QTemporaryDir folder;
};

class FontFileExportTest : public FontFilesTest,
                           public ::testing::WithParamInterface<FontFileCase> {};

// The font file exported at once gives what export gives of the BDF font
// import makes of it.
TEST_P(FontFileExportTest, ReadsItAsImportDoes) {
    const FontFileCase& c = GetParam();
    if (!QFileInfo::exists(c.font)) GTEST_SKIP() << c.font.toStdString() << " is not installed";
    QString file = c.font;
    if (!c.madeAs.isEmpty()) {
        file = Path(c.madeAs);
        const auto made = Run({"import", c.font, "--range", "0x20-0x7E", "-o", Path("made.bdf")});
        ASSERT_EQ(made.code, 0) << made.err.toStdString();
        if (file.endsWith(".h")) {
            ASSERT_EQ(Run({"export", Path("made.bdf"), "--format", "gfx", "-o", file}).code, 0);
        } else {
            ASSERT_FALSE(testing::WriteFile(folder, c.madeAs, testing::ReadFile(Path("made.bdf")))
                             .isEmpty());
        }
    }
    const QStringList options = QStringList{"--format", c.format, "--name", "f"} + c.codes;
    const auto direct = Run(QStringList{"export", file} + options + c.read);
    ASSERT_EQ(direct.code, 0) << direct.err.toStdString();
    EXPECT_TRUE(direct.out.contains(c.marker)) << direct.out.left(400).toStdString();
    const auto imported = Run(QStringList{"import", file, "-o", Path("ref.bdf")} + c.read);
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    const auto reference = Run(QStringList{"export", Path("ref.bdf")} + options);
    ASSERT_EQ(reference.code, 0) << reference.err.toStdString();
    EXPECT_EQ(direct.out, reference.out);
    const auto info = Run({"info", file});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    if (!c.read.isEmpty()) {  // the size asked for is the one read
        EXPECT_NE(Run(QStringList{"export", file} + options).out, direct.out);
    }
}

const FontFileCase kFontFiles[] = {
    {"PcfToU8g2", "u8g2", kPcf, "", {}, {"--range", "0x20-0x7E"}, "U8G2_FONT_SECTION(\"f\")"},
    {"PcfToGfx", "gfx", kPcf, "", {}, {"--range", "0x20-0x7E"}, "GFXfont f PROGMEM"},
    {"TrueTypeAt24ToU8g2",
     "u8g2",
     kTrueType,
     "",
     {"--pixel-size", "24"},
     {"--range", "0x41-0x5A"},
     "U8G2_FONT_SECTION(\"f\")"},
    {"TrueTypeAt24ToGfx",
     "gfx",
     kTrueType,
     "",
     {"--pixel-size", "24"},
     {"--range", "0x41-0x5A"},
     "GFXfont f PROGMEM"},
    {"HexToU8g2", "u8g2", kHex, "", {}, {"--range", "0x20-0x7E"}, "U8G2_FONT_SECTION(\"f\")"},
    {"HexToGfx", "gfx", kHex, "", {}, {"--range", "0x20-0x7E"}, "GFXfont f PROGMEM"},
    // Known by its bytes, not its name.
    {"BdfOfAnotherNameToGfx", "gfx", kPcf, "fixed.font", {}, {}, "GFXfont f PROGMEM"},
    {"GfxHeaderToU8g2", "u8g2", kHex, "unifont.h", {}, {}, "U8G2_FONT_SECTION(\"f\")"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, FontFileExportTest, ::testing::ValuesIn(kFontFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// An array whose comment states no layout is read only with import's
// options: export and info say to import it first, and write nothing.
TEST_F(FontFilesTest, AnArrayWithoutItsLayoutSaysToImportItFirst) {
    const QString array = testing::WriteFile(
        folder, "small.c",
        "const uint8_t small[] = {\n    0x00, 0x7C, 0x12, 0x11, 0x12, 0x7C,\n};\n");
    const QString output = testing::WriteFile(folder, "kept.c", "kept");
    const QString says = "import it first with the options it needs (dotsmith-cli import " + array +
                         " ... -o FONT.imp), then give FONT.imp";
    const auto exported = Run({"export", array, "--format", "u8g2", "-o", output, "--force"});
    EXPECT_EQ(exported.code, 2);
    EXPECT_TRUE(exported.err.contains("give --cell, --layout and --first"))
        << exported.err.toStdString();
    EXPECT_TRUE(exported.err.contains(says)) << exported.err.toStdString();
    EXPECT_EQ(testing::ReadFile(output), "kept");
    const auto info = Run({"info", array});
    EXPECT_EQ(info.code, 2);
    EXPECT_TRUE(info.err.contains(says)) << info.err.toStdString();
}

struct BytesCase {
    const char* name;
    const char* format;
    const char* refusal;  // of U+0410 to U+044F at their code points
    const char* coded;    // what the export holds at ISO 8859-5's bytes 0xB0 to 0xEF
};

void PrintTo(const BytesCase& c, std::ostream* out) {
    *out << c.name;
}

class BytesFormatTest : public FontFilesTest, public ::testing::WithParamInterface<BytesCase> {};

// The libraries that draw only bytes refuse characters above 255, naming the
// way to bytes, and take them there through --encoding; the output is kept.
TEST_P(BytesFormatTest, CharactersAboveAByteGoThroughACodePage) {
    const BytesCase& c = GetParam();
    if (!QFileInfo::exists(kHex)) GTEST_SKIP() << "unifont is not installed";
    const QString output = testing::WriteFile(folder, "kept.h", "kept");
    const QStringList cyrillic{"export", kHex, "--format", c.format,
                               "--name", "f",  "--range",  "U+0410-U+044F"};
    const auto refused = Run(cyrillic + QStringList{"-o", output, "--force"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(c.refusal)) << refused.err.toStdString();
    EXPECT_EQ(testing::ReadFile(output), "kept");

    const auto coded = Run(cyrillic + QStringList{"--encoding", "ISO-8859-5"});
    ASSERT_EQ(coded.code, 0) << coded.err.toStdString();
    EXPECT_TRUE(coded.out.contains(c.coded)) << coded.out.left(2000).toStdString();

    const auto euro = Run(QStringList{"export", kHex, "--format", c.format, "--range",
                                      "U+0410,U+20AC", "--encoding", "ISO-8859-5"});
    EXPECT_EQ(euro.code, 1);
    EXPECT_TRUE(euro.err.contains("no code of the code page for U+20AC")) << euro.err.toStdString();
}

const BytesCase kBytesFormats[] = {
    // The library's write(uint8_t) would draw U+0410 as code 16.
    {"Gfx", "gfx",
     "Adafruit GFX draws bytes (write(uint8_t) and drawChar(unsigned char) take one, and "
     "GFXfont's first and last are read as bytes), so U+044F (code 1103) could never be drawn: "
     "--encoding NAME puts the characters on the bytes of a code page",
     // А at 0xB0, cropped to its dots from unifont's 8 x 16 box.
     "{0, 6, 10, 8, 1, -9}, /* 176 0xB0 */"},
    // The font's first bytes are its first and last codes, 0xB0 and 0xEF.
    {"U8x8", "u8x8", "u8x8 holds codes up to 255, not 1103",
     "U8X8_FONT_SECTION(\"f\") =\n  \"\\260\\357\\1\\2"},
};

INSTANTIATE_TEST_SUITE_P(Formats, BytesFormatTest, ::testing::ValuesIn(kBytesFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// Formats that keep any character take none of a code page's bytes.
TEST_F(FontFilesTest, FormatsOfCharactersKeepThemWithAnEncoding) {
    if (!QFileInfo::exists(kHex)) GTEST_SKIP() << "unifont is not installed";
    const auto c = Run(
        {"export", kHex, "--format", "c", "--range", "U+0410-U+0412", "--encoding", "ISO-8859-5"});
    ASSERT_EQ(c.code, 0) << c.err.toStdString();
    EXPECT_TRUE(c.out.contains("codes 1040-1042")) << c.out.toStdString();
}

}  // namespace
}  // namespace dotsmith::cli
