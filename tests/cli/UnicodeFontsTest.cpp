// Fonts kept as they are, beyond the image map's box, through the commands:
// real fonts to BDF and back, the Cyrillic export LVGL draws, the euro into
// an image map, proportional fonts through the formats, and what each
// command makes of a BDF or .hex font.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ostream>

#include "fontimport/FontDocument.h"
#include "formats/bdf/BdfDocument.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/RichBdf.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

using testing::RunCliCaptured;

const QString kMisc = QStringLiteral("/usr/share/fonts/X11/misc/");

class UnicodeFontsTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return folder.filePath(name); }
    // A BDF of the font in the test's folder.
    QString Bdf(const QString& name, const UnicodeFont& font) {
        return testing::WriteFile(folder, name, QByteArray::fromStdString(WriteBdfDocument(font)));
    }
    static UnicodeFont Read(const QString& path) {
        const BdfDocument read = ReadBdfDocument(testing::ReadFile(path).toStdString());
        EXPECT_EQ(read.error, "") << path.toStdString();
        return read.font;
    }
    static void RequireFont(const QString& path) {
        if (!QFile::exists(path)) GTEST_FAIL() << path.toStdString() << " is not installed";
    }
    QTemporaryDir folder;
};

// GNU Unifont's 57,086 glyphs go from PCF to BDF whole, and BDF to BDF the
// same; unifont.hex holds the same glyphs.
TEST_F(UnicodeFontsTest, UnifontGoesToBdfAndBackWhole) {
    RequireFont(kMisc + "unifont.pcf.gz");
    const auto imported = RunCliCaptured({"import", kMisc + "unifont.pcf.gz", "-o", Path("u.bdf")});
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.startsWith("Imported 57086 glyphs, U+0000 to U+FFFD"))
        << imported.out.toStdString();
    EXPECT_EQ(Read(Path("u.bdf")).Size(), 57086u);
    ASSERT_EQ(RunCliCaptured({"import", Path("u.bdf"), "-o", Path("again.bdf")}).code, 0);
    EXPECT_EQ(testing::ReadFile(Path("again.bdf")), testing::ReadFile(Path("u.bdf")));
    ASSERT_EQ(RunCliCaptured({"import", Path("u.bdf"), "-o", Path("u.hex")}).code, 0);
    const auto diff = RunCliCaptured({"diff", Path("u.hex"), "/usr/share/unifont/unifont.hex"});
    EXPECT_EQ(diff.code, 0) << diff.out.left(2000).toStdString();
}

// Every command that writes a BDF writes a BDF it read as it was read:
// comments, licence, properties, names and glyphs without a code.
TEST_F(UnicodeFontsTest, EveryCommandKeepsWhatABdfHolds) {
    const QByteArray rich = QByteArray::fromStdString(testing::kRichBdf);
    const QString input = testing::WriteFile(folder, "rich.bdf", rich);
    for (const QStringList& command :
         {QStringList{"import", input, "-o", Path("imported.bdf")},
          QStringList{"export", input, "--format", "bdf", "-o", Path("exported.bdf")}}) {
        const auto run = RunCliCaptured(command);
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(testing::ReadFile(command.last()), rich) << command.join(' ').toStdString();
    }
    // A part of the font keeps the rest of the file.
    const auto part = RunCliCaptured({"import", input, "-o", Path("part.bdf"), "--range", "65-66"});
    ASSERT_EQ(part.code, 0) << part.err.toStdString();
    std::string expected = testing::kRichBdf;
    expected.replace(expected.find("CHARS 5"), 7, "CHARS 4");
    expected.erase(expected.find("STARTCHAR space"),
                   expected.find("ENDFONT") - expected.find("STARTCHAR space"));
    EXPECT_EQ(testing::ReadFile(Path("part.bdf")).toStdString(), expected);
}

