// New fonts of one cell: empty, or drawn from a font file, with what they
// refuse and what they say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "fontimport/FontFile.h"
#include "fontimport/NewFont.h"
#include "fontimport/TextCodes.h"

namespace dotsmith {
namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Rows run from the top and blank margins stay in, so comparing them checks where a glyph lies in
// its cell as well as its shape.
std::vector<std::string> RowsOf(const PlacedGlyph& glyph) {
    std::vector<std::string> rows;
    for (int row = 0; row < glyph.height; ++row) {
        std::string text;
        for (int column = 0; column < glyph.width; ++column)
            text += glyph.Dot(column, row) ? '#' : '.';
        rows.push_back(text);
    }
    return rows;
}

// Leaves the font file and pixel size at their defaults; tests that draw set them afterwards.
// Ascent plus descent must make the height, as 13 + 3 = 16 does.
NewFontChoices Cell(int width, int height, int ascent, int descent, CodeSpans characters) {
    NewFontChoices choices;
    choices.width = width;
    choices.height = height;
    choices.ascent = ascent;
    choices.descent = descent;
    choices.characters = std::move(characters);
    return choices;
}

struct RefusedCase {
    const char* name;
    NewFontChoices choices;
    const char* error;  // a part of it
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, SaysWhyAndMakesNothing) {
    const RefusedCase& c = GetParam();
    const NewFont made = MakeNewFont(c.choices);
    EXPECT_NE(made.error.find(c.error), std::string::npos) << made.error;
    EXPECT_EQ(made.font.Size(), 0u);
}

// Each row breaks one rule and keeps the others, so the message can come from that rule alone: the
// cell 256 tall still has 250 + 6 = 256. In the last row the cell is within range, but 65,025 dots
// for each of over 60,000 characters come to some four billion.
const RefusedCase kRefused[] = {
    {"NoWidth", Cell(0, 16, 13, 3, {{'0', '9'}}), "from 1 x 1 to 255 x 255"},
    {"TallerThan255", Cell(8, 256, 250, 6, {{'0', '9'}}), "from 1 x 1 to 255 x 255"},
    {"NoBaselineRow", Cell(8, 16, 0, 16, {{'0', '9'}}), "a row at least"},
    {"LineShorterThanCell", Cell(8, 16, 10, 3, {{'0', '9'}}), "make the cell's height, 16"},
    {"NoCharacters", Cell(8, 16, 13, 3, {}), "no characters"},
    {"MoreDotsThanAFontHolds", Cell(255, 255, 200, 55, {{0, 0xFFFF}}), "more than a font holds"},
};

INSTANTIATE_TEST_SUITE_P(NewFont, RefusedTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows count downwards with the baseline row at 0, so 44 rows of ascent run from -43 to 0 and 12
// of descent from 1 to 12, 56 in all.
TEST(NewFontTest, EmptyGlyphsFillTheCellOnTheLine) {
    const NewFont made = MakeNewFont(Cell(40, 56, 44, 12, {{'0', '9'}}));
    ASSERT_EQ(made.error, "");
    EXPECT_EQ(made.font.ascent, 44);
    EXPECT_EQ(made.font.descent, 12);
    ASSERT_EQ(made.font.Size(), 10u);
    for (const auto& [codePoint, glyph] : made.font.Glyphs()) {
        EXPECT_EQ(glyph.x, 0);
        EXPECT_EQ(glyph.top, -43);  // the top row of the line
        EXPECT_EQ(glyph.width, 40);
        EXPECT_EQ(glyph.height, 56);
        EXPECT_EQ(glyph.advance, 40);
        EXPECT_EQ(std::count(glyph.dots.begin(), glyph.dots.end(), 0), 40 * 56);
    }
    EXPECT_TRUE(made.missing.Empty());
}

// tiny.bdf's A stands on the baseline in a 5 x 6 box; its g descends a row.
TEST(NewFontTest, DrawnGlyphsKeepTheirPlaceAgainstTheBaseline) {
    // Ascent 6 puts the baseline on the sixth row, index 5: A fills rows 0 to 5 and g ends on row
    // 6, which leaves row 7 blank for both.
    NewFontChoices choices = Cell(6, 8, 6, 2, {{'A', 'A'}, {'g', 'h'}});
    choices.drawnFrom = Bytes(DOTSMITH_TEST_DATA "/tiny.bdf");
    const NewFont made = MakeNewFont(choices);
    ASSERT_EQ(made.error, "");
    const std::vector<std::string> a = {"..#...", ".#.#..", "#...#.", "#####.",
                                        "#...#.", "#...#.", "......", "......"};
    const std::vector<std::string> g = {"......", "......", ".###..", "#..#..",
                                        ".###..", "...#..", "###...", "......"};
    EXPECT_EQ(RowsOf(*made.font.Glyph('A')), a);
    EXPECT_EQ(RowsOf(*made.font.Glyph('g')), g);
    // A character the file lacks is no error while others can be drawn: h is listed as missing and
    // still has a glyph in the font.
    EXPECT_EQ(made.missing, CodeSpans({{'h', 'h'}}));  // left empty
    ASSERT_TRUE(made.font.Glyph('h'));
    EXPECT_TRUE(made.clipped.Empty());
}

// A is 5 columns by 6 rows, the cell 3 by 4 without descent. The baseline holds its place, so the
// top two rows and the right two columns are lost. The font is still made, and the summary tells
// of the loss.
TEST(NewFontTest, ACellTooSmallClipsAndSaysWhich) {
    NewFontChoices choices = Cell(3, 4, 4, 0, {{'A', 'A'}});
    choices.drawnFrom = Bytes(DOTSMITH_TEST_DATA "/tiny.bdf");
    const NewFont made = MakeNewFont(choices);
    ASSERT_EQ(made.error, "");
    EXPECT_EQ(RowsOf(*made.font.Glyph('A')),
              (std::vector<std::string>{"#..", "###", "#..", "#.."}));
    EXPECT_EQ(made.clipped, CodeSpans({{'A', 'A'}}));
    const std::vector<std::string> summary = NewFontSummary(made, choices);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_NE(summary[1].find("clips the dots of U+0041"), std::string::npos) << summary[1];
}

// One absent character is only reported, but when none of those asked for has dots in the file,
// the whole font is refused.
TEST(NewFontTest, AFontWithoutDotsForTheCharactersIsRefused) {
    NewFontChoices choices = Cell(8, 8, 6, 2, {{0x410, 0x44F}});
    choices.drawnFrom = Bytes(DOTSMITH_TEST_DATA "/tiny.bdf");
    const NewFont made = MakeNewFont(choices);
    EXPECT_NE(made.error.find("no dots"), std::string::npos) << made.error;
    EXPECT_EQ(made.font.Size(), 0u);
}

TEST(NewFontTest, DigitsOfDejaVuSansAt56PixelsFitAClockCell) {
    if (!std::filesystem::exists(kDejaVu)) GTEST_SKIP() << kDejaVu << " is not installed";
    NewFontChoices choices = Cell(40, 56, 44, 12, {{'0', '9'}});
    choices.drawnFrom = Bytes(kDejaVu);
    choices.pixelSize = 56;
    const NewFont made = MakeNewFont(choices);
    ASSERT_EQ(made.error, "");
    ASSERT_EQ(made.font.Size(), 10u);
    EXPECT_TRUE(made.clipped.Empty());
    for (const auto& [codePoint, glyph] : made.font.Glyphs()) {
        // A glyph spans the whole 40 x 56 cell, so it must be cropped before its height or lowest
        // row says anything about the digit.
        const PlacedGlyph ink = CroppedToInk(glyph);
        // Digits of a 56 px font stand about 41 rows on the baseline, a round
        // one's overshoot a row below it.
        EXPECT_GE(ink.height, 38) << CodePointName(codePoint);
        EXPECT_GE(ink.top + ink.height - 1, 0) << CodePointName(codePoint);
        EXPECT_LE(ink.top + ink.height - 1, 1) << CodePointName(codePoint);
    }
    // At another size the same choices draw smaller digits.
    choices.pixelSize = 28;
    const NewFont smaller = MakeNewFont(choices);
    ASSERT_EQ(smaller.error, "");
    EXPECT_LT(CroppedToInk(*smaller.font.Glyph('8')).height, 25);
}

TEST(NewFontTest, ACodePageGivesItsCharacters) {
    const std::optional<CodeSpans> cp437 = CodePageCharacters("cp437");
    ASSERT_TRUE(cp437);
    EXPECT_EQ(cp437->Count(), 256u);
    EXPECT_TRUE(cp437->Contains(0x2591));  // the light shade
    EXPECT_FALSE(cp437->Contains(0xA4));
    const std::optional<CodeSpans> koi8 = CodePageCharacters("koi8-r");
    ASSERT_TRUE(koi8);
    EXPECT_TRUE(koi8->Contains(0x416));
    EXPECT_FALSE(CodePageCharacters("no-such-page"));
}

struct ListCase {
    const char* name;
    const char* text;
    std::optional<CodeSpans> characters;  // nothing: refused
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class CharacterListTest : public ::testing::TestWithParam<ListCase> {};

// A list must give either characters or an error: a refusal without a message fails here, and so
// does a message beside a good result.
TEST_P(CharacterListTest, ReadsCharactersCodesAndSpans) {
    const ListCase& c = GetParam();
    std::string error;
    const std::optional<CodeSpans> characters = ParseCharacterList(c.text, error);
    EXPECT_EQ(characters, c.characters) << error;
    EXPECT_EQ(error.empty(), c.characters.has_value()) << error;
}

// A single digit is the character, so 8 means code 56, while two or more digits are a decimal
// code. In "--/" the first hyphen starts the span and the second joins it, giving the three
// characters from 0x2D to 0x2F. A span across the surrogates is split into U+D000 to U+D7FF and
// U+E000 alone, but a surrogate by itself is refused. 0x110000 is one past the last code point.
const ListCase kLists[] = {
    {"DigitsAndCapitals", "0-9, A-Z", CodeSpans{{'0', '9'}, {'A', 'Z'}}},
    {"LoneDigitIsTheDigit", "8", CodeSpans{{'8', '8'}}},
    {"TwoDigitsAreACode", "32-126", CodeSpans{{32, 126}}},
    {"HexAndUnicodeCodes", "0x41, U+0410-U+044F", CodeSpans{{0x41, 0x41}, {0x410, 0x44F}}},
    {"HyphenItself", "--/", CodeSpans{{'-', '/'}}},
    {"CharacterBeyondAscii", "\xC3\x80-\xC3\x85", CodeSpans{{0xC0, 0xC5}}},
    {"SpanLeavesOutSurrogates", "U+D000-U+E000",
     CodeSpans{{0xD000, kFirstSurrogate - 1}, {kLastSurrogate + 1, 0xE000}}},
    {"EmptyPartsPassedOver", " , A,,", CodeSpans{{'A', 'A'}}},
    {"Backwards", "Z-A", std::nullopt},
    {"Word", "digits", std::nullopt},
    {"SurrogateAlone", "U+D800", std::nullopt},
    {"BeyondUnicode", "0x110000", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(NewFont, CharacterListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharactersOfTextTest, AreEachCharacterOnceWithoutLineEnds) {
    // The literal is split before C because a hex escape takes in every hex digit that follows:
    // joined, \xB0C would be read as one escape.
    const std::optional<CodeSpans> characters = CharactersOfText(
        "10:45\r\n\xC2\xB0"
        "C\n");
    ASSERT_TRUE(characters);
    EXPECT_EQ(*characters,
              CodeSpans({{'0', '1'}, {'4', '5'}, {':', ':'}, {'C', 'C'}, {0xB0, 0xB0}}));
    // \xE9 is a letter in Latin-1, but in UTF-8 it opens a three-byte sequence that this text
    // never completes, so the whole text is refused.
    EXPECT_FALSE(CharactersOfText("caf\xE9"));
}

class CharactersFileTest : public ::testing::Test {
protected:
    // The process id in the folder's name keeps test runs going on at the same time from deleting
    // each other's files.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("dotsmith-charsfile-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(CharactersFileTest, IsReadWholeUpToItsLimit) {
    const std::string strings = (folder_ / "strings.txt").string();
    std::ofstream(strings, std::ios::binary) << "Hello\nWorld\n";
    EXPECT_EQ(ReadCharactersFile(strings).text, "Hello\nWorld\n");
    const std::string large = (folder_ / "large.txt").string();
    // One byte over the limit is enough. A refused file gives no text at all, not its first part,
    // so a cut list cannot pass for a whole one.
    std::ofstream(large, std::ios::binary) << std::string(kLargestCharsFile + 1, 'a');
    const CharactersFile read = ReadCharactersFile(large);
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
    EXPECT_EQ(read.text, "");
    EXPECT_NE(ReadCharactersFile((folder_ / "absent.txt").string()).error, "");
    // A device that never ends is read no further than the limit.
    if (std::filesystem::exists("/dev/zero")) {
        EXPECT_NE(ReadCharactersFile("/dev/zero").error.find("larger than"), std::string::npos);
    }
}

}  // namespace
}  // namespace dotsmith
