/*
 * Splits texts with LineReader and compares the lines it hands out, including where it breaks
 * lines that are too long.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <vector>

#include "imagemap/LineReader.h"

namespace dotsmith {
namespace {

struct ReaderLineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// Parameterised tests list a row by its name.
void PrintTo(const ReaderLineCase& c, std::ostream* out) {
    *out << c.name;
}

class LineReaderTest : public ::testing::TestWithParam<ReaderLineCase> {};

TEST_P(LineReaderTest, SplitsLikeAFixedLineBuffer) {
    std::istringstream in(GetParam().text);
    LineReader reader(in);
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);) lines.push_back(line);
    EXPECT_EQ(lines, GetParam().lines);
    // Once the text has run out, Next has to empty the string it is given as well as return false,
    // so no caller can mistake an earlier line for a new one.
    std::string after = "stale";
    EXPECT_FALSE(reader.Next(after));
    EXPECT_EQ(after, "");
}

// A piece holds at most 1023 characters, and the CR counts among them. With 1022 x the CR still
// fits and is dropped with the LF; with 1023 x the piece is full, and the line end left over reads
// as an empty line.
const ReaderLineCase kReaderLineCases[] = {
    {"Empty", "", {}},
    {"CrLf", "a\r\nb\r\n", {"a", "b"}},
    {"LfAlone", "a\nb\n", {"a", "b"}},
    {"NoFinalLineEnd", "a\nb", {"a", "b"}},
    {"LoneCrKept", "a\rb\n", {"a\rb"}},
    {"BlankLines", "\n\r\n", {"", ""}},
    {"FullCapacity", std::string(1022, 'x') + "\r\nz", {std::string(1022, 'x'), "z"}},
    {"OverCapacity", std::string(1023, 'x') + "\r\nz", {std::string(1023, 'x'), "", "z"}},
    {"LongLineInPieces",
     std::string(2100, 'y') + "\n",
     {std::string(1023, 'y'), std::string(1023, 'y'), std::string(54, 'y')}},
};

INSTANTIATE_TEST_SUITE_P(Texts, LineReaderTest, ::testing::ValuesIn(kReaderLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