// A Cyrillic font of codes 32 to 255, exported with its code page, gives
// LVGL the characters it looks up: U+0410 to U+044F.
TEST_F(UnicodeFontsTest, CyrillicCodesBecomeTheirCharacters) {
    RequireFont(kMisc + "10x20-ISO8859-5.pcf.gz");
    ASSERT_EQ(RunCliCaptured({"import", kMisc + "10x20-ISO8859-5.pcf.gz", "-o", Path("cyr.imp"),
                              "--range", "32-255"})
                  .code,
              0);
    for (const QString format : {"lvgl", "u8g2", "bdf"}) {
        const QString exported = Path("cyr_" + format + (format == "bdf" ? ".bdf" : ".c"));
        const auto run = RunCliCaptured({"export", Path("cyr.imp"), "--format", format,
                                         "--encoding", "iso-8859-5", "-o", exported});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        const auto back = RunCliCaptured(
            {"import", exported, "-o", Path(format + ".bdf"), "--range", "U+0410-U+044F"});
        ASSERT_EQ(back.code, 0) << format.toStdString() << ": " << back.err.toStdString();
        const UnicodeFont font = Read(Path(format + ".bdf"));
        EXPECT_EQ(font.Size(), 64u) << format.toStdString();
        // Code 0xB6 of ISO 8859-5 is the letter Zhe.
        const auto zhe = RunCliCaptured({"show", Path(format + ".bdf"), "--code", "U+0416"});
        const auto code = RunCliCaptured({"show", Path("cyr.imp"), "--code", "0xB6"});
        EXPECT_EQ(zhe.out.count('#'), code.out.count('#')) << format.toStdString();
        EXPECT_GT(zhe.out.count('#'), 10);
    }
    EXPECT_TRUE(testing::ReadFile(Path("cyr_bdf.bdf")).contains("CHARSET_REGISTRY \"ISO10646\""));
}

// The euro of an LVGL font goes into an image map at the code --map gives.
TEST_F(UnicodeFontsTest, TheEuroGoesWhereMapPutsIt) {
    const QString bdf = Bdf("euro.bdf", testing::CyrillicFont());
    ASSERT_EQ(RunCliCaptured({"export", bdf, "--format", "lvgl", "-o", Path("euro.c")}).code, 0);
    const auto mapped =
        RunCliCaptured({"import", Path("euro.c"), "--map", "0x20AC=128", "-o", Path("e.imp")});
    ASSERT_EQ(mapped.code, 0) << mapped.err.toStdString();
    EXPECT_EQ(mapped.err, "");  // the choice of LVGL's header is no warning
    const auto shown = RunCliCaptured({"show", Path("e.imp"), "--code", "128"});
    EXPECT_GT(shown.out.count('#'), 10) << shown.out.toStdString();
    const auto missing =
        RunCliCaptured({"import", Path("euro.c"), "--map", "0x20AD=128", "-o", Path("f.imp")});
    EXPECT_NE(missing.code, 0);
    EXPECT_TRUE(missing.err.contains(
        "--map: the font has no character U+20AD (its characters are U+0041 to U+20AC)"))
        << missing.err.toStdString();
}

// A proportional font comes back from each format with every advance, so
// the library draws a string as wide as the source font did.
TEST_F(UnicodeFontsTest, ProportionalAdvancesSurviveEveryFormat) {
    const QString bdf = Bdf("prop.bdf", testing::ProportionalFont());
    testing::WriteFile(folder, "strings.txt", "The quick brown fox\n{jumps} over 42 lazy dogs!\n");
    const auto widths = RunCliCaptured({"check", bdf, "--strings", Path("strings.txt")});
    ASSERT_EQ(widths.code, 0) << widths.out.toStdString();
    for (const QString format : {"u8g2", "lvgl", "gfx", "bdf"}) {
        const QString exported = Path("prop_" + format + (format == "bdf" ? ".bdf" : ".c"));
        ASSERT_EQ(RunCliCaptured({"export", bdf, "--format", format, "-o", exported}).code, 0);
        ASSERT_EQ(RunCliCaptured({"import", exported, "-o", Path(format + ".bdf")}).code, 0);
        const auto diff = RunCliCaptured({"diff", bdf, Path(format + ".bdf")});
        EXPECT_EQ(diff.code, 0) << format.toStdString() << "\n" << diff.out.toStdString();
        const auto again =
            RunCliCaptured({"check", Path(format + ".bdf"), "--strings", Path("strings.txt")});
        EXPECT_EQ(again.out, widths.out) << format.toStdString();
    }
}

// A font beyond the box goes to a format of the box's size only in part;
// a C array takes it whole in one cell.
TEST_F(UnicodeFontsTest, TheBoxsFormatsNameWhatDoesNotFit) {
    const QString bdf = Bdf("big.bdf", testing::BigFont(36, 40, true));
    const auto refused =
        RunCliCaptured({"export", bdf, "--format", "pbasic", "-o", Path("big.bs2")});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(
        refused.err.contains("--format pbasic holds what an image map does (codes 0 to "
                             "255, 32 x 32 dots)"))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--chars or --range")) << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("big.bs2")));
    const QString small = Bdf("small.bdf", testing::CyrillicFont());
    const auto latin = RunCliCaptured(
        {"export", small, "--format", "pbasic", "--range", "0x41-0x5A", "-o", Path("f.bs2")});
    EXPECT_EQ(latin.code, 0) << latin.err.toStdString();
}

