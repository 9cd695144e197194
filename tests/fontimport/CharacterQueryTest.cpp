/*
 * Checks how typed text is turned into one code point, and how a character is named back. Tables
 * of queries run through FindCharacter: one expects a code point and an empty error, the other
 * expects -1 and the exact refusal for surrogate codes. Single tests cover the remaining refusals,
 * the shortening of long text in a message, and CharacterName.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "fontimport/CharacterQuery.h"

using namespace dotsmith;

namespace {

struct QueryCase {
    const char* name;
    const char* text;
    int codePoint;
};

void PrintTo(const QueryCase& c, std::ostream* out) {
    *out << c.name;
}

// The order in which readings are tried shows in the short texts: "7" is the character itself,
// code 55, while "08" is the decimal number 8 and "65" is A. "e acute" fits both U+00C9 and
// U+00E9, and the lower code wins. A name may stop inside a word, as "zh" does. U+D7FF and U+E000
// are the neighbours of the refused surrogates.
const QueryCase kQueries[] = {
    {"Decimal", "1040", 0x410},
    {"Hexadecimal", "0x410", 0x410},
    {"CodePoint", "U+0410", 0x410},
    {"CodePointLowerCase", "u+20ac", 0x20AC},
    {"CharacterItself", "\xD0\x96", 0x416},  // Ж
    {"LatinLetter", "A", 'A'},
    {"LoneDigit", "7", '7'},  // the digit itself: a font of digits asks for them so
    {"TwoDigits", "08", 8},
    {"HexadecimalDigit", "0x8", 8},
    {"CodePointDigit", "U+0008", 8},
    {"DecimalCode", "65", 'A'},
    {"WordsOfTheName", "e acute", 0xC9},  // the lowest that has both words
    {"WholeName", "latin small letter e with acute", 0xE9},
    {"PartOfAName", "cyrillic capital letter zh", 0x416},  // ZHE
    {"SpacesAround", "  U+0041 ", 'A'},
    {"Euro", "euro sign", 0x20AC},
    {"BelowTheSurrogates", "U+D7FF", 0xD7FF},
    {"AboveTheSurrogates", "0xE000", 0xE000},
};

class CharacterQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(CharacterQueryTest, FindsTheCharacter) {
    const FoundCharacter found = FindCharacter(GetParam().text);
    EXPECT_EQ(found.error, "");
    EXPECT_EQ(found.codePoint, GetParam().codePoint);
}

INSTANTIATE_TEST_SUITE_P(Ways, CharacterQueryTest, ::testing::ValuesIn(kQueries),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares its name with the table's fixture without a clash, because gtest lists the table's tests
// under "Ways/CharacterQueryTest".
TEST(CharacterQueryTest, NamesWhatItCannotFind) {
    EXPECT_EQ(FindCharacter("U+110000").error, "\"U+110000\" is beyond Unicode (U+10FFFF)");
    // Checks the code alone, so the wording of this refusal is left open.
    EXPECT_EQ(FindCharacter("0xZZ").codePoint, -1);
    EXPECT_EQ(FindCharacter("no such glyph name at all").error,
              "no character is \"no such glyph name at all\": give 65, 0x41, U+0041, the "
              "character A or words of its name");
    EXPECT_EQ(FindCharacter("   ").error, "nothing was given");
}

// A pasted page is quoted by its first characters, never cut inside one.
TEST(CharacterQueryTest, QuotesALongTextCut) {
    // 100 characters in 200 bytes, which tells a limit in characters from one in bytes. The test
    // needs kQuotedCharacters to be below 100, or nothing would be cut.
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xc3\xa9";  // é
    // Two bytes for each character kept, then the ellipsis inside the closing quote.
    EXPECT_EQ(FindCharacter(accents).error,
              "no character is \"" + accents.substr(0, 2 * kQuotedCharacters) +
                  "\u2026\": give 65, 0x41, U+0041, the character A or words of its name");
    // Text of exactly the limit is quoted whole, without an ellipsis.
    const std::string sixty(kQuotedCharacters, 'q');
    EXPECT_EQ(FindCharacter(sixty).error,
              "no character is \"" + sixty +
                  "\": give 65, 0x41, U+0041, the character A or words of its name");
}

struct RefusedQuery {
    const char* name;
    const char* text;
    const char* error;
};

void PrintTo(const RefusedQuery& c, std::ostream* out) {
    *out << c.name;
}

class SurrogateQueryTest : public ::testing::TestWithParam<RefusedQuery> {};

// A surrogate code is no character: Go to finds none, and so adds no glyph there.
TEST_P(SurrogateQueryTest, IsNoCharacter) {
    const FoundCharacter found = FindCharacter(GetParam().text);
    EXPECT_EQ(found.codePoint, -1);
    EXPECT_EQ(found.error, GetParam().error);
}

// Both ends of the range, and one code from inside it: 56320 is 0xDC00, and the message gives it
// in U+ form however it was typed.
const RefusedQuery kSurrogates[] = {
    {"First", "U+D800", "U+D800 is a surrogate code (U+D800 to U+DFFF), which is no character"},
    {"LastInHexadecimal", "0xDFFF",
     "U+DFFF is a surrogate code (U+D800 to U+DFFF), which is no character"},
    {"Decimal", "56320", "U+DC00 is a surrogate code (U+D800 to U+DFFF), which is no character"},
};

INSTANTIATE_TEST_SUITE_P(Codes, SurrogateQueryTest, ::testing::ValuesIn(kSurrogates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CharacterQueryTest, NamesACharacter) {
    EXPECT_EQ(CharacterName(0xC9), "LATIN CAPITAL LETTER E WITH ACUTE");
    // A character without a name gives an empty string, not an error text.
    EXPECT_EQ(CharacterName(0xE000), "");  // private use
}

}  // namespace
