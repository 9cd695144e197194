/*
 * Checks how a line of font data text is cut into tokens and how a token becomes a number. Two
 * tables of named cases feed parameterised tests, one calling Next() repeatedly and one calling
 * ParseHexToken(). Plain tests cover token text and the data part taken from a full line.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "imagemap/Tokens.h"

namespace dotsmith {
namespace {

struct FindCase {
    const char* name;
    const char* text;
    // Counts from zero, so n + 1 calls of Next() reach the token.
    int n;
    int expected;  // offset, or -1 for no token
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const FindCase& c, std::ostream* out) {
    *out << c.name;
}

class TokenizerTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(TokenizerTest, FindsTheNthSpaceDelimitedToken) {
    const FindCase& c = GetParam();
    Tokenizer tokens(c.text);
    std::optional<Token> found;
    // Only the last result is kept: for n = 2 the first two tokens are passed over unchecked.
    for (int i = 0; i <= c.n; ++i) found = tokens.Next();
    if (c.expected < 0) {
        EXPECT_FALSE(found.has_value());
    } else {
        // ASSERT leaves the test here, so an empty optional is not dereferenced below.
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->offset, static_cast<std::size_t>(c.expected));
    }
}

// Offsets count from the start of the text and point past a '$': in "  $02, $01" the '$' is at 2,
// so the token is at 3. A brace is passed over only before the first token; later it starts the
// token itself, hence 6.
const FindCase kFindCases[] = {
    {"FirstAfterDollar", "  $02, $01", 0, 3},
    {"SecondAfterComma", "  $02, $01", 1, 8},
    {"PastTheLast", "  $02, $01", 2, -1},
    {"BraceSkippedAtStart", " {$0A, $0B", 0, 3},
    {"BraceNotSkippedLater", " $0A, {$0B", 1, 6},
    {"CommasDoNotSeparate", " $01,$02 $03", 1, 10},
    {"SpacesOnly", "     ", 0, -1},
    {"Empty", "", 0, -1},
    {"TrailingSpacesNoToken", " $01   ", 1, -1},
    {"BareHex", " 1F 20", 1, 4},
};

INSTANTIATE_TEST_SUITE_P(Texts, TokenizerTest, ::testing::ValuesIn(kFindCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TokenizerTest, ATokenRunsToTheNextSpace) {
    Tokenizer tokens(DataPart("FONT  DATA  $0A, $0B,$0C"));
    EXPECT_EQ(tokens.Next()->text, "0A,");
    const auto second = tokens.Next();
    EXPECT_EQ(second->text, "0B,$0C");
    EXPECT_EQ(second->offset, 8u);  // within the data part, which starts at offset 10
    EXPECT_FALSE(tokens.Next().has_value());
}

TEST(TokenizerTest, ShortLinesHaveNoDataPart) {
    EXPECT_EQ(DataPart("FONT  DATA"), "");
    EXPECT_EQ(DataPart("FONT  DATA $01"), " $01");
}

struct ParseCase {
    const char* name;
    const char* text;
    std::uint32_t expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseHexTokenTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseHexTokenTest, ReadsAnUnsigned32BitHexNumber) {
    EXPECT_EQ(ParseHexToken(GetParam().text), GetParam().expected);
}

// Reading stops at the first character that is no hex digit. A minus negates modulo 2^32, while a
// number too large gives 0xFFFFFFFF with either sign.
const ParseCase kParseCases[] = {
    {"TwoDigitsWithComma", "02,", 0x02},
    {"UpperCase", "FF", 0xFF},
    {"LowerCase", "ab", 0xAB},
    {"Wide", "1FF,", 0x1FF},
    {"Prefix", "0x1f", 0x1F},
    {"PrefixWithoutDigits", "0x,", 0},
    {"PlusSign", "+10", 0x10},
    {"MinusSignWraps", "-1", 0xFFFFFFFF},
    {"NoDigits", "zz", 0},
    {"Empty", "", 0},
    {"Largest", "FFFFFFFF", 0xFFFFFFFF},
    {"TooLarge", "123456789", 0xFFFFFFFF},
    {"NegativeTooLarge", "-123456789", 0xFFFFFFFF},
};

INSTANTIATE_TEST_SUITE_P(Tokens, ParseHexTokenTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