// C arrays and raw bytes take any cell and any character: each glyph comes
// back in the one cell, at its place from the baseline.
TEST_F(UnicodeFontsTest, ArraysTakeAnyCellAndCharacter) {
    for (const UnicodeFont& font : {testing::BigFont(36, 40, true), testing::CyrillicFont()}) {
        const QString bdf = Bdf("font.bdf", font);
        for (const QString layout : {"columns", "rows", "pages"}) {
            const auto exported = RunCliCaptured({"export", bdf, "--format", "c", "--layout",
                                                  layout, "-o", Path("font.c"), "--force"});
            ASSERT_EQ(exported.code, 0) << exported.err.toStdString();
            ASSERT_EQ(
                RunCliCaptured({"import", Path("font.c"), "-o", Path("back.bdf"), "--force"}).code,
                0);
            const UnicodeFont back = Read(Path("back.bdf"));
            ASSERT_EQ(back.Size(), font.Size());
            for (const auto& [codePoint, glyph] : font.Glyphs()) {
                const PlacedGlyph* read = back.Glyph(codePoint);
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(testing::Drawing(*read).first, testing::Drawing(glyph).first)
                    << layout.toStdString() << " " << CodePointName(codePoint);
            }
        }
    }
}

// show and render read such an array as import does: what they make of it
// is what they make of the font import reads from it.
TEST_F(UnicodeFontsTest, ShowAndRenderReadTheArrayAsImportDoes) {
    const QString bdf = Bdf("font.bdf", testing::CyrillicFont());
    for (const QString layout : {"columns", "rows", "pages"}) {
        ASSERT_EQ(RunCliCaptured({"export", bdf, "--format", "c", "--layout", layout, "-o",
                                  Path("font.c"), "--force"})
                      .code,
                  0);
        ASSERT_EQ(
            RunCliCaptured({"import", Path("font.c"), "-o", Path("back.bdf"), "--force"}).code, 0);
        for (const QStringList& options : {QStringList{}, QStringList{"--code", "U+0416"},
                                           QStringList{"--range", "U+0410-U+0412"}}) {
            const auto shown = RunCliCaptured(QStringList{"show", Path("font.c")} + options);
            EXPECT_EQ(shown.code, 0) << shown.err.toStdString();
            EXPECT_EQ(shown.out,
                      RunCliCaptured(QStringList{"show", Path("back.bdf")} + options).out)
                << layout.toStdString() << " " << options.join(' ').toStdString();
        }
        const auto rendered =
            RunCliCaptured({"render", Path("font.c"), "-o", Path("c.png"), "--force"});
        ASSERT_EQ(rendered.code, 0) << rendered.err.toStdString();
        ASSERT_EQ(
            RunCliCaptured({"render", Path("back.bdf"), "-o", Path("bdf.png"), "--force"}).code, 0);
        EXPECT_EQ(testing::ReadFile(Path("c.png")), testing::ReadFile(Path("bdf.png")))
            << layout.toStdString();
    }
}

// É from E and ´ in an image map, where the font lacks it (here 201 holds
// the space's glyph): one command, and the É the font's designer drew, as
// the font's other accented letters show how (the E two rows shorter, a row
// clear under the accent).
TEST_F(UnicodeFontsTest, ComposeBuildsAccentedLettersInAnImageMap) {
    RequireFont(kMisc + "6x13-ISO8859-1.pcf.gz");
    ASSERT_EQ(RunCliCaptured({"import", kMisc + "6x13-ISO8859-1.pcf.gz", "-o", Path("f.imp"),
                              "--range", "32-255", "--map", "0x20=201"})
                  .code,
              0);
    ASSERT_EQ(RunCliCaptured({"import", kMisc + "6x13-ISO8859-1.pcf.gz", "-o", Path("drawn.imp"),
                              "--range", "32-255"})
                  .code,
              0);
    const auto composed =
        RunCliCaptured({"compose", Path("f.imp"), "--chars", "ÉA", "-o", Path("e.imp")});
    ASSERT_EQ(composed.code, 0) << composed.err.toStdString();
    EXPECT_EQ(composed.out, "Built 1 letter: É from E + ´\n");
    const QString drawn = RunCliCaptured({"show", Path("drawn.imp"), "--code", "201"}).out;
    const QString built = RunCliCaptured({"show", Path("e.imp"), "--code", "201"}).out;
    EXPECT_EQ(built, drawn);
    // The rest of the font is as it was.
    const auto diff = RunCliCaptured({"diff", Path("f.imp"), Path("e.imp")});
    EXPECT_EQ(diff.code, 1);
    EXPECT_TRUE(diff.out.contains("201 0xC9")) << diff.out.toStdString();
    EXPECT_EQ(diff.out.count(" 0x"), 1) << diff.out.toStdString();
}

