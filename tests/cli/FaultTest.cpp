// dotsmith-cli run as a program against outputs and inputs that work against
// it: special files made in a temporary folder, links, folders, a standard
// output that cannot be written, damaged fonts. Each case gives its exit code
// and message, and nothing else changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <ostream>

#include "tests/support/Files.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith::cli {
namespace {

// The expected values in the tests below rest on this content: codes 65 to 66, cells of 3 x 10
// dots and 6 bytes a character, so a raw export is 2 x 6 = 12 bytes. A change to the worked
// example changes those numbers too.
const QByteArray kExampleBytes = QByteArray::fromStdString(dotsmith::testing::kWorkedExample);
const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

// What one run left behind. When standard output was sent to a file, out is empty, because
// QProcess then has no channel to read it from.
struct Outcome {
    int code;
    QByteArray out;
    QString err;
};

class FaultTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        source = Write("font.imp", kExampleBytes);
    }
    // stdoutFile: where standard output goes; limitBytes: the file size limit
    // the program runs under (writes beyond it fail), or -1 for none.
    Outcome Run(const QStringList& args, const QString& stdoutFile = {}, long limitBytes = -1) {
        QProcess cli;
        if (!stdoutFile.isEmpty()) cli.setStandardOutputFile(stdoutFile);
        // Zero is a real limit, under which not even one byte can be written, so the test is
        // against negative values and not against zero.
        if (limitBytes >= 0)
            cli.setChildProcessModifier([limitBytes] {
                // Going over the file size limit raises SIGXFSZ, which by default kills the
                // process. Ignored, it lets the write fail with EFBIG ("File too large"), an error
                // the program can report. An ignored signal stays ignored across exec, so setting
                // it in the child before the program starts is enough.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{static_cast<rlim_t>(limitBytes), static_cast<rlim_t>(limitBytes)};
                // This runs in the child between fork and exec, so the limit binds the program and
                // not the test process. It applies to files and not to pipes: the error text still
                // arrives in full even at a limit of 0.
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        cli.start(DOTSMITH_CLI, args);
        // An ASSERT cannot be used in a function that returns a value. After a timeout the failure
        // is recorded, and the QProcess destructor kills the program if it is still running.
        EXPECT_TRUE(cli.waitForFinished(30000));
        return {cli.exitCode(), cli.readAllStandardOutput(),
                QString::fromUtf8(cli.readAllStandardError())};
    }
    QString Write(const QString& name, const QByteArray& bytes) {
        return testing::WriteFile(folder, name, bytes);
    }
    QByteArray Read(const QString& path) { return testing::ReadFile(path); }
    // Hidden and System matter here: they bring in dot files, FIFOs, devices and broken links, so
    // a leftover temporary file shows up under whatever name it has. The list holds names alone
    // and does not go into subfolders; changed contents need a check of their own.
    QStringList Listing() {
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    // Each test has its own folder, which is deleted with its contents when the fixture is
    // destroyed.
    QTemporaryDir folder;
    QString source;
};

// Standard output as a file the program may not make any larger than empty.
struct StdoutCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    QStringList args;  // "SOURCE" stands for the worked example, "BROKEN" for a broken file
};

// GoogleTest finds this through the namespace of the type and uses it to show the parameter;
// without it, a failure would print the struct as raw bytes.
void PrintTo(const StdoutCase& c, std::ostream* out) {
    *out << c.name;
}

// FaultTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StdoutFaultTest : public FaultTest, public ::testing::WithParamInterface<StdoutCase> {};

TEST_P(StdoutFaultTest, AFailedWriteIsAnError) {
    QStringList args = GetParam().args;
    // The tables are built before any fixture exists, so they can hold only placeholders; the
    // paths are known here, once SetUp has made the folder.
    args.replaceInStrings(QStringLiteral("SOURCE"), source);
    args.replaceInStrings(QStringLiteral("BROKEN"),
                          Write("broken.imp", "' 1, 8, 65, 65\r\nFONT  DATA  $1\r\n"));
    const QString sink = folder.filePath("stdout");
    // With a limit of 0 the very first byte fails, so a command passes only if it notices the
    // failed write and turns it into exit code 1.
    const Outcome outcome = Run(args, sink, 0);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, QStringLiteral("dotsmith-cli: stdout: File too large\n"));
    EXPECT_EQ(QFileInfo(sink).size(), 0);
}

