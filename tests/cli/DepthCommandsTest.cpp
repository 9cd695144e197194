// A font between depths through the commands: import moves a greymap BDF to
// another depth with its header, show and render draw each level as a
// display shades it, and info counts each format's bytes at the font's depth.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <ostream>

#include "formats/bdf/BdfDocument.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

// One glyph holding every level of four bits, row by row: 0 to 15.
const char* const kRampBdf = R"(STARTFONT 2.3
COMMENT every level of four bits, one glyph
FONT -dotsmith-Ramp-Medium-R-Normal--4-40-72-72-C-40-ISO10646-1
SIZE 4 72 72 4
FONTBOUNDINGBOX 4 4 0 0
STARTPROPERTIES 3
FONT_ASCENT 4
FONT_DESCENT 0
BITS_PER_PIXEL 4
ENDPROPERTIES
CHARS 1
STARTCHAR ramp
ENCODING 65
SWIDTH 1000 0
DWIDTH 4 0
BBX 4 4 0 0
BITMAP
0123
4567
89AB
CDEF
ENDCHAR
ENDFONT
)";

// One bit a dot, a checker of two rows, its properties stated...
const char* const kCheckBdf = R"(STARTFONT 2.1
COMMENT one bit, a checker
FONT -dotsmith-Check-Medium-R-Normal--4-40-72-72-C-40-ISO10646-1
SIZE 4 72 72
FONTBOUNDINGBOX 4 2 0 0
STARTPROPERTIES 2
FONT_ASCENT 2
FONT_DESCENT 0
ENDPROPERTIES
CHARS 1
STARTCHAR check
ENCODING 66
SWIDTH 1000 0
DWIDTH 4 0
BBX 4 2 0 0
BITMAP
A0
50
ENDCHAR
ENDFONT
)";

// ... or none at all.
const char* const kBareCheckBdf = R"(STARTFONT 2.1
FONT -dotsmith-Check-Medium-R-Normal--4-40-72-72-C-40-ISO10646-1
SIZE 4 72 72
FONTBOUNDINGBOX 4 2 0 0
CHARS 1
STARTCHAR check
ENCODING 66
SWIDTH 1000 0
DWIDTH 4 0
BBX 4 2 0 0
BITMAP
A0
50
ENDCHAR
ENDFONT
)";

// Gives each test a fresh folder, so the tests can share plain names such as out.bdf and one.bdf.
class DepthCommandsTest : public ::testing::Test {
protected:
    // Names a file in the folder without creating it, which lets a test check afterwards that a
    // command wrote nothing there.
    QString Path(const QString& name) const { return folder.filePath(name); }
    QString Ramp() { return testing::WriteFile(folder, "ramp.bdf", kRampBdf); }
    QTemporaryDir folder;
};

// One import and the file it should give. Expected files are stated as edits to the input, so
// whatever a row does not list has to come through unchanged, comment and names included.
struct DepthChangeCase {
    const char* name;
    const char* font;
    QStringList options;
    int depth;
    // The file as written: the ramp's text with these lines in place of its own.
    std::vector<std::pair<const char*, const char*>> changed;
};

// GoogleTest finds this through the type's namespace; without it a failing row would be printed as
// raw bytes of the struct.
void PrintTo(const DepthChangeCase& c, std::ostream* out) {
    *out << c.name;
}

