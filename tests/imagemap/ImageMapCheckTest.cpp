/*
 * Feeds whole image-map texts to CheckImageMap and compares the problems it returns: their order,
 * line, column, message and whether they are only warnings. Lines and columns count from 1. The
 * broken files are compared by their first problem alone, since one mistake may lead to others,
 * while the files cut off inside a character's line must give exactly one error besides the
 * missing line end. Each table row is one text with the place and message expected for it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "imagemap/ImageMapCheck.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

using testing::CrLf;

TEST(CheckTest, WorkedExampleIsClean) {
    EXPECT_TRUE(CheckImageMap(testing::kWorkedExample).empty());
}

// What the editor reads the same but does not write is a warning, once per place.
TEST(CheckTest, LineFeedsAloneAndLowerCaseDigitsAreWarnings) {
    const auto problems = CheckImageMap("' 1, 8, 65, 65\nFONT  DATA  $0a\n");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[0].message, "lines end with LF alone; the editor writes CR LF");
    EXPECT_TRUE(problems[0].warning);
    EXPECT_EQ(problems[1].line, 2);
    EXPECT_EQ(problems[1].column, 13);
    EXPECT_EQ(problems[1].message, "lower-case hexadecimal digits; the editor writes upper case");
    EXPECT_TRUE(problems[1].warning);
}

struct BrokenCase {
    const char* name;
    std::string text;
    int line;
    int column;
    const char* message;  // the start of the first problem's message
};

// Parameterised tests list a row by its name.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFileTest, ReportsTheFirstProblemWhereItIs) {
    const BrokenCase& c = GetParam();
    const auto problems = CheckImageMap(c.text);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0].line, c.line);
    EXPECT_EQ(problems[0].column, c.column);
    // Only as much of the message is compared as the table row gives, so a row may stop before the
    // details. The full message is printed on failure.
    EXPECT_EQ(problems[0].message.substr(0, std::string(c.message).size()), c.message)
        << problems[0].message;
}

// The header of a font with one column, height 8 and the single code 65. It must stay above the
// table, because objects at namespace scope in one file are initialised in order and the rows copy
// its text.
const std::string kOne = "' 1, 8, 65, 65\r\n";

// A byte that is wrong is reported at its "$", a missing one just past the end of the line: "FONT
// DATA  $01" has 15 characters, so TooFewBytes expects column 16. A missing line is reported on
// the line after the last one found. The limit for bits follows from the height: 7 rows use bits 0
// to 6, so $80, bit 7, is too high, and with 12 rows $10, $00 is 0x1000, bit 12, one above the
// highest bit in use.
const BrokenCase kBrokenCases[] = {
    {"Empty", "", 1, 1, "the file is empty"},
    {"HeaderWithoutSpaces", CrLf({"'1,8,65,65", "FONT  DATA  $01"}), 1, 1,
     "header is not of the form"},
    {"HeaderCommaWithoutSpace", CrLf({"' 1,8, 65, 65", "FONT  DATA  $01"}), 1, 4,
     "header is not of the form ' WIDTH, HEIGHT, FIRST, LAST: expected a comma and a space"},
    {"HeaderTrailingText", CrLf({"' 1, 8, 65, 65 x", "FONT  DATA  $01"}), 1, 15,
     "header is not of the form ' WIDTH, HEIGHT, FIRST, LAST: unexpected text"},
    {"WidthOutOfRange", CrLf({"' 33, 8, 65, 65"}), 1, 3, "width 33 is outside 1 to 32"},
    {"LastOutOfRange", CrLf({"' 1, 8, 65, 300"}), 1, 13, "last character 300 is outside 0 to 255"},
    {"HugeNumberAsWritten", CrLf({"' 1, 8, 65, 99999999999"}), 1, 13,
     "last character 99999999999 is outside 0 to 255"},
    {"TooFewLines", CrLf({"' 1, 8, 65, 67", "FONT  DATA  $01", "      DATA  $01"}), 4, 1,
     "the header's range 65 to 67 needs 3 character lines, found 2"},
    {"TooManyLines", CrLf({"' 1, 8, 65, 65", "FONT  DATA  $01", "      DATA  $01"}), 3, 1,
     "line beyond the header's range 65 to 65"},
    {"FirstLabel", kOne + CrLf({"      DATA  $01"}), 2, 1,
     "the first character's line must begin with \"FONT  \""},
    {"OtherLabel", CrLf({"' 1, 8, 65, 66", "FONT  DATA  $01", "FONT  DATA  $01"}), 3, 1,
     "the label field must be six spaces"},
    {"MissingData", kOne + CrLf({"FONT  DAT   $01"}), 2, 7, "missing \"DATA \""},
    {"TooFewBytes", CrLf({"' 2, 8, 65, 65", "FONT  DATA  $01"}), 2, 16,
     "expected 2 bytes (1 per column, 2 columns), found 1"},
    {"TooManyBytes", kOne + CrLf({"FONT  DATA  $01, $02"}), 2, 21,
     "expected 1 bytes (1 per column, 1 columns), found 2"},
    {"OneDigit", kOne + CrLf({"FONT  DATA  $1"}), 2, 13,
     "a byte must be \"$\" and two hexadecimal digits"},
    {"ThreeDigits", CrLf({"' 2, 8, 65, 65", "FONT  DATA  $001, $02"}), 2, 13, "a byte must be"},
    {"NoDollar", kOne + CrLf({"FONT  DATA  01"}), 2, 13, "a byte must be"},
    {"NoSpaceAfterComma", CrLf({"' 2, 8, 65, 65", "FONT  DATA  $01,$02"}), 2, 17,
     "expected a space before the byte"},
    {"TrailingSpace", kOne + CrLf({"FONT  DATA  $01 "}), 2, 16, "expected a comma"},
    {"BitsAboveHeight", CrLf({"' 2, 7, 65, 65", "FONT  DATA  $01, $80"}), 2, 18,
     "column 1 of character 65 sets bits above the character height of 7"},
    {"BitsAboveHeightTwoBytes", CrLf({"' 1, 12, 65, 65", "FONT  DATA  $10, $00"}), 2, 13,
     "column 0 of character 65 sets bits above the character height of 12"},
    {"MixedLineEnds", "' 1, 8, 65, 66\r\nFONT  DATA  $01\n      DATA  $01\r\n", 2, 16,
     "line ends with LF where the first line ends with CR LF"},
    {"NoFinalLineEnd", "' 1, 8, 65, 65\r\nFONT  DATA  $01", 2, 16, "the last line has no line end"},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that ends inside a character's line says so, and what it lacks,
// where a line with its end would have a misformed or missing byte.
class CutFileTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(CutFileTest, SaysWhichCharacterItEndsInside) {
    const BrokenCase& c = GetParam();
    const auto problems = CheckImageMap(c.text);
    std::vector<Problem> errors;
    // These texts also lack their last line end, which is reported as a problem of its own. It is
    // left out here together with the warnings, so that the count shows the cut is reported once
    // and not again as a misformed byte.
    for (const Problem& problem : problems)
        if (!problem.warning && problem.message != "the last line has no line end")
            errors.push_back(problem);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].message);
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].column, c.column);
    // The whole message is compared, unlike in BrokenFileTest, because the character's code and
    // the number of bytes it lacks are what these cases are about.
    EXPECT_EQ(errors[0].message, c.message);
}

const std::string kThree = "' 3, 10, 65, 66\r\nFONT  DATA  $02, $01, $00, $20, $00, $00\r\n";

// The column is the one just past the last character of the file. Only whole bytes count as
// present: in InsideAByte the text stops after "$00, $0", so one byte is there and 5 of 6 are
// lacking, at column 20.
const BrokenCase kCutCases[] = {
    {"AfterASpace", kThree + "      DATA  $00, $00, ", 3, 23,
     "the file ends inside the line of character 66, which lacks 4 of its 6 bytes"},
    {"AfterAComma", kThree + "      DATA  $00, $00,", 3, 22,
     "the file ends inside the line of character 66, which lacks 4 of its 6 bytes"},
    {"InsideAByte", kThree + "      DATA  $00, $0", 3, 20,
     "the file ends inside the line of character 66, which lacks 5 of its 6 bytes"},
    {"AfterTheKeyword", kThree + "      DATA  ", 3, 13,
     "the file ends inside the line of character 66, which lacks 6 of its 6 bytes"},
    {"InsideTheOnlyLine", "' 2, 8, 65, 65\r\nFONT  DATA  $01", 2, 16,
     "the file ends inside the line of character 65, which lacks 1 of its 2 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Files, CutFileTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckTest, ReportsEveryProblemInOrder) {
    const auto problems = CheckImageMap(
        CrLf({"' 1, 7, 65, 67", "      DATA  $80", "      DATA  $1", "      DATA  $01"}));
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].line, 2);
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_EQ(problems[1].column, 13);
}

}  // namespace
}  // namespace dotsmith
