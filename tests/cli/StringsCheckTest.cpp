// check FONT --strings FILE: a firmware's strings against the font, each
// problem at its line and column, widths as each format draws them.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/cli/CliOutcome.h"
#include "tests/support/Files.h"
#include "tests/support/Glyph.h"

namespace dotsmith::cli {
namespace {

struct StringsCase {
    const char* name;
    // Bytes, not text, so that broken UTF-8 and "\r\n" reach the file unchanged. Where a letter
    // from A to F follows a \x escape the literal is split, or the escape would take the letter in
    // as another hex digit.
    QByteArray strings;
    // Without --format a line is measured in cells, 5 pixels a character here. With gfx, A and C
    // advance 4 each, so ACA (12) passes a width of 14 and ACAC (16) does not.
    QStringList options;
    // A problem starts with line:column, the summary with a space. Several lines are joined by
    // '\n', with none needed at the end.
    QString out;  // each line after "FILE:"
    // 0 when the strings are drawn in full, 1 when a problem is reported.
    int code;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StringsCase.
void PrintTo(const StringsCase& c, std::ostream* out) {
    *out << c.name;
}

class StringsCheckTest : public ::testing::TestWithParam<StringsCase> {
protected:
    void SetUp() override {
        // 5 x 7, codes 32 and 65 to 67: A and C three columns of ink, B empty.
        FontMap font;
        font.SetDefaults();
        // The range also takes in 32 to 64, left without dots: a space passes as drawn, while the
        // empty B is a problem.
        font.ApplySettings(5, 7, 32, 67, 0);
        testing::DrawGlyph(font, 65, {".....", "..#..", ".#.#.", ".###.", ".#.#.", ".#.#."});
        testing::DrawGlyph(font, 67, {".....", "..##.", ".#...", ".#...", ".#...", "..##."});
        std::ostringstream text;
        WriteImageMap(text, font);
        // The command takes a path, so the font goes through a real file in image map form.
        fontPath = testing::WriteFile(folder, "font.imp", QByteArray::fromStdString(text.str()));
    }
    // Deleted with its files when the fixture is destroyed, so fontPath is good only during its
    // own test.
    QTemporaryDir folder;
    QString fontPath;
};

// Columns count characters, not bytes: in "\xc3\xa9" "A\xc3(" the bad byte is the fourth but is
// reported at column 3. The problem found before it on that line is still listed.
TEST_P(StringsCheckTest, ReportsEachProblemWhereItIs) {
    const StringsCase& c = GetParam();
    const QString strings = testing::WriteFile(folder, "strings.txt", c.strings);
    const auto outcome =
        testing::RunCliCaptured(QStringList{"check", fontPath, "--strings", strings} + c.options);
    EXPECT_EQ(outcome.code, c.code) << outcome.err.toStdString();
    QString expected;
    for (const QString& line : c.out.split('\n', Qt::SkipEmptyParts))
        expected += strings + ":" + line + "\n";
    // The whole output is compared, so an extra line fails too, such as a summary after a problem.
    EXPECT_EQ(outcome.out, expected);
}

// ACA is 15 pixels in cells, 12 as GFX draws it (three columns and one each).
const StringsCase kCases[] = {
    {"AllDrawn", "ACA\nA C\n", {}, " 2 strings drawn in full, the widest 15 pixels in cells", 0},
    {"EmptyGlyph", "AB\n", {}, "1:2: 'B' (66) has no dots in the font", 1},
    {"OutsideTheRange",
     "A\xc3\xa9\n",
     {},
     "1:2: '\xc3\xa9' (233) is not in the font (codes 32 to 67)",
     1},
    {"NoCode", "A\xe2\x82\xac\n", {}, "1:2: '\xe2\x82\xac' has no code from 0 to 255", 1},
    {"ThroughAnEncoding",
     "\xc3\xa9\n",
     {"--encoding", "cp437"},
     "1:1: '\xc3\xa9' (130) is not in the font (codes 32 to 67)",
     1},
    {"TooWideInCells",
     "ACA\nC\n",
     {"--width", "14"},
     "1:1: the line is 15 pixels wide, more than 14",
     1},
    {"FitsAsGfxDrawsIt",
     "ACA\nC\n",
     {"--width", "14", "--format", "gfx"},
     " 2 strings drawn in full, the widest 12 pixels as gfx draws them",
     0},
    {"TooWideAsGfx",
     "ACAC\n",
     {"--width", "14", "--format", "gfx"},
     "1:1: the line is 16 pixels wide, more than 14",
     1},
    {"CellsForU8g2",
     "ACA\r\n",
     {"--width", "14", "--format", "u8g2"},
     "1:1: the line is 15 pixels wide, more than 14",
     1},
    // TFT_eSPI moves (ascent + descent) * 2 / 7 for a space, 2 of a cell 7 tall.
    {"SpaceAsVlwDrawsIt",
     "A A\nC\n",
     {"--width", "12", "--format", "vlw"},
     " 2 strings drawn in full, the widest 12 pixels as vlw draws them",
     0},
    {"NotUtf8", "A\xff\n", {}, "1:2: the line is not UTF-8 at byte 0xFF", 1},
    {"NotUtf8AfterFour",
     "ACCA\xff"
     "C\n",
     {},
     "1:5: the line is not UTF-8 at byte 0xFF",
     1},
    {"NotUtf8AfterAnAccent",
     "A\n\xc3\xa9"
     "A\xc3(\n",
     {},
     "2:1: '\xc3\xa9' (233) is not in the font (codes 32 to 67)\n"
     "2:3: the line is not UTF-8 at byte 0xC3",
     1},
    {"CutAtTheEnd", "AC\xe2\x82", {}, "1:3: the line is not UTF-8 at byte 0xE2", 1},
    {"Surrogate", "A\xed\xa0\x80\n", {}, "1:2: the line is not UTF-8 at byte 0xED", 1},
};

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Strings, StringsCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith::cli