// Levels are scaled by the ratio of the top levels and rounded. From four bits to two that is L x
// 3 / 15: level 2 gives 0.4 and so 0, level 3 gives 0.6 and so 1, making the first row 0, 0, 0, 1,
// packed as 01. From four to eight it is L x 17, which doubles the hex digit. With --threshold N a
// dot is ink from level N up, so 15 leaves the last dot alone, the row 10.
const DepthChangeCase kDepthChanges[] = {
    {"RoundedToTwoBits",
     kRampBdf,
     {"--bpp", "2"},
     2,
     {{"SIZE 4 72 72 4", "SIZE 4 72 72 2"},
      {"BITS_PER_PIXEL 4", "BITS_PER_PIXEL 2"},
      {"0123\n4567\n89AB\nCDEF", "01\n55\nAA\nBF"}}},
    {"RoundedToEightBits",
     kRampBdf,
     {"--bpp", "8"},
     8,
     {{"SIZE 4 72 72 4", "SIZE 4 72 72 8"},
      {"BITS_PER_PIXEL 4", "BITS_PER_PIXEL 8"},
      {"0123\n4567\n89AB\nCDEF", "00112233\n44556677\n8899AABB\nCCDDEEFF"}}},
    {"ThresholdedToOneBit",
     kRampBdf,
     {"--threshold", "8"},
     1,
     {{"SIZE 4 72 72 4", "SIZE 4 72 72 1"},
      {"BITS_PER_PIXEL 4", "BITS_PER_PIXEL 1"},
      {"0123\n4567\n89AB\nCDEF", "00\n00\nF0\nF0"}}},
    {"ThresholdedAtTheTop",
     kRampBdf,
     {"--threshold", "15"},
     1,
     {{"SIZE 4 72 72 4", "SIZE 4 72 72 1"},
      {"BITS_PER_PIXEL 4", "BITS_PER_PIXEL 1"},
      {"0123\n4567\n89AB\nCDEF", "00\n00\n00\n10"}}},
    {"AtItsOwnDepth", kRampBdf, {"--bpp", "4"}, 4, {}},
    {"Untouched", kRampBdf, {}, 4, {}},
    {"OneBitToFour",
     kCheckBdf,
     {"--bpp", "4"},
     4,
     {{"STARTFONT 2.1", "STARTFONT 2.3"},
      {"SIZE 4 72 72", "SIZE 4 72 72 4"},
      {"STARTPROPERTIES 2", "STARTPROPERTIES 3"},
      {"ENDPROPERTIES", "BITS_PER_PIXEL 4\nENDPROPERTIES"},
      {"A0\n50", "F0F0\n0F0F"}}},
    {"OneBitWithoutPropertiesToTwo",
     kBareCheckBdf,
     {"--bpp", "2"},
     2,
     {{"STARTFONT 2.1", "STARTFONT 2.3"},
      {"SIZE 4 72 72", "SIZE 4 72 72 2"},
      {"CHARS 1", "STARTPROPERTIES 1\nBITS_PER_PIXEL 2\nENDPROPERTIES\nCHARS 1"},
      {"A0\n50", "CC\n33"}}},
    {"OneBitUntouched", kCheckBdf, {"--bpp", "1"}, 1, {}},
};

class DepthChangeTest : public DepthCommandsTest,
                        public ::testing::WithParamInterface<DepthChangeCase> {};

// The file keeps its comment, names and properties; only what states the
// depth, and the rows, change (the properties counted again).
TEST_P(DepthChangeTest, WritesTheHeaderOfTheNewDepth) {
    // A row with no edits expects a byte-for-byte copy, which is how an import at the font's own
    // depth is checked.
    const DepthChangeCase& c = GetParam();
    const QString font = testing::WriteFile(folder, "in.bdf", c.font);
    const auto run = RunCliCaptured(QStringList{"import", font, "-o", Path("out.bdf")} + c.options);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    std::string expected = c.font;
    // The edits are applied one after another, each to the first match in the text as it stands by
    // then, so their order and wording matter.
    for (const auto& [was, now] : c.changed) {
        const std::size_t at = expected.find(was);
        // Stops on an edit whose text is not in the font; replace would throw if it were given
        // npos as a position.
        ASSERT_NE(at, std::string::npos) << was;
        expected.replace(at, std::string(was).size(), now);
    }
    const QByteArray written = testing::ReadFile(Path("out.bdf"));
    EXPECT_EQ(written.toStdString(), expected);
    // Reading the file back shows that the header and rows agree with each other, beyond matching
    // the expected text.
    const BdfDocument read = ReadBdfDocument(written.toStdString());
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, c.depth);
}

