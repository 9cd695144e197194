// A .hex file read a line at a time gives what the file read whole gives:
// the same font or the same error, at the same line and column.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "fontimport/FontDocument.h"
#include "fontimport/FontFile.h"

namespace dotsmith {
namespace {

// One input and what reading it must say. The text comes from a function, so a large input is
// built only when its own test runs. The expected font is not listed, because the test takes it
// from reading the same bytes whole.
struct HexFileCase {
    const char* name;
    std::function<std::string()> text;
    const char* says;  // part of the error; empty when the font reads
};

// GoogleTest finds this overload by the type of its argument and prints the name in place of the
// raw bytes.
void PrintTo(const HexFileCase& c, std::ostream* out) {
    *out << c.name;
}

// Five characters of code and colon, then 32 digits: sixteen rows of one byte, so a glyph 8 dots
// wide. ManyLines relies on the code taking exactly the first four characters.
const std::string kA = "0041:0000000018242442427E424242420000";
const std::string kB = "0042:00007C4242427C42424242427C000000";

class HexFileTest : public ::testing::TestWithParam<HexFileCase> {
protected:
    // The process id and the case name keep tests running at the same time in separate processes
    // out of each other's folders.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("dotsmith-hexfile-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_P(HexFileTest, LineByLineReadsAsTheWholeFile) {
    const HexFileCase& c = GetParam();
    const std::string path = (folder_ / "font.hex").string();
    // Binary mode leaves each "\r\n" and a missing last newline as the case gives them. The
    // unnamed stream is destroyed at the end of this statement, which flushes and closes the file
    // before it is read back.
    std::ofstream(path, std::ios::binary) << c.text();
    const DocumentRead lines = ReadFontDocumentFile(path, DocumentKind::Hex);

    const FontBytes whole = ReadFontFile(path);
    DocumentRead read;
    // Each step runs only while no error stands, so the first failure is the one compared: reading
    // the file, then its kind, then its text.
    read.error = whole.error;
    if (read.error.empty()) read.error = KindMismatch(whole.data, DocumentKind::Hex);
    if (read.error.empty()) read = ReadFontDocument(whole.data, {});

    EXPECT_EQ(lines.error, read.error);
    // An empty string is found in any error, so this line proves nothing for a case that should
    // read; the next one demands that the error is empty exactly when c.says is.
    EXPECT_NE(lines.error.find(c.says), std::string::npos) << lines.error;
    EXPECT_EQ(c.says[0] == '\0', lines.error.empty());
    // With equal sizes, finding each code point of one font in the other shows that both hold the
    // same set. Glyphs are therefore looked up in one direction only.
    ASSERT_EQ(lines.font.Size(), read.font.Size());
    for (const auto& [codePoint, glyph] : read.font.Glyphs()) {
        const PlacedGlyph* same = lines.font.Glyph(codePoint);
        ASSERT_NE(same, nullptr) << CodePointName(codePoint);
        EXPECT_EQ(same->dots, glyph.dots);
        EXPECT_EQ(same->advance, glyph.advance);
    }
}

// A piece of the reader's is 64 KB: lines are cut across pieces.
std::string ManyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char code[12];  // any int in hexadecimal
        // Codes count up from U+0100, so no line repeats another's: 5000 lines end at 0x100 + 4999
        // = 0x1487, still four digits.
        std::snprintf(code, sizeof code, "%04X", 0x100 + i);
        // A line is 4 + 33 + 1 = 38 bytes, so 5000 make 190,000, past two boundaries of 65,536. As
        // 38 does not divide 65,536, the first boundary falls inside a line.
        text += code + kA.substr(4) + "\n";
    }
    return text;
}

// Columns count from 1 and include the code and its colon: in "0042:00Z" the digits begin at
// column 6 and the Z stands at column 8.
const HexFileCase kHexFileCases[] = {
    {"TwoGlyphs", [] { return kA + "\n" + kB + "\n"; }, ""},
    {"NoLastNewline", [] { return kA + "\n" + kB; }, ""},
    {"CarriageReturns", [] { return kA + "\r\n" + kB + "\r\n"; }, ""},
    {"BlankLinesBetween", [] { return kA + "\n\n\n" + kB + "\n"; }, ""},
    {"AcrossPieces", [] { return ManyLines(5000); }, ""},
    {"Empty", [] { return std::string(); }, "not a .hex font"},
    {"BlankFirstLine", [] { return "\n" + kA + "\n"; }, "not a .hex font"},
    {"ABdf", [] { return std::string("STARTFONT 2.1\nENDFONT\n"); }, "not a .hex font"},
    {"GivenTwice", [] { return kA + "\n" + kB + "\n" + kA + "\n"; },
     "line 3, column 1: U+0041 is given twice"},
    {"BadDigitOnTheLastLine", [] { return kA + "\n0042:00Z"; }, "line 2, column 8"},
    {"LineOfAMegabyte", [] { return kA + "\n0042:" + std::string(1 << 20, '0') + "\n"; },
     "line 2, column 6: 1048576 digits"},
    {"LargerThanAnyFont",
     [] {
         // One good line padded with newlines to a single byte over the limit. Blank lines are
         // accepted between glyphs, so the size is what is left to refuse.
         std::string text = ManyLines(1);
         text.resize(kLargestFontFile + 1, '\n');
         return text;
     },
     "larger than 16 MB"},
};

// GoogleTest builds the test's name from this, so each case name must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Files, HexFileTest, ::testing::ValuesIn(kHexFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
