/*
 * Reads image-map text into a FontMap and compares the settings, cells and status that result. The
 * fixture owns one font, set to its defaults before each test, and Read passes a string to
 * ReadImageMap as a stream, so tests can put dots into the font first and see which of them a load
 * replaces. Separate tables cover the header, files that are refused, the bytes of one character
 * line, and files that end too soon. The reader accepts much that is not in the written form, and
 * the tables record what it makes of such input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "imagemap/ImageMap.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

using testing::CrLf;
using testing::GlyphRows;
using testing::Rows;

class ImageMapReaderTest : public ::testing::Test {
protected:
    void SetUp() override { font->SetDefaults(); }
    ReadResult Read(const std::string& text) {
        // A string stream passes CR and LF on unchanged on every platform, so the reader itself
        // has to deal with both kinds of line end.
        std::istringstream in(text);
        return ReadImageMap(in, *font);
    }
    std::unique_ptr<FontMap> font = std::make_unique<FontMap>();
};

TEST_F(ImageMapReaderTest, WorkedExampleReadsBackToTheSameCells) {
    ASSERT_TRUE(Read(testing::kWorkedExample).ok());
    EXPECT_EQ(font->CharWidth(), 3);
    EXPECT_EQ(font->CharHeight(), 10);
    EXPECT_EQ(font->FirstChar(), 65);
    EXPECT_EQ(font->LastChar(), 66);
    EXPECT_EQ(GlyphRows(*font, 65, 3, 10), testing::kWorkedExample65);
    EXPECT_EQ(testing::CountSetCells(*font, 66), 0);
}

// Height 17 needs three bytes per column. The pattern moves with code, column and row, so mixed-up
// columns or codes would show: code 30 has rows 0, 5, 10 and 15 set in column 0 but rows 2, 7 and
// 12 in column 1, and code 31 begins at row 3.
TEST_F(ImageMapReaderTest, WrittenFontRoundTrips) {
    font->ApplySettings(7, 17, 30, 40, 0);
    for (int code = 30; code <= 40; ++code)
        for (int column = 0; column < 7; ++column)
            for (int row = 0; row < 17; ++row)
                font->SetCell(code, column, row, (code * 7 + column * 3 + row) % 5 == 0);
    std::ostringstream out;
    WriteImageMap(out, *font);
    auto expected = std::make_unique<FontMap>(*font);

    // Resets the font after the copy is taken, so that the settings and cells compared below have
    // to come from the text.
    font->SetDefaults();
    ASSERT_TRUE(Read(out.str()).ok());
    // The file does not hold the current character and the reader does not choose one, so it is
    // made equal before the comparison.
    font->SetCurChar(expected->CurChar());
    EXPECT_TRUE(testing::SameFont(*font, *expected));
}

TEST_F(ImageMapReaderTest, AcceptsLineFeedsAlone) {
    std::string text = testing::kWorkedExample;
    for (std::size_t pos; (pos = text.find('\r')) != std::string::npos;) text.erase(pos, 1);
    ASSERT_TRUE(Read(text).ok());
    EXPECT_EQ(GlyphRows(*font, 65, 3, 10), testing::kWorkedExample65);
}

// The file is 3 wide and 10 high for codes 65 and 66. Counting from 0, column 3 and row 10 are
// therefore the first ones it does not cover, and code 64 is the last one below its range.
TEST_F(ImageMapReaderTest, LeavesCellsOutsideTheFileAloneButClearsTheCurrentCharacter) {
    font->SelectChar(200);
    font->SetCell(200, 0, 0, 1);  // current before the load: cleared
    font->SetCell(64, 0, 0, 1);   // outside the range
    font->SetCell(65, 3, 0, 1);   // beyond the width
    font->SetCell(65, 0, 10, 1);  // beyond the height
    font->SetCell(65, 1, 1, 1);   // in use: replaced by the file
    ASSERT_TRUE(Read(testing::kWorkedExample).ok());
    // Code 200 is outside the file's range, so its dot is gone only because it was the current
    // character when the load began.
    EXPECT_EQ(font->Cell(200, 0, 0), 0);
    EXPECT_EQ(font->Cell(64, 0, 0), 1);
    EXPECT_EQ(font->Cell(65, 3, 0), 1);
    EXPECT_EQ(font->Cell(65, 0, 10), 1);
    EXPECT_EQ(font->Cell(65, 1, 1), 0);
    EXPECT_EQ(font->CurChar(), 200) << "the caller chooses the character to show";
}

struct HeaderCase {
    const char* name;
    const char* header;
    int settings[4];  // width, height, first, last after the read (defaults 32, 32, 0, 255)
};

// Parameterised tests list a row by its name.
void PrintTo(const HeaderCase& c, std::ostream* out) {
    *out << c.name;
}

// ImageMapReaderTest brings the font and Read, and WithParamInterface adds GetParam. TestWithParam
// would not do here, because it would bring in the gtest base class Test a second time.
class HeaderFormTest : public ImageMapReaderTest,
                       public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderFormTest, TakesTheNumbersItCanRead) {
    const HeaderCase& c = GetParam();
    font->SetCurChar(255);  // out of every range below, so nothing a line sets is cleared by it
    // The text has no character lines at all. A range without its lines is still a successful
    // read.
    ASSERT_TRUE(Read(CrLf({c.header})).ok());
    EXPECT_EQ(font->CharWidth(), c.settings[0]);
    EXPECT_EQ(font->CharHeight(), c.settings[1]);
    EXPECT_EQ(font->FirstChar(), c.settings[2]);
    EXPECT_EQ(font->LastChar(), c.settings[3]);
}

// Reading goes from left to right and stops at the first thing that does not fit, and the settings
// not reached keep their defaults. Spaces and tabs are skipped before a number but not before a
// comma, so "' 5 , 7, 1, 2" gives only the width. The first character of the line can be anything,
// and a last code below the first is taken as it stands.
const HeaderCase kHeaderCases[] = {
    {"WritersForm", "' 3, 10, 65, 66", {3, 10, 65, 66}},
    {"NoSpaces", "'3,10,65,66", {3, 10, 65, 66}},
    {"TabsAndExtraSpaces", "'\t3,  10,\t65,   66", {3, 10, 65, 66}},
    {"AnyFirstCharacter", "x 3, 10, 65, 66", {3, 10, 65, 66}},
    {"TrailingText", "' 3, 10, 65, 66 comment", {3, 10, 65, 66}},
    {"PlusSigns", "' +3, +10, 65, 66", {3, 10, 65, 66}},
    {"WidthOnly", "' 5", {5, 32, 0, 255}},
    {"WidthAndHeight", "' 5, 7", {5, 7, 0, 255}},
    {"SpaceBeforeCommaStops", "' 5 , 7, 1, 2", {5, 32, 0, 255}},
    {"GarbageAfterSecondStops", "' 5, 7, x, 2", {5, 7, 0, 255}},
    {"LastBelowFirst", "' 8, 8, 100, 50", {8, 8, 100, 50}},
};

INSTANTIATE_TEST_SUITE_P(Headers, HeaderFormTest, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::string text;
    ReadStatus status;
    const char* reason;
};

// Parameterised tests list a row by its name.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedFileTest : public ImageMapReaderTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

// A load that succeeds clears the current character, so code 65 is made current and given dots
// here. If the reader cleared or set anything before it had accepted the header, the comparison
// with the copy would fail.
TEST_P(RefusedFileTest, ChangesNothingAndSaysWhy) {
    const RefusedCase& c = GetParam();
    font->SelectChar(65);
    testing::DrawGlyph(*font, 65, {"##", "#."});
    auto before = std::make_unique<FontMap>(*font);
    const ReadResult result = Read(c.text);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.reason, c.reason);
    EXPECT_TRUE(testing::SameFont(*font, *before));
}

// The sizes 0 and 33 and the codes -1 and 256 are the nearest values outside the limits. A width
// of twenty digits is reported as 1000000000000, so a number too large to hold stays far out of
// range instead of wrapping round to a size that might be accepted.
const RefusedCase kRefusedCases[] = {
    {"EmptyFile", "", ReadStatus::NoHeader, "it is empty."},
    {"TextWithoutNumbers", CrLf({"hello world", "FONT  DATA  $01"}), ReadStatus::NoHeader,
     "its first line is not a header of the form ' WIDTH, HEIGHT, FIRST, LAST."},
    {"EmptyFirstLine", CrLf({"", "FONT  DATA  $01"}), ReadStatus::NoHeader,
     "its first line is not a header of the form ' WIDTH, HEIGHT, FIRST, LAST."},
    {"ZeroWidth", CrLf({"' 0, 8, 0, 0"}), ReadStatus::SizeOutOfRange,
     "its character width 0 is outside 1 to 32."},
    {"HeightTooLarge", CrLf({"' 8, 33, 0, 0"}), ReadStatus::SizeOutOfRange,
     "its character height 33 is outside 1 to 32."},
    {"HugeWidth", CrLf({"' 99999999999999999999, 8, 0, 0"}), ReadStatus::SizeOutOfRange,
     "its character width 1000000000000 is outside 1 to 32."},
    {"NegativeFirst", CrLf({"' 8, 8, -1, 5"}), ReadStatus::CodeOutOfRange,
     "its first character -1 is outside 0 to 255."},
    {"LastTooLarge", CrLf({"' 8, 8, 0, 256"}), ReadStatus::CodeOutOfRange,
     "its last character 256 is outside 0 to 255."},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LineCase {
    const char* name;
    std::string line;  // the character line of a 2-wide, 10-high font of code 65
    Rows expected;
};

// Parameterised tests list a row by its name.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class CharacterLineTest : public ImageMapReaderTest,
                          public ::testing::WithParamInterface<LineCase> {};

TEST_P(CharacterLineTest, ReadsTokensByPosition) {
    const LineCase& c = GetParam();
    testing::DrawGlyph(*font, 65, Rows(10, "##"));  // every line must replace these
    // Makes a character other than 65 current. Otherwise the clearing of the current character
    // could remove the old dots, and the test would not show that the line itself replaces them.
    font->SetCurChar(255);
    ASSERT_TRUE(Read(CrLf({"' 2, 10, 65, 65", c.line})).ok());
    EXPECT_EQ(GlyphRows(*font, 65, 2, 10), c.expected);
}

// Ten rows of two clear cells, the result of a line without bytes. It is defined above the table
// because the rows copy it while they are initialised.
const Rows kEmpty(10, "..");

// In a column of ten rows, row r is bit 9 - r. In Complete, $02, $01 makes 0x201, whose bits 9 and
// 0 are rows 0 and 9 of the first column, and $00, $20 makes 0x020, whose bit 5 is row 4 of the
// second. The first eleven characters of a line are passed over whatever they are, so ten x and a
// space serve as well as "FONT  DATA ", and a line shorter than that has no bytes.
const LineCase kLineCases[] = {
    {"Complete",
     "FONT  DATA  $02, $01, $00, $20",
     {"#.", "..", "..", "..", ".#", "..", "..", "..", "..", "#."}},
    {"LabelNeverExamined",
     "xxxxxxxxxx $02, $01, $00, $20",
     {"#.", "..", "..", "..", ".#", "..", "..", "..", "..", "#."}},
    // One token short: the second column is read one position early and its
    // last byte is missing, so it is not shifted for it.
    {"MissingToken",
     "FONT  DATA  $02, $01, $01",
     {"#.", "..", "..", "..", "..", "..", "..", "..", "..", "##"}},
    // $1FF or-ed in after the shift of $02: 0x200 | 0x1FF sets all ten rows.
    {"WideTokenOverlapsTheByteBefore",
     "FONT  DATA  $02, $1FF, $00, $00",
     {"#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#.", "#."}},
    {"HexPrefixAndLowerCase",
     "FONT  DATA  0x02, 0x01, $0, $ff",
     {"#.", "..", ".#", ".#", ".#", ".#", ".#", ".#", ".#", "##"}},
    {"MinusSignWrapsToAllBits", "FONT  DATA  $0, $-1, $0, $0", Rows(10, "#.")},
    {"ShorterThanElevenCharacters", "FONT  DATA", kEmpty},
    {"Empty", "", kEmpty},
};

INSTANTIATE_TEST_SUITE_P(Lines, CharacterLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// All three codes start out full, but the file has a line only for 65: eight columns of $FF, 64
// dots. Codes 66 and 67 must end up empty; 64 dots there would mean that the old cells were kept
// or that the line of 65 was used again.
TEST_F(ImageMapReaderTest, MissingLinesReadAsEmptyAndNeverReuseAnEarlierOne) {
    for (int code = 65; code <= 67; ++code) testing::DrawGlyph(*font, code, Rows(8, "########"));
    font->SetCurChar(255);
    ASSERT_TRUE(Read("' 8, 8, 65, 67\nFONT  DATA  $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF").ok());
    EXPECT_EQ(testing::CountSetCells(*font, 65), 64);
    EXPECT_EQ(testing::CountSetCells(*font, 66), 0);
    EXPECT_EQ(testing::CountSetCells(*font, 67), 0);
}

TEST_F(ImageMapReaderTest, OverlongLineIsReadInPieces) {
    // 1023 characters fill the first piece; the rest is the next code's line.
    std::string longLine = "FONT  DATA  $01" + std::string(1023 - 15, ' ');
    // "FONT  DATA  $01" has 15 characters, and 1008 spaces bring it to 1023. The second piece is
    // read by position like any other line, so it has to bring its own eleven characters before
    // its byte.
    ASSERT_TRUE(Read(CrLf({"' 1, 8, 65, 66", longLine + "      DATA  $80"})).ok());
    EXPECT_EQ(GlyphRows(*font, 65, 1, 8), Rows({".", ".", ".", ".", ".", ".", ".", "#"}));
    EXPECT_EQ(GlyphRows(*font, 66, 1, 8), Rows({"#", ".", ".", ".", ".", ".", ".", "."}));
}

// A file that ends before its range does, and what is said of it.
struct CutOffCase {
    const char* name;
    std::string text;  // of a 2-wide, 10-high font of codes 65 to 67
    const char* said;
};

void PrintTo(const CutOffCase& c, std::ostream* out) {
    *out << c.name;
}

class CutOffTest : public ImageMapReaderTest, public ::testing::WithParamInterface<CutOffCase> {};

// A file cut short still counts as read. What is missing is told by CutOffMessage, which is given
// the range of the header in addition to the result.
TEST_P(CutOffTest, NamesTheCodeReadInPartAndThoseMissing) {
    const CutOffCase& c = GetParam();
    const ReadResult result = Read(c.text);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(CutOffMessage(result, 65, 67), c.said);
}

const std::string kHeader = "' 2, 10, 65, 67\r\n";
const std::string kWhole = "FONT  DATA  $02, $01, $00, $20\r\n";
const std::string kNext = "      DATA  $02, $01, $00, $20\r\n";

// Two columns of height 10 take 4 bytes. A code whose line holds at least one whole byte is read
// in part, and an unfinished byte counts as lacking: "$02, $01, $0" lacks 1 of 4. A line that
// stops before its bytes, as in the last case, makes its code a missing one instead.
const CutOffCase kCutOffCases[] = {
    {"Whole", kHeader + kWhole + kNext + kNext, ""},
    {"InsideTheLastLine", kHeader + kWhole + kNext + "      DATA  $02, $01, $0",
     "the file ends early: its last whole character is code 66, and code 67 is read in part: "
     "it lacks 1 of its 4 bytes, read as 0"},
    {"AfterACommaOfTheLastLine", kHeader + kWhole + kNext + "      DATA  $02,",
     "the file ends early: its last whole character is code 66, and code 67 is read in part: "
     "it lacks 3 of its 4 bytes, read as 0"},
    {"InsideTheFirstLine", kHeader + "FONT  DATA  $02, $01",
     "the file ends early: it holds no whole character; code 65 is read in part: it lacks 2 of "
     "its 4 bytes, read as 0, and 2 more codes of the range 65 to 67 are missing, read as empty"},
    {"AtALineEnd", kHeader + kWhole,
     "the file ends early: its last whole character is code 65, and 2 codes of the range 65 to "
     "67 are missing, read as empty"},
    {"BeforeTheBytesOfTheLastLine", kHeader + kWhole + kNext + "      DATA",
     "the file ends early: its last whole character is code 66, and 1 code of the range 65 to "
     "67 is missing, read as empty"},
};

INSTANTIATE_TEST_SUITE_P(Files, CutOffTest, ::testing::ValuesIn(kCutOffCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