INSTANTIATE_TEST_SUITE_P(Options, DepthChangeTest, ::testing::ValuesIn(kDepthChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A glyph without a code, which the font does not hold, is kept: its rows
// are rounded to the new depth with the rest.
TEST_F(DepthCommandsTest, UncodedGlyphsAreRoundedWhenTheDepthChanges) {
    // Adds a glyph with ENCODING -1 after the coded one and raises the count to 2, since CHARS has
    // to state the glyphs that follow.
    std::string text = kRampBdf;
    const std::string uncoded =
        "STARTCHAR spare\nENCODING -1\nSWIDTH 1000 0\nDWIDTH 4 0\nBBX 4 1 0 0\nBITMAP\nF0F0\n"
        "ENDCHAR\n";
    text.insert(text.find("ENDFONT"), uncoded);
    text.replace(text.find("CHARS 1"), 7, "CHARS 2");
    const QString file = testing::WriteFile(folder, "spare.bdf", QByteArray::fromStdString(text));
    ASSERT_EQ(RunCliCaptured({"import", file, "--bpp", "2", "-o", Path("out.bdf")}).code, 0);
    const std::string written = testing::ReadFile(Path("out.bdf")).toStdString();
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the line.
    EXPECT_EQ(written.rfind("STARTFONT 2.3\n", 0), 0u);
    EXPECT_NE(written.find("\nBITS_PER_PIXEL 2\n"), std::string::npos);
    // The spare row F0F0 is levels 15, 0, 15, 0. At two bits that is 3, 0, 3, 0, or 11001100 in
    // binary, which is CC.
    EXPECT_NE(written.find("STARTCHAR spare\nENCODING -1\nSWIDTH 1000 0\nDWIDTH 4 0\nBBX 4 1 0 0\n"
                           "BITMAP\nCC\nENDCHAR\n"),
              std::string::npos);
    const BdfDocument read = ReadBdfDocument(written);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 2);
    // The font holds one level a dot, row by row, and not packed bits. The steps fall where
    // rounding puts them: old level 3 is the first 1, 8 the first 2 and 13 the first 3.
    EXPECT_EQ(read.font.Glyph('A')->dots,
              (std::vector<std::uint8_t>{0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3}));
}

// An import that has to fail, with the part of its message that explains the refusal.
struct ImportRefusalCase {
    const char* name;
    QStringList options;
    bool oneBitFirst;  // the ramp thresholded to one bit first
    int code;
    const char* says;
};

void PrintTo(const ImportRefusalCase& c, std::ostream* out) {
    *out << c.name;
}

// Two limits apply to a threshold. 0 fails the general one, 1 to 255, whatever the font; 16 passes
// that and fails against this font, whose top level at four bits is 15. Asking for one bit without
// a threshold ends with 1, the other refusals with 2.
const ImportRefusalCase kImportRefusals[] = {
    {"BeyondTheLevels",
     {"--threshold", "16"},
     false,
     2,
     "import: --threshold 16 is beyond the font's levels, 1 to 15"},
    {"NoLevel", {"--threshold", "0"}, false, 2, "import: --threshold needs a level from 1 to 255"},
    {"OfOneBit",
     {"--threshold", "2"},
     true,
     2,
     "import: --threshold 2 does not apply: the font has 1 bit a dot, ink or paper"},
    {"BesideLevels",
     {"--threshold", "8", "--bpp", "2"},
     false,
     2,
     "import: --threshold makes one bit a dot, and --bpp 2 keeps levels: give one of them"},
    {"OneBitWithoutThreshold",
     {"--bpp", "1"},
     false,
     1,
     "the font has 4 bits a dot, and --bpp 1 holds one; give --threshold N (1 to 15) to make a "
     "dot ink where its level is N or more"},
};

class ImportDepthRefusalTest : public DepthCommandsTest,
                               public ::testing::WithParamInterface<ImportRefusalCase> {};

TEST_P(ImportDepthRefusalTest, SaysWhyAndWritesNothing) {
    const ImportRefusalCase& c = GetParam();
    QString font = Ramp();
    // Makes the one-bit font by a successful import first, so a failure in this step is not taken
    // for the refusal under test.
    if (c.oneBitFirst) {
        ASSERT_EQ(RunCliCaptured({"import", font, "--threshold", "8", "-o", Path("one.bdf")}).code,
                  0);
        font = Path("one.bdf");
    }
    const auto run = RunCliCaptured(QStringList{"import", font, "-o", Path("out.bdf")} + c.options);
    EXPECT_EQ(run.code, c.code);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("out.bdf")));
    // The source must come through as well: a refused import leaves the ramp's text as it was
    // written.
    EXPECT_EQ(testing::ReadFile(Path("ramp.bdf")).toStdString(), kRampBdf);
}