// A BDF font gets every letter of Latin-1 and Latin Extended-A that has its
// parts, and names those it cannot build.
TEST_F(UnicodeFontsTest, ComposeFillsAFontAsItIs) {
    RequireFont(kMisc + "6x13-ISO8859-1.pcf.gz");
    ASSERT_EQ(RunCliCaptured({"import", kMisc + "6x13-ISO8859-1.pcf.gz", "-o", Path("f.bdf"),
                              "--range", "0x20-0x7E,0xA8,0xB4,0xB8"})
                  .code,
              0);
    const auto composed = RunCliCaptured({"compose", Path("f.bdf"), "-o", Path("g.bdf")});
    ASSERT_EQ(composed.code, 0) << composed.err.toStdString();
    EXPECT_TRUE(composed.out.contains("É from E + ´")) << composed.out.toStdString();
    EXPECT_TRUE(composed.out.contains("ç from c + ¸")) << composed.out.toStdString();
    EXPECT_TRUE(composed.out.contains("Ä from A + ¨")) << composed.out.toStdString();
    // Å wants a ring the font has not; Æ, which has no parts, is passed over.
    EXPECT_TRUE(composed.out.contains("Not built: ")) << composed.out.toStdString();
    EXPECT_TRUE(composed.out.contains("Å (the font has no glyph for U+02DA, U+00B0, U+030A)"))
        << composed.out.toStdString();
    EXPECT_FALSE(composed.out.contains("Æ")) << composed.out.toStdString();
    const UnicodeFont font = Read(Path("g.bdf"));
    EXPECT_NE(font.Glyph(0xC9), nullptr);
    EXPECT_EQ(font.Glyph(0xC9)->advance, 6);
    const auto none =
        RunCliCaptured({"compose", Path("f.bdf"), "--chars", "Ð", "-o", Path("h.bdf")});
    EXPECT_EQ(none.code, 1);
    // With --draw-accents, Å gets a ring of its own.
    const auto drawn = RunCliCaptured(
        {"compose", Path("f.bdf"), "--chars", "Å", "--draw-accents", "-o", Path("i.bdf")});
    ASSERT_EQ(drawn.code, 0) << drawn.err.toStdString();
    EXPECT_EQ(drawn.out, "Built 1 letter: Å from A + a drawn ˚\n");
    EXPECT_NE(Read(Path("i.bdf")).Glyph(0xC5), nullptr);
}

// A letter that would lie farther from its origin than the BDF reader takes
// is not built, and says so; what is written reads back.
TEST_F(UnicodeFontsTest, ComposeBuildsOnlyWhatReadsBack) {
    UnicodeFont glyphs = testing::FontOf({testing::PatternedGlyph('c', 4, 5, 0, 1020, 6),
                                          testing::PatternedGlyph('e', 4, 5, 0, -4, 6)});
    glyphs.descent = 2;  // the line a reader takes; the c hangs far below it
    const QString far = Bdf("far.bdf", glyphs);
    const auto composed = RunCliCaptured(
        {"compose", far, "--chars", "çé", "--draw-accents", "-o", Path("built.bdf")});
    ASSERT_EQ(composed.code, 0) << composed.err.toStdString();
    EXPECT_TRUE(composed.out.contains("Built 1 letter: é from e + a drawn ´"))
        << composed.out.toStdString();
    EXPECT_TRUE(composed.out.contains(
        "Not built: ç (the built glyph would lie -1026 dots from its origin, more than 1024)"))
        << composed.out.toStdString();
    const auto info = RunCliCaptured({"info", Path("built.bdf")});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_EQ(Read(Path("built.bdf")).Glyph(0xE7), nullptr);
}

