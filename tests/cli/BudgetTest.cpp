// What a font costs a BASIC Stamp 2 (info, check --max-bytes), PBASIC labels
// for several fonts in one program, and inputs that cannot exhaust memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstring>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/Commands.h"
#include "formats/pbasic/Pbasic.h"
#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/cli/MeasuredRun.h"
#include "tests/support/Files.h"

namespace dotsmith::cli {
namespace {

class BudgetTest : public ::testing::Test {
protected:
    using Outcome = testing::CliOutcome;
    Outcome Run(const QStringList& args) { return testing::RunCliCaptured(args); }
    // An image map of that size and range with a dot in every character.
    QString Font(const QString& name, int width, int height, int first, int last) {
        FontMap font;
        font.SetDefaults();
        font.ApplySettings(width, height, first, last, 0);
        for (int code = first; code <= last; ++code) font.SetCell(code, 0, height - 1, 1);
        std::ostringstream text;
        WriteImageMap(text, font);
        return testing::WriteFile(folder, name, QByteArray::fromStdString(text.str()));
    }
    QTemporaryDir folder;
};

struct BudgetCase {
    const char* name;
    int width, height, first, last;
    const char* info;  // what info says after "FILE: "
    int maxBytesExit;  // check --max-bytes 2048
};

void PrintTo(const BudgetCase& c, std::ostream* out) {
    *out << c.name;
}

class BudgetTableTest : public BudgetTest, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(BudgetTableTest, InfoAndMaxBytesAgree) {
    const BudgetCase& c = GetParam();
    const QString path = Font("font.imp", c.width, c.height, c.first, c.last);
    const Outcome info = Run({"info", path});
    EXPECT_EQ(info.code, 0) << info.err.toStdString();
    EXPECT_EQ(info.out.section('\n', 0, 0), path + ": " + c.info);
    const Outcome check = Run({"check", "--max-bytes", "2048", path});
    EXPECT_EQ(check.code, c.maxBytesExit) << check.out.toStdString();
}

const BudgetCase kBudgetCases[] = {
    {"Below", 21, 8, 32, 126,
     "21 x 8 dots, codes 32 to 126 (95 characters), 21 bytes a character, 1995 DATA bytes; BS2: "
     "fits, 53 bytes left for the program",
     0},
    {"Exactly", 8, 8, 0, 255,
     "8 x 8 dots, codes 0 to 255 (256 characters), 8 bytes a character, 2048 DATA bytes; BS2: "
     "leaves 0 bytes, too few for any program (END alone takes 4)",
     0},
    {"RoomForEnd", 4, 8, 0, 255,
     "4 x 8 dots, codes 0 to 255 (256 characters), 4 bytes a character, 1024 DATA bytes; BS2: "
     "fits, 1024 bytes left for the program",
     0},
    {"OneCharacter", 8, 8, 65, 65,
     "8 x 8 dots, codes 65 to 65 (1 character), 8 bytes a character, 8 DATA bytes; BS2: "
     "fits, 2040 bytes left for the program",
     0},
    {"Above", 11, 16, 32, 126,
     "11 x 16 dots, codes 32 to 126 (95 characters), 22 bytes a character, 2090 DATA bytes; BS2: "
     "does not fit: 42 bytes too many",
     1},
};

INSTANTIATE_TEST_SUITE_P(Fonts, BudgetTableTest, ::testing::ValuesIn(kBudgetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The values between "NAME[] ... = {" and "};" of an export, comments aside.
int ArrayValues(const QString& text, const QString& name) {
    const int start = text.indexOf(name + "[]");
    const int open = text.indexOf('{', start);
    const int close = text.indexOf("};", open);
    QString values = text.mid(open, close - open);
    values.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/")));  // "/* 65 0x41 'A' */"
    return start < 0 ? -1 : values.count(QStringLiteral("0x"));
}

// Each format's figure is what its export holds: the bitmaps and the table
// of glyphs (7 bytes each in GFX, 8 and one reserved in LVGL, and LVGL's
// character maps of 20 bytes each on a 32-bit target), or u8g2's string;
// of the LVGL binary font, its file.
TEST_F(BudgetTest, InfoGivesWhatEachFormatTakes) {
    const QString path = Font("font.imp", 6, 13, 32, 126);
    const auto exported = [&](const char* format) {
        const Outcome out = Run({"export", path, "--format", format});
        EXPECT_EQ(out.code, 0) << out.err.toStdString();
        return out.out;
    };
    const QString c = exported("c");
    const QString gfx = exported("gfx");
    const QString lvgl = exported("lvgl");
    const QString u8g2 = exported("u8g2");
    const QRegularExpression declared(QStringLiteral("font\\[(\\d+)\\]"));
    const int u8g2Bytes = declared.match(u8g2).captured(1).toInt();
    const int gfxBytes = ArrayValues(gfx, "fontBitmaps") + 7 * 95;
    const int lvglBytes =
        ArrayValues(lvgl, "glyph_bitmap") + 8 * 96 + 20 * lvgl.count(".range_start =");
    // The binary font's figure is the file LVGL loads.
    const QString binary = folder.filePath("font.bin");
    EXPECT_EQ(Run({"export", path, "--format", "lvgl-bin", "-o", binary}).code, 0);
    const qint64 lvglBinBytes = QFile(binary).size();
    EXPECT_GT(lvglBinBytes, 0);
    // A smooth font's file but its names at its end: "font" twice, each after
    // two bytes of length, and a flag.
    const QString vlw = folder.filePath("font.vlw");
    EXPECT_EQ(Run({"export", path, "--format", "vlw", "-o", vlw}).code, 0);
    const Outcome info = Run({"info", path});
    EXPECT_EQ(info.out.section('\n', 1, 1).toStdString(),
              QStringLiteral("    bytes in firmware: image map 1140, c %1, gfx %2, u8g2 %3, "
                             "u8x8 -, lvgl %4, lvgl-bin %5, vlw %6")
                  .arg(ArrayValues(c, "font"))
                  .arg(gfxBytes)
                  .arg(u8g2Bytes)
                  .arg(lvglBytes)
                  .arg(lvglBinBytes)
                  .arg(QFileInfo(vlw).size() - 2 * (2 + 4) - 1)
                  .toStdString());
    EXPECT_GT(u8g2Bytes, 0);
}

TEST_F(BudgetTest, MaxBytesNamesTheCount) {
    const QString path = Font("big.imp", 11, 16, 32, 126);
    const Outcome check = Run({"check", "--max-bytes", "2000", path});
    EXPECT_EQ(check.code, 1);
    EXPECT_EQ(check.out, path + ": 2090 DATA bytes, more than the 2000 allowed\n");
    EXPECT_EQ(Run({"check", "--max-bytes", "many", path}).code, 2);
    const Outcome huge = Run({"check", "--max-bytes", "99999999999", path});
    EXPECT_EQ(huge.code, 2);
    EXPECT_EQ(huge.err,
              "dotsmith-cli: check: --max-bytes: 99999999999 is more than any file holds (at most "
              "2147483647)\n");
}

// Two fonts in one program, each under its own label: every DATA line is the
// label's or a continuation, and each label is a name PBASIC takes.
TEST_F(BudgetTest, TwoFontsSitInOneProgram) {
    const QString small = Font("small.imp", 5, 7, 48, 57);
    const QString large = Font("large.imp", 8, 16, 65, 70);
    const Outcome first = Run({"export", small, "--format", "pbasic", "--label", "Digits"});
    const Outcome second = Run({"export", large, "--format", "pbasic", "--label", "Capitals"});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    const QStringList lines = (first.out + second.out).split("\r\n", Qt::SkipEmptyParts);
    QStringList labels;
    for (const QString& line : lines) {
        if (line.startsWith("'")) continue;
        const QString label = line.section(' ', 0, 0);
        if (!label.isEmpty()) labels << label;
        EXPECT_TRUE(line.mid(line.indexOf("DATA")).startsWith("DATA  $")) << line.toStdString();
    }
    EXPECT_EQ(labels, QStringList({"Digits", "Capitals"}));
    EXPECT_EQ(lines.size(), 2 + 10 + 6);
    for (const QString& label : labels) {
        std::string why;
        EXPECT_TRUE(IsPbasicName(label.toStdString(), why)) << why;
    }
    const Outcome reserved = Run({"export", small, "--format", "pbasic", "--label", "Lookup"});
    EXPECT_EQ(reserved.code, 2);
    EXPECT_EQ(reserved.err, "dotsmith-cli: export: --label: 'Lookup' is a word PBASIC reserves\n");
}

using testing::kMemoryBoundKb;
using testing::RunMeasured;

// An endless stream through "-": a valid header, then character lines, more
// than the memory bound (a command that held them would fail it, not hang).
TEST_F(BudgetTest, EndlessStandardInputIsNotHeldInMemory) {
    signal(SIGPIPE, SIG_IGN);  // the writer finds the pipe closed when the command is done
    for (const QStringList& args :
         {QStringList{"check", "-"}, QStringList{"show", "-"}, QStringList{"info", "-"}}) {
        int pipeFds[2];
        ASSERT_EQ(pipe2(pipeFds, O_CLOEXEC), 0);  // the command gets only the read end
        std::thread writer([fd = pipeFds[1]] {
            const std::string header = "' 8, 8, 65, 66\r\n";
            const std::string line(4096, '$');
            bool open = write(fd, header.data(), header.size()) > 0;
            for (long sent = 0; open && sent < 4 * kMemoryBoundKb * 1024; sent += line.size())
                open = write(fd, line.data(), line.size()) > 0;
            close(fd);
        });
        const auto [code, peakKb] = RunMeasured(args, pipeFds[0], folder.filePath("out.txt"));
        close(pipeFds[0]);  // ends the writer if the command stopped reading
        writer.join();
        EXPECT_NE(code, -1) << args.join(' ').toStdString();
        EXPECT_LT(peakKb, kMemoryBoundKb) << args.join(' ').toStdString();
    }
}

// A 3 GB sparse file, made in the test's own folder.
TEST_F(BudgetTest, AHugeFileIsOneProblemAndNotReadOn) {
    const QString path = folder.filePath("huge.imp");
    QFile huge(path);
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(3LL << 30));
    huge.close();
    const auto [code, peakKb] = RunMeasured({"check", path}, -1, folder.filePath("out.txt"));
    EXPECT_EQ(code, 1);
    EXPECT_LT(peakKb, kMemoryBoundKb);
    const Outcome check = Run({"check", path});
    EXPECT_EQ(check.out, path +
                             ": larger than any image map can be (over 1048576 bytes); "
                             "not read further\n");
}

}  // namespace
}  // namespace dotsmith::cli