// Export appears both without -o and with "-o -", since both lead to standard output. The check
// case needs a file with problems, so that there is a report whose writing can fail.
const StdoutCase kStdoutCases[] = {
    {"Show", {"show", "SOURCE"}},
    {"ExportC", {"export", "SOURCE", "--format", "c"}},
    {"ExportBdf", {"export", "SOURCE", "--format", "bdf"}},
    {"ExportRaw", {"export", "SOURCE", "--format", "raw"}},
    {"ExportToDash", {"export", "SOURCE", "--format", "c", "-o", "-"}},
    {"RenderToDash", {"render", "SOURCE", "-o", "-"}},
    {"CheckWithProblems", {"check", "BROKEN"}},
};

// The generator puts the case's name in place of its index, as in
// Commands/StdoutFaultTest.AFailedWriteIsAnError/Show.
INSTANTIATE_TEST_SUITE_P(Commands, StdoutFaultTest, ::testing::ValuesIn(kStdoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultTest, AFifoIsWrittenNotReplaced) {
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // The reading end has to be open before the program runs, as opening a FIFO for writing waits
    // for a reader. O_NONBLOCK keeps this open from waiting in turn for a writer, which would hang
    // the test.
    const int reader = open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The path exists and --force is not given, yet success is expected: the refusal to overwrite
    // does not extend to a FIFO.
    const Outcome outcome = Run({"export", source, "--format", "raw", "-o", fifo});
    EXPECT_EQ(outcome.code, 0) << outcome.err.toStdString();
    char bytes[64] = {};
    // The program has already ended, but the bytes stay in the pipe while the reader is open. 12
    // bytes fit its buffer, so the program never waits for this read. The larger array lets
    // surplus bytes show in the count.
    EXPECT_EQ(read(reader, bytes, sizeof bytes), 12);
    EXPECT_EQ(QByteArray(bytes, 12), QByteArray::fromHex("020100200000000000000000"));
    close(reader);
    struct stat status {};
    // lstat looks at the path itself; had the program renamed a finished file over it, a regular
    // file would be found here.
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Device nodes made here, in the temporary folder: one that takes anything and
// one that is always full. Only root may make them.
TEST_F(FaultTest, ADeviceIsWrittenNotReplaced) {
    if (geteuid() != 0) GTEST_SKIP() << "making device nodes needs root";
    const QString null = folder.filePath("null");
    const QString full = folder.filePath("full");
    // Under Linux 1, 3 is the device number of /dev/null and 1, 7 that of /dev/full, where a write
    // fails with ENOSPC.
    ASSERT_EQ(mknod(QFile::encodeName(null).constData(), S_IFCHR | 0600, makedev(1, 3)), 0);
    ASSERT_EQ(mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)), 0);

    // With --force a regular file would be replaced, so this is the case in which the node itself
    // is most at stake.
    Outcome outcome = Run({"export", source, "--format", "c", "-o", null, "--force"});
    EXPECT_EQ(outcome.code, 0) << outcome.err.toStdString();
    outcome = Run({"export", source, "--format", "c", "-o", full});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err,
              "dotsmith-cli: " + full + ": cannot be written: No space left on device\n");
    // The same full device, now as standard output: the message names stdout and not a path.
    outcome = Run({"show", source}, full);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, QStringLiteral("dotsmith-cli: stdout: No space left on device\n"));
    for (const QString& node : {null, full}) {
        struct stat status {};
        ASSERT_EQ(lstat(QFile::encodeName(node).constData(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << node.toStdString();
    }
}

TEST_F(FaultTest, ALinkStaysALinkAndItsTargetGetsTheContent) {
    const QString target = Write("target.c", "old");
    const QString link = folder.filePath("link.c");
    ASSERT_TRUE(QFile::link(target, link));
    Outcome outcome = Run({"export", source, "--format", "c", "-o", link});
    EXPECT_EQ(outcome.code, 1);  // the target exists: --force is still needed
    // Reading the target directly, not through the link, shows that the refused run left its
    // content alone.
    EXPECT_EQ(Read(target), QByteArray("old"));
    outcome = Run({"export", source, "--format", "c", "-o", link, "--force"});
    EXPECT_EQ(outcome.code, 0) << outcome.err.toStdString();
    // Both halves are needed: the link must still be a link, and the new content must be found
    // under the target's own path.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(Read(target).startsWith("/* font: 3 x 10 dots"));
}

// The file beside the target takes the target's place, with its permissions.
TEST_F(FaultTest, AReplacedFileKeepsItsPermissions) {
    const QString output = Write("font.c", "old");
    // 0640 is neither the 0600 usual for temporary files nor the 0644 a new file gets under the
    // common umask of 022, so the mode can hardly come out right by chance.
    ASSERT_EQ(chmod(QFile::encodeName(output).constData(), 0640), 0);
    const Outcome outcome = Run({"export", source, "--format", "c", "-o", output, "--force"});
    EXPECT_EQ(outcome.code, 0) << outcome.err.toStdString();
    EXPECT_TRUE(Read(output).startsWith("/* font: 3 x 10 dots"));
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(output).constData(), &status), 0);
    // The mask drops the file type bits and keeps the permissions with the setuid, setgid and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A write that fails part way leaves the old file and nothing beside it.
TEST_F(FaultTest, AFailedReplaceLeavesTheOldFile) {
    const QString output = Write("font.c", "old");
    // Taken after the old file is written and before the run, so that a temporary file left behind
    // is the difference.
    const QStringList before = Listing();
    const Outcome outcome =
        Run({"export", source, "--format", "c", "-o", output, "--force"}, {}, 100);
    // The limit of 100 bytes lets the export begin and then stops it: the C source is longer than
    // that.
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.err.contains("cannot be written")) << outcome.err.toStdString();
    EXPECT_EQ(Read(output), QByteArray("old"));
    EXPECT_EQ(Listing(), before);
}