// An export whose format cannot hold the font writes nothing, and says why.
TEST_F(UnicodeFontsTest, ExportRefusesWhatItsReaderWouldRefuse) {
    const QString far =
        Bdf("far.bdf", testing::FontOf({testing::PatternedGlyph('A', 4, 5, -1000, -4, 6)}));
    const QString output = testing::WriteFile(folder, "out.c", "untouched\n");
    const auto run = RunCliCaptured({"export", far, "--format", "u8g2", "-o", output, "--force"});
    EXPECT_NE(run.code, 0);
    EXPECT_TRUE(run.err.contains(
        "the glyph of U+0041 lies -1000 dots from its origin; u8g2's offsets take -128 to 127"))
        << run.err.toStdString();
    EXPECT_EQ(testing::ReadFile(output), "untouched\n");
}

// An empty base glyph is named as empty, not as missing.
TEST_F(UnicodeFontsTest, ComposeSaysAnEmptyBaseIsEmpty) {
    PlacedGlyph empty;
    empty.code = 'A';
    empty.advance = 6;
    const QString font = Bdf("empty.bdf", testing::FontOf({empty}));
    const auto composed =
        RunCliCaptured({"compose", font, "--chars", "Á", "--draw-accents", "-o", Path("out.bdf")});
    EXPECT_EQ(composed.code, 1);
    EXPECT_TRUE(composed.out.contains("Á (the glyph of U+0041 is empty)"))
        << composed.out.toStdString();
}

struct CommandCase {
    const char* name;
    QStringList args;  // FONT stands for the BDF font
    int code;
    const char* says;  // part of what it prints, out or err
};

void PrintTo(const CommandCase& c, std::ostream* out) {
    *out << c.name;
}

class DocumentCommandTest : public UnicodeFontsTest,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DocumentCommandTest, TakesTheFontAsItIs) {
    const CommandCase& c = GetParam();
    const QString font = Bdf("font.bdf", testing::CyrillicFont());
    QStringList args = c.args;
    args.replaceInStrings("FONT", font);
    args.replaceInStrings("OUT", folder.path());
    const auto run = RunCliCaptured(args);
    EXPECT_EQ(run.code, c.code) << run.err.toStdString();
    EXPECT_TRUE((run.out + run.err).contains(c.says)) << (run.out + run.err).toStdString();
}

const CommandCase kCommands[] = {
    {"Info",
     {"info", "FONT"},
     0,
     "91 glyphs, U+0041 to U+20AC; line 9 (9 above the baseline, 0 below); glyphs up to 7 x 9 "
     "dots; every glyph advances 8"},
    {"ShowOne", {"show", "FONT", "--code", "U+0416"}, 0, "U+0416 advance 8\n#######"},
    {"ShowMissing",
     {"show", "FONT", "--range", "U+0400-U+0410"},
     1,
     "the font has no glyph for U+0400"},
    {"CheckClean", {"check", "FONT"}, 0, ""},
    {"RenderText", {"render", "FONT", "--text", "ЖA€", "-o", "OUT/text.png"}, 0, ""},
    {"RenderLacking",
     {"render", "FONT", "--text", "a", "-o", "OUT/none.png"},
     1,
     "the font has none of the text"},
    {"ExportBaselineRefused",
     {"export", "FONT", "--format", "u8g2", "--baseline", "3"},
     2,
     "--baseline applies to an image map"},
    {"ExportChars", {"export", "FONT", "--format", "lvgl", "--chars", "Ж€"}, 0, "/* U+0416 */"},
    {"ExportCharsMissing",
     {"export", "FONT", "--format", "lvgl", "--chars", "Жж?"},
     1,
     "the font has no glyph for U+003F"},
    {"ImportToHex", {"import", "FONT", "-o", "OUT/f.hex"}, 0, "Imported 91 glyphs"},
    {"ImportCellOption",
     {"import", "FONT", "-o", "OUT/f.bdf", "--cell", "8x8"},
     2,
     "--cell goes with an image map (-o OUT.imp)"},
};

INSTANTIATE_TEST_SUITE_P(Commands, DocumentCommandTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// check reads a BDF as strictly as every command does, and names the line.
TEST_F(UnicodeFontsTest, CheckNamesTheLineOfABrokenFont) {
    QByteArray text = QByteArray::fromStdString(WriteBdfDocument(testing::CyrillicFont()));
    text.replace("ENCODING 1046", "ENCODING Zhe");
    const QString broken = testing::WriteFile(folder, "broken.bdf", text);
    const auto run = RunCliCaptured({"check", broken});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(QRegularExpression("broken.bdf:\\d+:1: ENCODING takes a number, inside a glyph\n$")
                    .match(run.out)
                    .hasMatch())
        << run.out.toStdString();
}

}  // namespace
}  // namespace dotsmith
