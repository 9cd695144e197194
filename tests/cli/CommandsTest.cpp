/*
 * Checks the command line by what a user sees of it: the exit code, the text on both streams and
 * the files left behind. Most tests write a small image map into the fixture's temporary folder,
 * pass an argument list to Run, and compare the captured outcome; the raw export alone starts the
 * built program as a process. In these tests 0 means success or nothing to report, 1 means
 * problems, differences or a file that may not be replaced, and 2 means an unreadable file or
 * arguments that are refused. Two suites take their cases from tables, and the last test holds the
 * written guide against the help text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <ostream>
#include <sstream>

#include "cli/Commands.h"
#include "formats/sheet/SheetPicture.h"
#include "imagemap/CodeList.h"
#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith::cli {
namespace {

// Must stay above kCheckCases, which copies it while the file's globals are being initialised:
// within one source file that happens from top to bottom.
const QByteArray kWorkedExample = QByteArray::fromStdString(dotsmith::testing::kWorkedExample);

// The leading :: matters. Inside dotsmith, plain testing finds dotsmith::testing with the
// project's helpers, and GoogleTest's namespace is reached only from the global scope.
class CommandsTest : public ::testing::Test {
protected:
    using Outcome = testing::CliOutcome;
    Outcome Run(const QStringList& args) { return testing::RunCliCaptured(args); }
    QString Write(const QString& name, const QByteArray& bytes) {
        return testing::WriteFile(folder, name, bytes);
    }
    QByteArray Read(const QString& path) { return testing::ReadFile(path); }
    // GoogleTest builds a new fixture for each test, so each gets an empty folder of its own and
    // names such as font.imp can be reused. The folder is removed with the fixture.
    QTemporaryDir folder;
};

// One file given to check. The expected text leaves out the path, since the temporary folder's
// name is not known until the test runs.
struct CheckCase {
    const char* name;
    QByteArray text;  // null: the file does not exist
    int code;
    const char* out;  // what follows "PATH:"
};

// Parameterised tests list a row by its name.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckCommandTest : public CommandsTest, public ::testing::WithParamInterface<CheckCase> {};

// A row's expected text is compared with one stream only: a missing file is judged by standard
// error, a file that could be read by standard output.
TEST_P(CheckCommandTest, ReportsAndExits) {
    const CheckCase& c = GetParam();
    // isNull and not isEmpty, so that a row could still ask for a file that exists with nothing in
    // it.
    const QString path =
        c.text.isNull() ? folder.filePath("missing.imp") : Write("font.imp", c.text);
    const Outcome outcome = Run({"check", path});
    EXPECT_EQ(outcome.code, c.code);
    if (c.text.isNull()) {
        EXPECT_EQ(outcome.err,
                  "dotsmith-cli: " + path + ": cannot be read: No such file or directory\n");
    } else {
        // A file without problems prints nothing at all, not even its path, so the prefix is added
        // only where the row expects text.
        EXPECT_EQ(outcome.out, c.out[0] ? path + ":" + c.out : QString());
    }
}

// The position in Broken is line and column, both counted from 1: in "FONT  DATA  $1" the four
// letters, two blanks, four letters and two blanks fill columns 1 to 12, which puts the "$" at 13.
const CheckCase kCheckCases[] = {
    {"Clean", kWorkedExample, 0, ""},
    {"Broken", "' 1, 8, 65, 65\r\nFONT  DATA  $1\r\n", 1,
     "2:13: a byte must be \"$\" and two hexadecimal digits\n"},
    {"Unreadable", QByteArray(), 2, ""},
};

// The row's name becomes part of the test's name, so it has to be unique within the table and made
// of letters and digits, without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Files, CheckCommandTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first glyph's bytes are 02 01, 00 20, 00 00, one pair a column. A pair is a number whose bit
// 9 is the top row and bit 0 the tenth: 0x0201 inks rows 0 and 9 of column 0, and 0x0020, bit 5,
// inks row 4 of column 1.
TEST_F(CommandsTest, ShowDrawsTheCodeUnderItsNumber) {
    const QString path = Write("font.imp", kWorkedExample);
    const Outcome outcome = Run({"show", path, "--code", "65"});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "65 0x41\n#..\n...\n...\n...\n.#.\n...\n...\n...\n...\n#..\n");
}

TEST_F(CommandsTest, ShowRangeDrawsEachCodeOfIt) {
    const QString path = Write("font.imp", kWorkedExample);
    const Outcome outcome = Run({"show", path, "--range", "65-66"});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out,
              "65 0x41\n#..\n...\n...\n...\n.#.\n...\n...\n...\n...\n#..\n"
              "\n66 0x42\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n");
}

// With several files every one is checked; an unreadable one decides the exit
// code over one with problems, wherever it stands.
TEST_F(CommandsTest, CheckOfSeveralFilesReportsEachAndTheWorstExitCode) {
    const QString clean = Write("clean.imp", kWorkedExample);
    const QString broken = Write("broken.imp", "' 1, 8, 65, 65\r\nFONT  DATA  $1\r\n");
    const QString missing = folder.filePath("missing.imp");

    Outcome outcome = Run({"check", clean, broken});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.out, broken + ":2:13: a byte must be \"$\" and two hexadecimal digits\n");

    // The missing file comes first here and last below. Together they show that reading goes on
    // after a failure, and that a later 1 does not lower the 2 nor an earlier 1 hide it.
    outcome = Run({"check", missing, broken, clean});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_TRUE(outcome.out.startsWith(broken + ":2:13:"));
    EXPECT_TRUE(outcome.err.startsWith("dotsmith-cli: " + missing + ": cannot be read"));

    outcome = Run({"check", broken, missing});
    EXPECT_EQ(outcome.code, 2);
    outcome = Run({"check", clean, clean});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "");
}

// Needs a real process: the streams RunCliCaptured hands over collect text in a QString, which
// cannot show the bytes that reach standard output.
TEST_F(CommandsTest, RawExportGoesToStandardOutputByteForByte) {
    const QString source = Write("font.imp", kWorkedExample);
    QProcess cli;
    cli.start(DOTSMITH_CLI, {"export", source, "--format", "raw"});
    // False when the program could not be started as well as when ten seconds run out, so the exit
    // code below is read only from a process that ended.
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 0);
    // Width 3, height 10: two bytes a column, the image map's own bytes.
    EXPECT_EQ(cli.readAllStandardOutput(), QByteArray::fromHex("020100200000"
                                                               "000000000000"));
    EXPECT_EQ(cli.readAllStandardError(), QByteArray());
}

TEST_F(CommandsTest, DiffShowsTheSettingsAndTheCodesThatDiffer) {
    const QString a = Write("a.imp", kWorkedExample);
    const QString same = Write("same.imp", kWorkedExample);
    QByteArray changed = kWorkedExample;
    // Replaces the six zero bytes of code 66. If the worked example no longer held this exact
    // line, nothing would change and the diff below would return 0 instead of 1.
    changed.replace("      DATA  $00, $00, $00, $00, $00, $00",
                    "      DATA  $00, $00, $02, $00, $00, $00");
    const QString b = Write("b.imp", changed);

    Outcome outcome = Run({"diff", a, same});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, "");

    outcome = Run({"diff", a, b});
    EXPECT_EQ(outcome.code, 1);
    // $02 as the first byte of column 1 is its top row.
    EXPECT_EQ(outcome.out.toStdString(),
              ("--- " + a + " | +++ " + b + "\n66 0x42\n").toStdString() +
                  "... | .#.\n... | ...\n... | ...\n... | ...\n... | ...\n"
                  "... | ...\n... | ...\n... | ...\n... | ...\n... | ...\n");

    // The same dots as code 65 with a fourth, blank column: 4 columns of two bytes make the eight
    // bytes given. Width and last code then both differ from the worked example, 3 against 4 and
    // 66 against 65.
    const QString wider = Write(
        "wider.imp", "' 4, 10, 65, 65\r\nFONT  DATA  $02, $01, $00, $20, $00, $00, $00, $00\r\n");
    outcome = Run({"diff", a, wider});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.out.contains("\nwidth: 3 | 4\nlast code: 66 | 65\n"))
        << outcome.out.toStdString();

    EXPECT_EQ(Run({"diff", a, folder.filePath("missing.imp")}).code, 2);
}

TEST_F(CommandsTest, OutputsNeverReplaceAFileUnlessForced) {
    const QString source = Write("font.imp", kWorkedExample);
    const QString target = Write("font.c", "keep me");
    Outcome outcome = Run({"export", source, "--format", "c", "-o", target});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err,
              "dotsmith-cli: " + target + ": already exists; give --force to replace it\n");
    EXPECT_EQ(Read(target), QByteArray("keep me"));

    // The same command with --force added, so the flag alone accounts for the different result.
    outcome = Run({"export", source, "--format", "c", "-o", target, "--force"});
    EXPECT_EQ(outcome.code, 0);
    EXPECT_TRUE(Read(target).startsWith("/* font: 3 x 10 dots, codes 65 to 66"));
}

// The comparison at the end is byte for byte, so the trip through BDF has to give back the layout
// of the text as well as the dots. The range matches the worked example's codes, 65 to 66.
TEST_F(CommandsTest, ImportThenExportRoundTripsTheImageMap) {
    const QString source = Write("font.imp", kWorkedExample);
    const QString bdf = folder.filePath("font.bdf");
    ASSERT_EQ(Run({"export", source, "--format", "bdf", "-o", bdf}).code, 0);
    const QString imported = folder.filePath("again.imp");
    const Outcome outcome = Run({"import", bdf, "-o", imported, "--range", "65-66"});
    ASSERT_EQ(outcome.code, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.out.startsWith("Imported 2 of 2 characters into 3 x 10 cells"));
    EXPECT_EQ(Read(imported), kWorkedExample);
}

TEST_F(CommandsTest, RenderWritesTheSheetAsAPng) {
    const QString source = Write("font.imp", kWorkedExample);
    const QString png = folder.filePath("font.png");
    ASSERT_EQ(Run({"render", source, "-o", png, "--scale", "2"}).code, 0);
    QImage image;
    ASSERT_TRUE(image.load(png, "PNG"));

    // Draws the expected sheet directly from the same image map, at the same scale of 2 as the
    // command was given.
    FontMap font;
    font.SetDefaults();
    std::istringstream text(kWorkedExample.toStdString());
    ASSERT_TRUE(ReadImageMap(text, font).ok());
    const Picture sheet = RenderSheet(font, 2, RangeCodes(font));
    // Stops the test on a difference in size, since the loop below would otherwise ask the image
    // for pixels outside it.
    ASSERT_EQ(image.size(), QSize(sheet.width, sheet.height));
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            ASSERT_EQ(qGray(image.pixel(x, y)), sheet.At(x, y)) << x << ", " << y;
    // Comparing two drawings would not notice ink missing from both. Code 65 has ink in its
    // top-left dot, so this pixel has to be black.
    const Point first = SheetGlyphOrigin(font, 2, 0);
    EXPECT_EQ(image.pixel(first.x, first.y), qRgb(0, 0, 0));  // code 65, column 0, row 0
}

struct UsageCase {
    const char* name;
    QStringList args;
    int code;
    const char* errStart;
};

// Parameterised tests list a row by its name.
void PrintTo(const UsageCase& c, std::ostream* out) {
    *out << c.name;
}

// The files named in the rows are not written by the test, so the expected messages have to come
// from the arguments alone.
class UsageTest : public CommandsTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, RefusesWithAMessage) {
    const Outcome outcome = Run(GetParam().args);
    EXPECT_EQ(outcome.code, GetParam().code);
    EXPECT_TRUE(outcome.err.startsWith(GetParam().errStart)) << outcome.err.toStdString();
}

// Range rows put a valid part first, as in "32-126,9-3", to show that the message quotes the part
// at fault and not the whole list. The numeric rows sit just past a limit where there is one:
// scale 17 against 16, code 256 against 255.
const UsageCase kUsageCases[] = {
    {"NoCommand", {}, 2, "usage: dotsmith-cli COMMAND"},
    {"UnknownCommand", {"draw"}, 2, "dotsmith-cli: 'draw' is not a command"},
    {"BadFormat",
     {"export", "x.imp", "--format", "png"},
     2,
     "dotsmith-cli: export: --format must be"},
    {"BadScale",
     {"render", "x.imp", "-o", "x.png", "--scale", "17"},
     2,
     "dotsmith-cli: render: --scale needs 1 to 16"},
    {"BadCell",
     {"import", "x.bdf", "-o", "x.imp", "--cell", "40x8"},
     2,
     "dotsmith-cli: import: --cell needs WxH"},
    {"BackwardRange",
     {"show", "x.imp", "--range", "32-126,9-3"},
     2,
     "dotsmith-cli: show: --range: the span '9-3' runs backwards"},
    {"RangeBeyondTheCodes",
     {"show", "x.imp", "--range", "0x20,9-300"},
     2,
     "dotsmith-cli: show: --range: '9-300' is not a code or span of codes from 0 to 255"},
    {"CodeBeyondTheCodes",
     {"show", "x.imp", "--code", "256"},
     2,
     "dotsmith-cli: show: --code needs"},
    {"ImportRangeList",
     {"import", "x.ttf", "-o", "x.imp", "--range", "32,x"},
     2,
     "dotsmith-cli: import: --range: 'x' is not a code"},
    {"UnknownEncoding",
     {"import", "x.ttf", "-o", "x.imp", "--encoding", "no-such-code-page"},
     2,
     "dotsmith-cli: import: --encoding: iconv does not know 'no-such-code-page'"},
    {"BitOrderWithPages",
     {"export", "x.imp", "--format", "c", "--layout", "pages", "--bit-order", "lsb"},
     2,
     "dotsmith-cli: export: --bit-order does not apply to --layout pages"},
    {"AdvanceOutsideGfx",
     {"export", "x.imp", "--format", "c", "--advance", "4"},
     2,
     "dotsmith-cli: export: --advance applies to --format gfx only"},
    {"NameForPbasic",
     {"export", "x.imp", "--format", "pbasic", "--name", "f"},
     2,
     "dotsmith-cli: export: --name applies to --format c, gfx, bdf, u8g2, u8x8, lvgl, vlw only"},
    {"HeaderWithoutOutput",
     {"export", "x.imp", "--format", "c", "--header", "x.h"},
     2,
     "dotsmith-cli: export: --header needs -o OUT.c"},
    {"DiffOfOneFile", {"diff", "x.imp"}, 2, "dotsmith-cli: diff: give two FILEs"},
};

INSTANTIATE_TEST_SUITE_P(Arguments, UsageTest, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, EveryCommandHasAManualStyleHelp) {
    for (const char* command : {"check", "show", "import", "export", "render"}) {
        // Help is asked for without the files a command otherwise needs, and still has to end with
        // 0.
        const Outcome outcome = Run({command, "--help"});
        EXPECT_EQ(outcome.code, 0) << command;
        EXPECT_TRUE(outcome.out.startsWith(QString("NAME\n    dotsmith-cli ") + command))
            << command;
        EXPECT_TRUE(outcome.out.contains("SYNOPSIS") && outcome.out.contains("OPTIONS")) << command;
    }
    EXPECT_TRUE(Run({"--version"}).out.startsWith("dotsmith-cli "));
}

// The command-line guide's table of commands has a row for each command the help lists,
// none for a command it does not, and names in a row's synopsis only options
// of its command.
TEST_F(CommandsTest, CommandLineGuideHasARowForEveryCommand) {
    const QString overview = Run({"--help"}).out;
    QStringList commands;
    // Takes the text between the heading and the next blank line, then the first word of each line
    // once its indentation is gone.
    for (const QString& line : overview.section("Commands:\n", 1).section("\n\n", 0, 0).split('\n'))
        commands << line.simplified().section(' ', 0, 0);
    // Were the heading missing, the split of an empty text would still give one empty entry, so a
    // count of 1 can mean that nothing was found.
    ASSERT_GE(commands.size(), 2) << overview.toStdString();

    const QString guide = QString::fromUtf8(Read(DOTSMITH_GUIDE));
    const qsizetype table = guide.indexOf("| command | what it does |");
    ASSERT_GE(table, 0) << "the guide has no table of commands";
    // An option counts only at the start, after a blank or after "[", so a hyphen inside a word is
    // not taken for one.
    static const QRegularExpression option(QStringLiteral("(?:^|[ [])(--?[a-z][a-z0-9-]*)"));
    QStringList rows;
    // Skips the heading row and the rule beneath it; the first line that does not open with a
    // backticked cell ends the table.
    for (const QString& line : guide.mid(table).split('\n').mid(2)) {
        if (!line.startsWith("| `")) break;
        const QString synopsis = line.section('`', 1, 1);
        const QString command = synopsis.section(' ', 0, 0);
        rows << command;
        // An unknown command has no help to compare with. Its row is already in the list, so the
        // last loop reports it.
        if (!commands.contains(command)) continue;
        const QString help = Run({command, "--help"}).out.section("\nOPTIONS\n", 1);
        for (auto match = option.globalMatch(synopsis); match.hasNext();) {
            const QString name = match.next().captured(1);
            // The option must stand at the four-blank indent of an entry, perhaps after "-o, ",
            // and be followed by a blank, comma or line end. Without that ending, --bit would be
            // found in --bit-order.
            EXPECT_TRUE(
                QRegularExpression("(^|\\n)    (-o, )?" + name + "[ ,\\n]").match(help).hasMatch())
                << "the guide's " << command.toStdString() << " names " << name.toStdString()
                << ", which " << command.toStdString() << " --help does not list";
        }
    }
    for (const QString& command : commands)
        EXPECT_TRUE(rows.contains(command)) << "the guide has no row for " << command.toStdString();
    for (const QString& row : rows)
        EXPECT_TRUE(commands.contains(row))
            << "the guide's row of " << row.toStdString() << " is of no command";
}

}  // namespace
}  // namespace dotsmith::cli