INSTANTIATE_TEST_SUITE_P(Options, ImportDepthRefusalTest, ::testing::ValuesIn(kImportRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The text show should print for the ramp after an optional change of depth.
struct ShowCase {
    const char* name;
    QStringList moved;  // import's options that make the font shown
    const char* shown;
};

void PrintTo(const ShowCase& c, std::ostream* out) {
    *out << c.name;
}

// The characters run from paper to ink as . : - = + * % #. Two bits use four of them, for levels 0
// to 3: . : + #. Level 3 of 15 and level 51 of 255 are the same share of ink, yet the first is ':'
// and the second '-', so one depth's drawing cannot be copied from another's.
const ShowCase kShown[] = {
    {"FourBits", {}, "U+0041 advance 4\n.:::\n--==\n+++*\n*%%#  <- baseline\n"},
    {"TwoBits", {"--bpp", "2"}, "U+0041 advance 4\n...:\n::::\n++++\n+###  <- baseline\n"},
    {"EightBits", {"--bpp", "8"}, "U+0041 advance 4\n.::-\n--==\n+++*\n*%%#  <- baseline\n"},
    {"OneBit", {"--threshold", "8"}, "U+0041 advance 4\n....\n....\n####\n####  <- baseline\n"},
};

class ShowLevelsTest : public DepthCommandsTest, public ::testing::WithParamInterface<ShowCase> {};

// Paper is '.', full ink '#', as at one bit; no level of ink reads as paper.
TEST_P(ShowLevelsTest, DrawsEachLevelAsItsCharacter) {
    const ShowCase& c = GetParam();
    QString font = Ramp();
    // With no options the ramp is shown as it is, without passing through import.
    if (!c.moved.isEmpty()) {
        ASSERT_EQ(
            RunCliCaptured(QStringList{"import", font, "-o", Path("moved.bdf")} + c.moved).code, 0);
        font = Path("moved.bdf");
    }
    const auto shown = RunCliCaptured({"show", font});
    ASSERT_EQ(shown.code, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out.toStdString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Depths, ShowLevelsTest, ::testing::ValuesIn(kShown),
                         [](const auto& info) { return std::string(info.param.name); });

// The scale stands twice in a row, in the options and as a number; the two have to agree, because
// the test works out pixel positions from the number.
struct RenderCase {
    const char* name;
    QStringList options;
    int scale;
};

void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.name;
}

// Covers both ways of drawing, a line of text and the sheet of glyphs, at scales 1 to 3 between
// them.
const RenderCase kRendered[] = {
    {"Text", {"--text", "A", "--scale", "1"}, 1},
    {"TextScaled", {"--text", "A", "--scale", "3"}, 3},
    {"Sheet", {"--scale", "2"}, 2},
};

class RenderLevelsTest : public DepthCommandsTest,
                         public ::testing::WithParamInterface<RenderCase> {};

// Level L of 15 is the grey L/15 of the way from white paper to black ink.
TEST_P(RenderLevelsTest, DrawsEachLevelInItsGrey) {
    const RenderCase& c = GetParam();
    const auto run =
        RunCliCaptured(QStringList{"render", Ramp(), "-o", Path("ramp.png")} + c.options);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QImage image;
    ASSERT_TRUE(image.load(Path("ramp.png")));
    // Full ink is the one black: the labels are grey. Its first pixel is the
    // top-left of the ramp's last dot.
    int inkX = -1, inkY = -1;
    // Searches row by row and leaves both loops at the first black pixel. The glyph's place is
    // found this way because it differs between a line of text and a sheet with labels.
    for (int y = 0; y < image.height() && inkX < 0; ++y)
        for (int x = 0; x < image.width() && inkX < 0; ++x)
            if (qGray(image.pixel(x, y)) == 0) std::tie(inkX, inkY) = std::pair{x, y};
    // Also fails when no black was found, as inkX is then still -1.
    ASSERT_GE(inkX, 3 * c.scale);
    // Level 15 is the dot in column 3, row 3, so three dots back in both directions is the glyph's
    // top-left corner.
    const int left = inkX - 3 * c.scale, top = inkY - 3 * c.scale;
    // Tests the whole square of pixels that stands for a dot. The level gives its place: level 6
    // is column 2, row 1.
    for (int level = 0; level < 16; ++level)
        for (int dx = 0; dx < c.scale; ++dx)
            for (int dy = 0; dy < c.scale; ++dy) {
                const int x = left + (level % 4) * c.scale + dx;
                const int y = top + (level / 4) * c.scale + dy;
                // White is 255 and there are 15 steps to black, so a level takes off 17: level 8
                // is 255 - 136 = 119.
                EXPECT_EQ(qGray(image.pixel(x, y)), 255 - 17 * level)
                    << "level " << level << " at " << x << ", " << y;
            }
    EXPECT_EQ(qGray(image.pixel(left - 1, top)), 255);  // paper beside the glyph
}

INSTANTIATE_TEST_SUITE_P(Pictures, RenderLevelsTest, ::testing::ValuesIn(kRendered),
                         [](const auto& info) { return std::string(info.param.name); });

// "lvgl 44" from info's "bytes in firmware" line.
int FormatBytes(const QString& info, const QString& format) {
    // Takes all that follows the heading, so this line has to be the last of the output. The name
    // is compared whole. A format that says it needs --threshold gives 0, because those words are
    // not a number.
    for (const QString& part : info.section("bytes in firmware: ", 1).trimmed().split(", "))
        if (part.section(' ', 0, 0) == format) return part.section(' ', 1).toInt();
    // The format is not listed at all, which keeps it apart from the 0 above.
    return -1;
}

// The ramp keeps its 4 x 4 box at every depth: LVGL's bitmap takes 16 dots
// of the depth's bits, the rest of its tables the same.
TEST_F(DepthCommandsTest, InfoCountsBytesAtTheFontsDepth) {
    const QString ramp = Ramp();
    const auto grey = RunCliCaptured({"info", ramp});
    ASSERT_EQ(grey.code, 0) << grey.err.toStdString();
    EXPECT_TRUE(
        grey.out.contains("bytes in firmware: c needs --threshold, gfx needs --threshold, "
                          "u8g2 needs --threshold, u8x8 needs --threshold, lvgl "))
        << grey.out.toStdString();
    QMap<int, int> lvgl;
    // Threshold 1 turns all levels but 0 into ink. Only the top-left dot becomes paper, so each
    // row and column still has ink and the box stays 4 x 4; a threshold of 8 would empty the two
    // upper rows.
    for (const auto& [depth, options] :
         {std::pair{2, QStringList{"--bpp", "2"}}, std::pair{8, QStringList{"--bpp", "8"}},
          std::pair{1, QStringList{"--threshold", "1"}}}) {
        const QString file = Path(QStringLiteral("ramp%1.bdf").arg(depth));
        ASSERT_EQ(RunCliCaptured(QStringList{"import", ramp, "-o", file} + options).code, 0);
        lvgl[depth] = FormatBytes(RunCliCaptured({"info", file}).out, "lvgl");
    }
    // Four bits is the ramp's own depth, so its figure comes from the first info and needs no
    // import.
    lvgl[4] = FormatBytes(grey.out, "lvgl");
    // The 16 dots take 16, 8, 4 and 2 bytes at eight, four, two and one bits. Subtracting
    // neighbouring totals cancels the tables, whose size the test then does not need to know.
    EXPECT_EQ(lvgl[8] - lvgl[4], 16 - 8);
    EXPECT_EQ(lvgl[4] - lvgl[2], 8 - 4);
    EXPECT_EQ(lvgl[2] - lvgl[1], 4 - 2);
    // At one bit every format counts: c keeps the 4 x 4 cell, 4 columns of a byte.
    const QString oneBit = RunCliCaptured({"info", Path("ramp1.bdf")}).out;
    EXPECT_FALSE(oneBit.contains("needs --threshold")) << oneBit.toStdString();
    // Exact and not a difference, since this format's count here is the columns alone: four of
    // them, one byte each.
    EXPECT_EQ(FormatBytes(oneBit, "c"), 4);
}

// info --threshold counts every format as the font thresholded by import.
TEST_F(DepthCommandsTest, InfoCountsAtOneBitAfterAThreshold) {
    const QString ramp = Ramp();
    // Counts for the thresholded font without writing it; the import below makes the same font as
    // a file to compare with.
    const auto counted = RunCliCaptured({"info", ramp, "--threshold", "8"});
    ASSERT_EQ(counted.code, 0) << counted.err.toStdString();
    ASSERT_EQ(RunCliCaptured({"import", ramp, "--threshold", "8", "-o", Path("one.bdf")}).code, 0);
    const auto oneBit = RunCliCaptured({"info", Path("one.bdf")});
    const QString line = oneBit.out.section("bytes in firmware: ", 1);
    // Without this, two outputs that both lacked the heading would give two empty texts and
    // compare as equal.
    ASSERT_FALSE(line.isEmpty()) << oneBit.out.toStdString();
    EXPECT_EQ(counted.out.section("bytes in firmware: ", 1), line);
    EXPECT_FALSE(line.contains("needs")) << line.toStdString();

    const auto beyond = RunCliCaptured({"info", ramp, "--threshold", "16"});
    EXPECT_EQ(beyond.code, 2);
    EXPECT_TRUE(
        beyond.err.contains("ramp.bdf: --threshold 16 is beyond the font's levels, 1 to 15"))
        << beyond.err.toStdString();
    // A refused threshold prints nothing on standard output, not even the part of the report that
    // does not depend on it.
    EXPECT_EQ(beyond.out, "");
}

// FreeType's grey rounded straight to four bits, or kept at eight and then
// rounded, is the same font: the one rounding, level for level, and the
// same LVGL file.
TEST_F(DepthCommandsTest, EightBitsRoundedAreFreeTypesFourBits) {
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    // The font belongs to the system and not to the tests, so a machine without it skips the test
    // instead of failing.
    if (!QFile::exists(dejaVu)) GTEST_SKIP() << "DejaVu Sans is not installed";
    // Makes both fonts from the same outlines at the same size, so depth is the one thing that
    // differs between them.
    for (const auto& [bits, file] : {std::pair{"8", "eight.bdf"}, std::pair{"4", "four.bdf"}})
        ASSERT_EQ(RunCliCaptured({"import", dejaVu, "--bpp", bits, "--pixel-size", "20", "--range",
                                  "U+0020-U+007E", "-o", Path(file)})
                      .code,
                  0);
    ASSERT_EQ(
        RunCliCaptured({"import", Path("eight.bdf"), "--bpp", "4", "-o", Path("moved.bdf")}).code,
        0);
    const BdfDocument moved = ReadBdfDocument(testing::ReadFile(Path("moved.bdf")).toStdString());
    const BdfDocument four = ReadBdfDocument(testing::ReadFile(Path("four.bdf")).toStdString());
    ASSERT_EQ(moved.error, "");
    ASSERT_EQ(four.error, "");
    EXPECT_EQ(moved.font.depth, 4);
    // U+0020 to U+007E is 126 - 32 + 1 = 95 codes. The count also guards the next comparison,
    // which two empty fonts would pass.
    EXPECT_EQ(moved.font.Size(), 95u);
    EXPECT_EQ(moved.font.Glyphs(), four.font.Glyphs());
    // Gives back the exported text only, not the exit code. The name is fixed because the input
    // files are named differently.
    const auto lvgl = [&](const QString& file, const QStringList& options) {
        return RunCliCaptured(
                   QStringList{"export", Path(file), "--format", "lvgl", "--name", "dv"} + options)
            .out;
    };
    const QString direct = lvgl("four.bdf", {});
    // Shows that the export produced a four-bit font; two failed exports with empty output would
    // otherwise be equal below.
    EXPECT_TRUE(direct.contains(".bpp = 4,"));
    EXPECT_EQ(lvgl("eight.bdf", {"--bpp", "4"}), direct);
}

// The export's threshold is import's: the same dots, the same file.
TEST_F(DepthCommandsTest, ExportThresholdsAsImportDoes) {
    const QString ramp = Ramp();
    const QString kept = testing::WriteFile(folder, "font.c", "kept\n");
    // --force is given so that the existing file cannot be the reason for the refusal, which
    // leaves the missing threshold.
    const auto refused =
        RunCliCaptured({"export", ramp, "--format", "u8g2", "-o", kept, "--force"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("give --threshold N (1 to 15)")) << refused.err.toStdString();
    // The old contents are still there, so the refusal has to come before the output is replaced,
    // even when replacing is allowed.
    EXPECT_EQ(testing::ReadFile(kept), "kept\n");
    // Four formats are tried, lvgl among them although it can hold levels: with a threshold it too
    // has to export one bit.
    for (const QString format : {"u8g2", "gfx", "c", "lvgl"}) {
        const auto direct = RunCliCaptured(
            {"export", ramp, "--format", format, "--threshold", "6", "--name", "ramp"});
        ASSERT_EQ(direct.code, 0) << direct.err.toStdString();
        // From the second format on, one.bdf is already there, and import would refuse to replace
        // it without --force.
        ASSERT_EQ(
            RunCliCaptured({"import", ramp, "--threshold", "6", "-o", Path("one.bdf"), "--force"})
                .code,
            0);
        // No threshold this time, as the font is already at one bit. The same --name keeps the
        // file names ramp.bdf and one.bdf from making the two texts differ.
        const auto viaImport =
            RunCliCaptured({"export", Path("one.bdf"), "--format", format, "--name", "ramp"});
        EXPECT_EQ(direct.out, viaImport.out) << format.toStdString();
    }
}

}  // namespace
}  // namespace dotsmith