struct OutputCase {
    const char* name;
    const char* output;  // within the folder
    int code;
    const char* message;  // after "dotsmith-cli: PATH: "
};

void PrintTo(const OutputCase& c, std::ostream* out) {
    *out << c.name;
}

class OutputFaultTest : public FaultTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputFaultTest, RefusesAndChangesNothing) {
    const OutputCase& c = GetParam();
    // Made before the listing is taken, so it counts as part of the unchanged state.
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder"));
    const QStringList before = Listing();
    const QString output = folder.filePath(c.output);
    // With --force, the refusal cannot come merely from the output already existing.
    const Outcome outcome = Run({"export", source, "--format", "c", "-o", output, "--force"});
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.err, "dotsmith-cli: " + output + ": " + c.message + "\n");
    EXPECT_EQ(Listing(), before);
    // The listing does not descend into subfolders, so a file left inside this one has to be
    // looked for separately.
    EXPECT_TRUE(QDir(folder.filePath("folder")).isEmpty());
}

const OutputCase kOutputCases[] = {
    {"Directory", "folder", 1, "is a directory"},
    {"MissingFolder", "nowhere/font.c", 1,
     "cannot be opened for writing: No such file or directory"},
};

INSTANTIATE_TEST_SUITE_P(Outputs, OutputFaultTest, ::testing::ValuesIn(kOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultTest, StandardInputAndOutputStandForDash) {
    // Run offers no way to feed standard input, so this test drives the process itself.
    QProcess cli;
    cli.start(DOTSMITH_CLI, {"export", "-", "--format", "raw", "-o", "-"});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(kExampleBytes);
    // Closing the channel gives the program its end of input; without it, a program that reads to
    // the end would wait until the timeout.
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(cli.readAllStandardOutput(), QByteArray::fromHex("020100200000000000000000"));
}

// A TrueType file whose glyph outlines are zeroed: FreeType opens it, and no
// glyph has a dot.
QByteArray WithoutOutlines(const QByteArray& font) {
    // Changes go into this copy while the offsets are read from the untouched font.
    QByteArray damaged = font;
    // TrueType numbers are big-endian. The casts matter because char may be signed: a byte of 0x80
    // or more would otherwise spread its sign bit over the result. Bytes 01 02 give 258.
    const auto u16 = [&](int at) {
        return (static_cast<unsigned char>(font[at]) << 8) |
               static_cast<unsigned char>(font[at + 1]);
    };
    const auto u32 = [&](int at) { return (u16(at) << 16) | u16(at + 2); };
    // The 16-bit number at offset 4 of the file header is the count of tables.
    for (int table = 0; table < u16(4); ++table) {
        // The table records follow the 12-byte header, 16 bytes each: tag, checksum, offset at +8
        // and length at +12. The third record (table 2) starts at 12 + 32 = 44.
        const int entry = 12 + 16 * table;
        if (font.mid(entry, 4) != "glyf") continue;
        // As many zeros go in as bytes come out, so the other tables keep their offsets. A zeroed
        // glyph header declares no contours, which leaves the glyph empty.
        damaged.replace(u32(entry + 8), u32(entry + 12), QByteArray(u32(entry + 12), '\0'));
    }
    return damaged;
}

// A bitmap font of one size and a line of 16 rows: B is 4 x 4 dots, and A
// 44 x 48, larger than any cell.
QByteArray BigBdf() {
    // A's box reaches from 8 rows above the baseline to 40 below it. Measured from the ascent of
    // 12, that takes 12 + 40 = 52 rows, the "44 x 52 dots" the refusal names, although the line
    // itself is 12 + 4 = 16 rows.
    QByteArray text =
        "STARTFONT 2.1\nFONT big\nSIZE 48 75 75\nFONTBOUNDINGBOX 44 48 0 -40\n"
        "STARTPROPERTIES 2\nFONT_ASCENT 12\nFONT_DESCENT 4\nENDPROPERTIES\nCHARS 2\n"
        "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 44 0\nBBX 44 48 0 -40\nBITMAP\n";
    // BDF pads a row to whole bytes: 44 dots take 6 bytes, written as eleven F digits for the dots
    // and a 0 for the 4 padding bits.
    for (int row = 0; row < 48; ++row) text += "FFFFFFFFFFF0\n";
    text +=
        "ENDCHAR\nSTARTCHAR B\nENCODING 66\nSWIDTH 500 0\nDWIDTH 6 0\nBBX 4 4 0 0\nBITMAP\n"
        "F0\nF0\nF0\nF0\nENDCHAR\nENDFONT\n";
    return text;
}

struct ImportCase {
    const char* name;
    // A value that is none of the words tested for, such as "real", leaves the installed font in
    // use.
    const char* font;  // "DAMAGED", "DIRECTORY", "MISSING", "TEXT", "BIG" or the real font
    QStringList options;
    // The table expects 1 where the font was read but gives no dots, and 2 where the input or the
    // options cannot be used.
    int code;
    const char* message;
};

void PrintTo(const ImportCase& c, std::ostream* out) {
    *out << c.name;
}

class ImportFaultTest : public FaultTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportFaultTest, RefusesWithItsOwnMessage) {
    const ImportCase& c = GetParam();
    // This skips the whole table, including the cases that do not use the installed font.
    if (!QFileInfo::exists(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    QString font = kDejaVu;
    if (QString(c.font) == "DAMAGED") {
        QFile real(kDejaVu);
        ASSERT_TRUE(real.open(QIODevice::ReadOnly));
        font = Write("damaged.ttf", WithoutOutlines(real.readAll()));
    }
    if (QString(c.font) == "DIRECTORY") font = folder.path();
    if (QString(c.font) == "MISSING") font = folder.filePath("missing.ttf");
    if (QString(c.font) == "TEXT") font = source;
    if (QString(c.font) == "BIG") font = Write("big.bdf", BigBdf());
    // Taken once the input files are written, so the comparison at the end sees only what the
    // import itself left.
    const QStringList before = Listing();
    const QString output = folder.filePath("out.imp");
    const Outcome outcome = Run(QStringList{"import", font, "-o", output} + c.options);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(outcome.err, "dotsmith-cli: " + font + ": " + c.message + "\n");
    EXPECT_EQ(Listing(), before);
}

// The cases without options also pin the defaults, as their messages name the range 32-126 and 16
// px. With 200 copies of "1-20", the message must still name the range once.
const ImportCase kImportCases[] = {
    {"Damaged", "DAMAGED", {}, 1, "no glyph of the range 32-126 has any dots at 16 px"},
    {"EmptyRange",
     "real",
     {"--range", "1-20"},
     1,
     "no glyph of the range 1-20 has any dots at 16 px"},
    // The range is named as its spans, not as the list was typed.
    {"EmptyRangeGivenManyTimes",
     "real",
     {"--range", QStringList(200, "1-20").join(',')},
     1,
     "no glyph of the range 1-20 has any dots at 16 px"},
    {"PixelSizeBeyondTheCell",
     "real",
     {"--pixel-size", "200", "--range", "65-66"},
     2,
     "at 200 px the glyphs take 120 x 146 dots, more than 32 x 32: --pixel-size 44 is the "
     "largest whose glyphs fit (--cell clips them)"},
    // A bitmap font is not rendered smaller: clipping it is asked for, never done in silence.
    {"BitmapFontBeyondTheCell",
     "BIG",
     {},
     2,
     "the glyphs take 44 x 52 dots, more than 32 x 32 (65 would lose dots): --cell WxH clips "
     "them on purpose, or --chars or --range chooses characters that fit"},
    {"Directory", "DIRECTORY", {}, 2, "is a directory"},
    {"Missing", "MISSING", {}, 2, "No such file or directory"},
    {"NotAFont",
     "TEXT",
     {},
     2,
     "not a font: its text holds none of the fonts looked for (c, gfx, u8g2, u8x8, "
     "lvgl), and FreeType does not read it"},
};

INSTANTIATE_TEST_SUITE_P(Fonts, ImportFaultTest, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the refusal of a font too large names does import it: a cell that
// clips it, or characters that fit.
TEST_F(FaultTest, ABitmapFontTooLargeImportsAsTheRefusalSays) {
    const QString big = Write("big.bdf", BigBdf());
    const Outcome clipped =
        Run({"import", big, "-o", folder.filePath("clipped.imp"), "--cell", "32x32"});
    EXPECT_EQ(clipped.code, 0) << clipped.err.toStdString();
    // Only A is reported: B's 4 x 4 dots lie inside the 32 x 32 cell.
    EXPECT_TRUE(clipped.out.contains("1 character lost dots outside the cell: 65"))
        << clipped.out.toStdString();
    const Outcome chosen = Run({"import", big, "-o", folder.filePath("b.imp"), "--range", "66"});
    EXPECT_EQ(chosen.code, 0) << chosen.err.toStdString();
    EXPECT_FALSE(chosen.out.contains("lost dots")) << chosen.out.toStdString();
    // The 6 is B's advance (DWIDTH 6), not the 4 dots of its box; A's 44 no longer counts once it
    // is not chosen.
    EXPECT_TRUE(Read(folder.filePath("b.imp")).startsWith("' 6, ")) << chosen.out.toStdString();
}

// A font with no dots for the codes asked for fails the same way whichever
// command reads it.
TEST_F(FaultTest, NoDotsIsOneExitStatusForEveryCommand) {
    if (!QFileInfo::exists(kDejaVu)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    QFile real(kDejaVu);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QString damaged = Write("damaged.ttf", WithoutOutlines(real.readAll()));
    // Show and render take the font file directly, so all three commands have to meet the same
    // failure while reading it.
    for (const QStringList& args :
         {QStringList{"import", damaged, "-o", folder.filePath("x.imp")},
          QStringList{"show", damaged},
          QStringList{"render", damaged, "-o", folder.filePath("x.png")}}) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.code, 1) << args[0].toStdString();
        EXPECT_TRUE(outcome.err.contains("no glyph of the range 32-126 has any dots"))
            << outcome.err.toStdString();
    }
}

TEST_F(FaultTest, ACodeOutsideTheFilesRangeIsAnError) {
    Outcome outcome = Run({"show", source, "--code", "70"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err,
              "dotsmith-cli: " + source + ": code 70 is outside the file's range 65 to 66\n");
    // None of x, y and z lies in 65 to 66, which is an error; a text with at least one drawable
    // character gets a warning instead, as in RenderWarnsOfCharactersTheRangeLacks.
    outcome = Run({"render", source, "-o", folder.filePath("x.png"), "--text", "xyz"});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_TRUE(outcome.err.startsWith("dotsmith-cli: " + source +
                                       ": the font's range 65 to 66 has none of the text"));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("x.png")));
}

TEST_F(FaultTest, TooLargeAPictureIsRefusedBeforeItIsDrawn) {
    const QString png = folder.filePath("long.png");
    const Outcome outcome =
        Run({"render", source, "-o", png, "--scale", "16", "--text", QString(8000, 'A')});
    EXPECT_EQ(outcome.code, 1);
    // 8000 characters x 3 dots x 16 = 384000 and 10 dots x 16 = 160, with 8 pixels more each way:
    // 384008 x 168. Only the width is over the limit.
    EXPECT_EQ(outcome.err,
              "dotsmith-cli: " + png +
                  ": the picture would be 384008 x 168 pixels, more than 16384 a side\n");
    EXPECT_FALSE(QFileInfo::exists(png));
}

TEST_F(FaultTest, RenderWarnsOfCharactersTheRangeLacks) {
    const QString png = folder.filePath("text.png");
    const Outcome outcome = Run({"render", source, "-o", png, "--text", "AB!"});
    // A and B can be drawn, so the missing '!' does not make the run fail.
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(
        outcome.err,
        QStringLiteral(
            "dotsmith-cli: warning: the font's range 65 to 66 lacks, left blank: '!' (33)\n"));
    EXPECT_TRUE(QFileInfo::exists(png));
}

// A file cut inside its last character line: 65 is whole, 66 is cut short.
struct CutOffCase {
    const char* name;
    QStringList args;  // FILE stands for the cut-off file, OUT for an output
    int code;
    bool writes;  // whether OUT is written
};

void PrintTo(const CutOffCase& c, std::ostream* out) {
    *out << c.name;
}

class CutOffTest : public FaultTest, public ::testing::WithParamInterface<CutOffCase> {};

TEST_P(CutOffTest, TheMissingCodesAreNamed) {
    const CutOffCase& c = GetParam();
    // Dropping the last 20 characters of the text leaves code 66 with 2 of its 6 bytes, hence
    // "lacks 4 of its 6 bytes" below.
    const QString cut = Write("cut.imp", kExampleBytes.left(kExampleBytes.size() - 20));
    // The output exists beforehand, so a run without --force has something to refuse, and any
    // write shows as a change from this text.
    const QString output = Write("out.txt", "untouched\n");
    QStringList args;
    // Placeholders are matched as whole arguments here, not as parts of one.
    for (const QString& arg : c.args) args << (arg == "FILE" ? cut : arg == "OUT" ? output : arg);
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.code, c.code) << outcome.err.toStdString();
    // The warning is required in each case, also where the command is refused or succeeds.
    EXPECT_TRUE(outcome.err.contains(
        "warning: " + cut +
        ": the file ends early: its last whole character is code 65, and code 66 is read in "
        "part: it lacks 4 of its 6 bytes, read as 0"))
        << outcome.err.toStdString();
    // Compares whether the file changed with whether it should have, so one line covers both kinds
    // of case.
    EXPECT_EQ(Read(output) != "untouched\n", c.writes);
}

// Export with --force succeeds in spite of the warning, while info and show end with 1 for the
// same file. Render and import are run without --force against the existing OUT, like
// ExportUnforced.
const CutOffCase kCutOffCases[] = {
    {"Info", {"info", "FILE"}, 1, false},
    {"Show", {"show", "FILE"}, 1, false},
    {"Export", {"export", "FILE", "--format", "c", "-o", "OUT", "--force"}, 0, true},
    {"ExportUnforced", {"export", "FILE", "--format", "c", "-o", "OUT"}, 1, false},
    {"Render", {"render", "FILE", "-o", "OUT"}, 1, false},
    {"ImportInto", {"import", "FILE", "--into", "FILE", "-o", "OUT"}, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Commands, CutOffTest, ::testing::ValuesIn(kCutOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith::cli
