/*
 * Checks how text lists of codes are parsed into codes or merged spans, how span sets add,
 * subtract and count, and how codes and spans are written back as text. Each group pairs a case
 * struct with a table of rows, and one parameterised test body runs once per row. A row's name
 * becomes part of the test's name through the generator given at instantiation. In the two parser
 * groups an empty expected result marks a row that must be refused, so the body then compares the
 * error text instead.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "imagemap/CodeList.h"

namespace dotsmith {
namespace {

struct ListCase {
    const char* name;
    const char* text;
    std::vector<int> codes;  // empty: refused with the message below
    const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ListCase. Without it, failures would show the parameter as raw bytes.
void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class CodeListTest : public ::testing::TestWithParam<ListCase> {};

// Because an empty list stands for refusal, a row cannot expect an accepted but empty result. The
// error text is compared only for refused rows; the "" in the others is not checked.
TEST_P(CodeListTest, GivesTheCodesOrNamesTheBadPart) {
    const ListCase& c = GetParam();
    std::string error;
    const auto codes = ParseCodeList(c.text, error);
    if (c.codes.empty()) {
        EXPECT_FALSE(codes.has_value());
        EXPECT_EQ(error, c.error);
    } else {
        // ASSERT leaves the test body on failure, so the dereference below never meets an empty
        // optional.
        ASSERT_TRUE(codes.has_value()) << error;
        EXPECT_EQ(*codes, c.codes);
    }
}

// Expected codes are ascending and without repeats whatever the order of the text:
// "250-0xFB,176,0x20" gives 32, 176, 250, 251. Refused rows quote only the offending part, so
// "32-126,9-3" names '9-3', and an empty part is quoted as ''.
const ListCase kListCases[] = {
    {"OneCode", "65", {65}, ""},
    {"Span", "65-68", {65, 66, 67, 68}, ""},
    {"HexSpan", "0xFE-0xff", {254, 255}, ""},
    {"MixedList", "250-0xFB,176,0x20", {32, 176, 250, 251}, ""},
    {"OverlapsOnce", "1-3,2-4", {1, 2, 3, 4}, ""},
    {"Zero", "0", {0}, ""},
    {"OneCodeSpan", "7-7", {7}, ""},
    {"TooLarge", "32-300", {}, "'32-300' is not a code or span of codes from 0 to 255"},
    {"Backwards", "32-126,9-3", {}, "the span '9-3' runs backwards"},
    {"NotANumber", "a-z", {}, "'a-z' is not a code or span of codes from 0 to 255"},
    {"EmptyPart", "32,,40", {}, "'' is not a code or span of codes from 0 to 255"},
    {"Negative", "-5", {}, "'-5' is not a code or span of codes from 0 to 255"},
    {"HexWithoutDigits", "0x", {}, "'0x' is not a code or span of codes from 0 to 255"},
    {"TrailingComma", "32,", {}, "'' is not a code or span of codes from 0 to 255"},
    {"SameSpanManyTimes", "1-3,1-3,2,1-3", {1, 2, 3}, ""},
};

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Texts, CodeListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

using Spans = std::vector<CodeSpans::Span>;

// Writes spans as "first-last" joined by commas, a single code included: {7, 7} becomes "7-7".
// Comparing these texts needs no equality operator for Span, and it is strict about order and
// merging: "0-3,4-9" does not equal "0-9".
std::string Written(const Spans& spans) {
    std::string text;
    for (const auto& span : spans)
        text += (text.empty() ? "" : ",") + std::to_string(span.first) + "-" +
                std::to_string(span.last);
    return text;
}

struct CodePointCase {
    const char* name;
    const char* text;
    Spans spans;  // empty: refused with the message below
    const char* error;
};

void PrintTo(const CodePointCase& c, std::ostream* out) {
    *out << c.name;
}

class CodePointListTest : public ::testing::TestWithParam<CodePointCase> {};

TEST_P(CodePointListTest, GivesTheSpansOrNamesTheBadPart) {
    const CodePointCase& c = GetParam();
    std::string error;
    const auto spans = ParseCodePointList(c.text, error);
    if (c.spans.empty()) {
        EXPECT_FALSE(spans.has_value());
        EXPECT_EQ(error, c.error);
    } else {
        ASSERT_TRUE(spans.has_value()) << error;
        EXPECT_EQ(Written(spans->Spans()), Written(c.spans));
    }
}

// Spans merge when they touch, not just when they overlap: 60-64, 65-70 and 71-80 become 60-80.
// Surrogates are cut out of a wider span, so 0xD000-0xE000 leaves 0xD000-0xD7FF and 0xE000 alone;
// a part with nothing else in it is refused.
const CodePointCase kCodePointCases[] = {
    {"AllOfUnicode", "0-0x10FFFF", {{0, 0xD7FF}, {0xE000, 0x10FFFF}}, ""},
    {"SameSpanTwoHundredTimes",
     [] {
         // Static, because the row keeps only the pointer from c_str(), which would dangle once a
         // local string was destroyed.
         static std::string text;
         for (int i = 0; i < 200; ++i) text += (i ? "," : "") + std::string("0-0x10FFFF");
         return text.c_str();
     }(),
     {{0, 0xD7FF}, {0xE000, 0x10FFFF}},
     ""},
    {"Cyrillic", "U+0410-U+044F", {{0x410, 0x44F}}, ""},
    {"TouchingSpansMerge", "65-70,71-80,60-64", {{60, 80}}, ""},
    {"ApartSpansStayApart", "0x43,0x41", {{0x41, 0x41}, {0x43, 0x43}}, ""},
    {"OverlapsMerge", "10-20,15-30,5-12", {{5, 30}}, ""},
    {"CrossesTheSurrogates", "0xD000-0xE000", {{0xD000, 0xD7FF}, {0xE000, 0xE000}}, ""},
    {"EndsOnAFirstSurrogate", "0xD7F0-0xD800", {{0xD7F0, 0xD7FF}}, ""},
    {"OneSurrogate",
     "0xD800",
     {},
     "'0xD800' is a surrogate code (U+D800 to U+DFFF), which is no character"},
    {"SurrogatesAlone",
     "65,U+DC00-U+DFFF",
     {},
     "'U+DC00-U+DFFF' is surrogate codes (U+D800 to U+DFFF), which are no characters"},
    {"BeyondUnicode",
     "0x110000",
     {},
     "'0x110000' is not a character or span of characters from U+0000 to U+10FFFF (as U+0410, "
     "0x410 or 1040)"},
    {"Backwards", "U+0100-U+00FF", {}, "the span 'U+0100-U+00FF' runs backwards"},
};

INSTANTIATE_TEST_SUITE_P(Texts, CodePointListTest, ::testing::ValuesIn(kCodePointCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Spans added in any order against a plain set of their codes.
struct SpansCase {
    const char* name;
    Spans added;
    Spans removed;  // taken away with Without
    Spans left;
};

void PrintTo(const SpansCase& c, std::ostream* out) {
    *out << c.name;
}

class CodeSpansTest : public ::testing::TestWithParam<SpansCase> {};

// The std::set is the model: it holds each code singly, so overlaps collapse by themselves. All
// additions come before all removals, on both sides.
TEST_P(CodeSpansTest, HoldsTheCodesOfASet) {
    const SpansCase& c = GetParam();
    CodeSpans spans;
    std::set<int> codes;
    for (const auto& span : c.added) {
        spans.Add(span.first, span.last);
        for (int code = span.first; code <= span.last; ++code) codes.insert(code);
    }
    CodeSpans cut;
    for (const auto& span : c.removed) {
        cut.Add(span.first, span.last);
        for (int code = span.first; code <= span.last; ++code) codes.erase(code);
    }
    const CodeSpans left = spans.Without(cut);
    EXPECT_EQ(Written(left.Spans()), Written(c.left));
    EXPECT_EQ(left.Count(), codes.size());
    // The rows use codes 0 to 50, so this range also probes just outside both ends.
    for (int code = -1; code <= 60; ++code)
        EXPECT_EQ(left.Contains(code), codes.count(code) > 0) << code;
    EXPECT_EQ(left.Codes(), std::vector<int>(codes.begin(), codes.end()));
}

// In CutsAcrossSpans, removing 5-25 shortens the first span to 0-4 and the second to 26-30, while
// removing 45 splits the third into 40-44 and 46-50.
const SpansCase kSpansCases[] = {
    {"Nothing", {}, {}, {}},
    {"OneCode", {{7, 7}}, {}, {{7, 7}}},
    {"InAnyOrder", {{30, 40}, {0, 3}, {10, 12}}, {}, {{0, 3}, {10, 12}, {30, 40}}},
    {"BridgedByALaterSpan", {{0, 3}, {10, 12}, {30, 40}, {2, 31}}, {}, {{0, 40}}},
    {"TouchingOnBothSides", {{0, 3}, {5, 9}, {4, 4}}, {}, {{0, 9}}},
    {"WithinAnother", {{0, 50}, {10, 20}}, {}, {{0, 50}}},
    {"HoleInTheMiddle", {{0, 50}}, {{10, 20}}, {{0, 9}, {21, 50}}},
    {"CutAtBothEnds", {{10, 20}}, {{0, 10}, {20, 30}}, {{11, 19}}},
    {"CutAway", {{10, 20}, {30, 40}}, {{5, 45}}, {}},
    {"CutsAcrossSpans",
     {{0, 10}, {20, 30}, {40, 50}},
     {{5, 25}, {45, 45}},
     {{0, 4}, {26, 30}, {40, 44}, {46, 50}}},
};

INSTANTIATE_TEST_SUITE_P(Sets, CodeSpansTest, ::testing::ValuesIn(kSpansCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct NamedCase {
    const char* name;
    Spans spans;
    const char* text;
};

void PrintTo(const NamedCase& c, std::ostream* out) {
    *out << c.name;
}

class SpansNamedTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(SpansNamedTest, NamesAFewSpansAndCountsTheRest) {
    CodeSpans spans;
    for (const auto& span : GetParam().spans) spans.Add(span.first, span.last);
    EXPECT_EQ(SpansNamed(spans), GetParam().text);
}

// In ManySpans eight of the ten spans are named and two counted; the total of 11 is nine single
// codes plus the pair 18-19. AllOfUnicode includes the surrogates, since Add is called directly:
// 0x10FFFF + 1 = 1,114,112.
const NamedCase kNamedCases[] = {
    {"OneCharacter", {{0x41, 0x41}}, "U+0041"},
    {"TwoCharacters", {{0x41, 0x42}}, "U+0041, U+0042"},
    {"AllOfUnicode", {{0, 0x10FFFF}}, "U+0000 to U+10FFFF (1,114,112 characters)"},
    {"ManySpans",
     {{0, 0}, {2, 2}, {4, 4}, {6, 6}, {8, 8}, {10, 10}, {12, 12}, {14, 14}, {16, 16}, {18, 19}},
     "U+0000, U+0002, U+0004, U+0006, U+0008, U+000A, U+000C, U+000E and 2 more spans "
     "(11 characters)"},
};

INSTANTIATE_TEST_SUITE_P(Lists, SpansNamedTest, ::testing::ValuesIn(kNamedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ListedCase {
    const char* name;
    std::vector<int> codes;
    const char* text;
};

void PrintTo(const ListedCase& c, std::ostream* out) {
    *out << c.name;
}

class ListCodesTest : public ::testing::TestWithParam<ListedCase> {};

TEST_P(ListCodesTest, NamesARunByItsEnds) {
    EXPECT_EQ(ListCodes(GetParam().codes), GetParam().text);
}

// Two neighbouring codes are listed singly; from three on, a run is written by its ends.
const ListedCase kListedCases[] = {
    {"One", {65}, "65"},
    {"TwoInARow", {65, 66}, "65, 66"},
    {"Run", {65, 66, 67}, "65 to 67"},
    {"Mixed",
     [] {
         std::vector<int> codes{9, 65, 66};
         for (int code = 200; code <= 255; ++code) codes.push_back(code);
         return codes;
     }(),
     "9, 65, 66, 200 to 255"},
};

INSTANTIATE_TEST_SUITE_P(Codes, ListCodesTest, ::testing::ValuesIn(kListedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
