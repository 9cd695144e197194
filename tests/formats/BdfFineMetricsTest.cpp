// Advances finer than a dot and kerning, kept in a BDF's comments of a fixed
// form: read back, restated where they changed, and the rest of a kept file
// left as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formats/bdf/BdfDocument.h"

namespace dotsmith {
namespace {

// The metrics are pasted in as they are, so they must bring their own line ends, the same as the
// end passed here. Six lines stand before them, which makes their first line number 7 in the
// messages.
std::string Bdf(const std::string& metrics, const std::string& end = "\n") {
    std::string text = "STARTFONT 2.1" + end + "FONT kerned" + end + "SIZE 8 72 72" + end +
                       "FONTBOUNDINGBOX 2 2 0 0" + end + "COMMENT drawn by hand" + end + "CHARS 2" +
                       end + metrics;
    // The two glyphs differ in name and code alone, 65 and 86. Their SWIDTH fits their DWIDTH: 4
    // dots of a font of 8 points at 72 dots an inch are half its size, or 500 thousandths.
    for (const char* glyph : {"A", "V"})
        text += std::string("STARTCHAR ") + glyph + end + "ENCODING " +
                std::to_string(static_cast<int>(glyph[0])) + end + "SWIDTH 500 0" + end +
                "DWIDTH 4 0" + end + "BBX 2 2 0 0" + end + "BITMAP" + end + "C0" + end + "40" +
                end + "ENDCHAR" + end;
    return text + "ENDFONT" + end;
}

const std::string kMetrics =
    "COMMENT dotsmith-advance U+0041 3.5625\n"
    "COMMENT dotsmith-kerning U+0041 U+0056 -1.25\n"
    "COMMENT dotsmith-kerning U+0056 U+0041 -0.0625\n";

TEST(BdfFineMetricsTest, ReadsTheCommentsIntoTheFont) {
    const BdfDocument read = ReadBdfDocument(Bdf(kMetrics));
    ASSERT_EQ(read.error, "");
    // The finer advance stands beside the whole one: 57 sixteenths are 3.5625 dots, which round to
    // the DWIDTH of 4. V has no comment, so its fine advance is its DWIDTH in sixteenths, 4 x 16 =
    // 64.
    EXPECT_EQ(read.font.Glyph('A')->FineAdvance(), 57);
    EXPECT_EQ(read.font.Glyph('A')->advance, 4);
    EXPECT_EQ(read.font.Glyph('V')->FineAdvance(), 64);
    EXPECT_EQ(read.font.kerning.Size(), 2u);
    EXPECT_EQ(read.font.kerning.Value('A', 'V'), -20);
    EXPECT_EQ(read.font.kerning.Value('V', 'A'), -1);
    EXPECT_EQ(WriteBdfDocument(read.font), Bdf(kMetrics));
}

// Changed, the comments are restated together before the first glyph, in
// the file's own line ends; taken away, they go and leave the file as it
// was without them.
TEST(BdfFineMetricsTest, RestatesOnlyTheComments) {
    std::string crlf;
    // Bdf() gives its line ends to its own lines and not to the metrics, so these are converted
    // first.
    for (const char c : kMetrics) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    BdfDocument read = ReadBdfDocument(Bdf(crlf, "\r\n"));
    ASSERT_EQ(read.error, "");
    // -24 sixteenths are -1.5 dots. The other two comments must come out with the values they had.
    read.font.kerning.Set('A', 'V', -24);
    EXPECT_EQ(WriteBdfDocument(read.font), Bdf("COMMENT dotsmith-advance U+0041 3.5625\r\n"
                                               "COMMENT dotsmith-kerning U+0041 U+0056 -1.5\r\n"
                                               "COMMENT dotsmith-kerning U+0056 U+0041 -0.0625\r\n",
                                               "\r\n"));
    read.font.kerning = Kerning();
    // The font hands out its glyphs for reading, so a change is made on a copy and set again under
    // the same code.
    PlacedGlyph a = *read.font.Glyph('A');
    a.fineAdvance.reset();
    read.font.SetGlyph(a);
    EXPECT_EQ(WriteBdfDocument(read.font), Bdf("", "\r\n"));
}

TEST(BdfFineMetricsTest, AKeptFileGainsThemBeforeItsFirstGlyph) {
    BdfDocument read = ReadBdfDocument(Bdf(""));
    ASSERT_EQ(read.error, "");
    // The pairs are set in the reverse of the order expected in the text, which shows that the
    // writer sorts them by code point.
    read.font.kerning.Set('V', 'A', -1);
    read.font.kerning.Set('A', 'V', -20);
    PlacedGlyph a = *read.font.Glyph('A');
    a.fineAdvance = 57;
    read.font.SetGlyph(a);
    EXPECT_EQ(WriteBdfDocument(read.font), Bdf(kMetrics));
}

// A DWIDTH changed by hand leaves its finer advance behind, and an advance
// of a glyph the file lacks is passed over; the file is still written back
// as it was, until the advances change.
TEST(BdfFineMetricsTest, AnAdvanceDwidthNoLongerRoundsToIsPassedOver) {
    // 5.5 cannot round to A's DWIDTH of 4, and the font has no U+0042, so neither line gives the
    // font anything.
    const std::string text =
        Bdf("COMMENT dotsmith-advance U+0041 5.5\nCOMMENT dotsmith-advance U+0042 1.5\n");
    BdfDocument read = ReadBdfDocument(text);
    ASSERT_EQ(read.error, "");
    // 4 dots x 16: the advance falls back to DWIDTH, and the 5.5 leaves no trace in the font.
    EXPECT_EQ(read.font.Glyph('A')->FineAdvance(), 64);
    EXPECT_EQ(read.warnings,
              (std::vector<std::string>{"line 7, column 1: the advance 5.5 of U+0041 is not its "
                                        "DWIDTH 4 rounded; DWIDTH is taken",
                                        "line 8, column 1: no glyph of U+0042 for its advance; "
                                        "the line is passed over"}));
    // Although neither line was taken, both are still written while the font is unchanged.
    EXPECT_EQ(WriteBdfDocument(read.font), text);
    PlacedGlyph v = *read.font.Glyph('V');
    // 57 sixteenths round to 4 dots, so V's DWIDTH line still holds. The change makes the writer
    // restate the comments from the font alone, and with that both lines passed over disappear.
    v.fineAdvance = 57;
    read.font.SetGlyph(v);
    EXPECT_EQ(WriteBdfDocument(read.font), Bdf("COMMENT dotsmith-advance U+0056 3.5625\n"));
}

// The line lacks its last line break, which the test adds. It may hold two comments with a break
// between them, where the fault is in the second.
struct LieCase {
    const char* name;
    const char* line;
    const char* error;
};

void PrintTo(const LieCase& c, std::ostream* out) {
    *out << c.name;
}

class BdfFineMetricsLieTest : public ::testing::TestWithParam<LieCase> {};

// The program's own lines are read strictly: a fault is named with its line
// and column, and nothing is read.
TEST_P(BdfFineMetricsLieTest, IsRefusedWithItsPlace) {
    const BdfDocument read = ReadBdfDocument(Bdf(std::string(GetParam().line) + "\n"));
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_EQ(read.font.Size(), 0u);
}

const LieCase kLieCases[] = {
    {"NoCodePoint", "COMMENT dotsmith-kerning A U+0056 -1",
     "line 7, column 26: dotsmith-kerning takes two code points (U+0041) and a distance in "
     "dots (-1.5)"},
    {"NoSixteenth", "COMMENT dotsmith-kerning U+0041 U+0056 -1.1",
     "line 7, column 40: dotsmith-kerning takes two code points (U+0041) and a distance in "
     "dots (-1.5)"},
    {"Surrogate", "COMMENT dotsmith-advance U+D800 1",
     "line 7, column 26: dotsmith-advance takes a code point (U+0041) and an advance in dots "
     "(7.5), to a sixteenth"},
    {"WordsAfter", "COMMENT dotsmith-advance U+0041 3.5 dots",
     "line 7, column 37: dotsmith-advance takes a code point (U+0041) and an advance in dots "
     "(7.5), to a sixteenth, and nothing after them"},
    {"PairTwice",
     "COMMENT dotsmith-kerning U+0041 U+0056 -1\nCOMMENT dotsmith-kerning U+0041 U+0056 -2",
     "line 8, column 9: a second kerning of U+0041 U+0056"},
    {"BeyondAGlyph", "COMMENT dotsmith-kerning U+0041 U+0056 -300",
     "line 7, column 40: the kerning of U+0041 U+0056, -300 dots, is beyond the 255 a pair may "
     "move"},
    {"AdvanceNegative", "COMMENT dotsmith-advance U+0041 -3.5",
     "line 7, column 33: an advance from 0 to 255 dots is read"},
    {"UnknownMark", "COMMENT dotsmith-mark ascent-B 10",
     "line 7, column 23: dotsmith-mark takes a mark (ascent-A, descent-g, ascent-(, "
     "descent-() and its row from the baseline (-8)"},
    {"MarkBeyondTheLine", "COMMENT dotsmith-mark descent-g -99999",
     "line 7, column 33: dotsmith-mark takes a mark (ascent-A, descent-g, ascent-(, "
     "descent-() and its row from the baseline (-8), within 1279 rows"},
    {"MarkTwice", "COMMENT dotsmith-mark descent-g -8\nCOMMENT dotsmith-mark descent-g -7",
     "line 8, column 9: a second descent-g"},
};

INSTANTIATE_TEST_SUITE_P(Lines, BdfFineMetricsLieTest, ::testing::ValuesIn(kLieCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
