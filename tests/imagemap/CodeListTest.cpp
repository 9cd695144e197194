#include <gtest/gtest.h>

#include <ostream>

#include "imagemap/CodeList.h"

namespace dotsmith {
namespace {

struct ListCase {
    const char* name;
    const char* text;
    std::vector<int> codes;  // empty: refused with the message below
    const char* error;
};

void PrintTo(const ListCase& c, std::ostream* out) {
    *out << c.name;
}

class CodeListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(CodeListTest, GivesTheCodesOrNamesTheBadPart) {
    const ListCase& c = GetParam();
    std::string error;
    const auto codes = ParseCodeList(c.text, error);
    if (c.codes.empty()) {
        EXPECT_FALSE(codes.has_value());
        EXPECT_EQ(error, c.error);
    } else {
        ASSERT_TRUE(codes.has_value()) << error;
        EXPECT_EQ(*codes, c.codes);
    }
}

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
};

INSTANTIATE_TEST_SUITE_P(Texts, CodeListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
