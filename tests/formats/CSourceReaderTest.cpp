// The C reader reads what the compiler compiles: the branch of #if 0 and
// #if 1 that it takes, lines joined by a backslash, any line end; and names
// what it cannot read as the compiler would.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "formats/source/CSourceReader.h"

namespace dotsmith {
namespace {

// Feeds short C sources to ReadCSource and checks what comes back: the numbers of each
// initializer, the first error and the first warning. Each row of kCases is one source with its
// expected results, and the single parameterised test runs them all. ValuesOf flattens the
// initializers into one string, so a wrong name, order or number, or an array read from a branch
// that should be passed over, fails the same comparison.
struct ReadCase {
    const char* name;
    std::string source;
    std::string values;   // the values of the initializers read, "f=1,2 g=3"
    std::string says;     // part of the first initializer's error, or the source's
    std::string warning;  // part of the first warning; empty for none
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

// An initializer without numbers still appears by its name, as "f=", so an array that failed at
// its first value differs from one that was not found.
std::string ValuesOf(const CSource& source) {
    std::string text;
    for (const CInitializer& initializer : source.initializers) {
        text += (text.empty() ? "" : " ") + initializer.name + "=";
        for (std::size_t i = 0; i < initializer.numbers.size(); ++i)
            text += (i ? "," : "") + std::to_string(initializer.numbers[i]);
    }
    return text;
}

class CSourceReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CSourceReadTest, ReadsWhatTheCompilerCompiles) {
    const ReadCase& c = GetParam();
    const CSource source = ReadCSource(c.source);
    // Compared for failing sources too: the numbers read before an error are kept, so {1, 2.5}
    // gives "f=1" along with its error.
    EXPECT_EQ(ValuesOf(source), c.values);
    // The source's own error comes first; otherwise the first initializer that has one supplies
    // it.
    std::string error = source.error;
    for (const CInitializer& initializer : source.initializers)
        if (error.empty()) error = initializer.error;
    // An empty expectation needs its own branch, because searching for an empty string succeeds in
    // any text and would let an unexpected error pass.
    if (c.says.empty())
        EXPECT_EQ(error, "");
    else
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    if (c.warning.empty()) {
        // The streamed message is evaluated only when the check fails, and then the list has a
        // front element to print.
        EXPECT_TRUE(source.warnings.empty()) << source.warnings.front();
    } else {
        // An assertion that ends the test, because front() on an empty vector is undefined.
        ASSERT_FALSE(source.warnings.empty());
        EXPECT_NE(source.warnings.front().find(c.warning), std::string::npos)
            << source.warnings.front();
    }
}

// Has to stay above kCases: strings at namespace scope are initialised in the order they are
// defined, and the cases are built from this one.
const std::string kArray = "const uint8_t f[] = ";

const ReadCase kCases[] = {
    {"IfZeroIsPassedOver", "#if 0\n" + kArray + "{1};\n#else\n" + kArray + "{2};\n#endif\n", "f=2",
     "", ""},
    {"IfOneIsTaken", "#if (1)\n" + kArray + "{1};\n#else\n" + kArray + "{2};\n#endif\n", "f=1", "",
     ""},
    {"ElifAfterIfZero",
     "#if 0\n" + kArray + "{1};\n#elif 1\n" + kArray + "{2};\n#else\n" + kArray + "{3};\n#endif\n",
     "f=2", "", ""},
    {"IfZeroHoldsNestedConditionals",
     "#if 0\n#ifdef X\n" + kArray + "{1};\n#else\n" + kArray + "{4};\n#endif\n#else\n" + kArray +
         "{2};\n#endif\n",
     "f=2", "", ""},
    {"IfZeroWithoutElse", "#if 0 /* old */\n" + kArray + "{1};\n#endif\n" + kArray + "{2};\n",
     "f=2", "", ""},
    {"IfdefIsReadAndWarned", "#ifdef BIG\n" + kArray + "{1};\n#else\n" + kArray + "{2};\n#endif\n",
     "f=1", "",
     "line 1: the condition '#ifdef BIG' is not one the reader can evaluate; its first branch "
     "was read and the one at line 3 passed over"},
    {"IfdefAloneIsNoChoice", "#ifdef PROGMEM\n" + kArray + "{1};\n#endif\n", "f=1", "", ""},
    // As LVGL's fonts choose their header: no branch holds anything read.
    {"BranchesOfIncludesAreNoChoice",
     "#ifdef SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\" // nested\n#endif\n" +
         kArray + "{5};\n",
     "f=5", "", ""},
    {"CommentEndingInABackslash",
     "// the next line is part of this comment \\\nconst uint8_t g[] = {9};\n" + kArray + "{3};\n",
     "f=3", "", ""},
    {"SpliceWithCrLf",
     "// joined \\\r\nconst uint8_t g[] = {9};\r\n" + kArray + "{3, \\\r\n4};\r\n", "f=3,4", "",
     ""},
    {"CrOnlyLineEnds", "// a comment\r" + kArray + "{\r1,\r0x100};\r", "f=1,256", "", ""},
    {"CrOnlyLinesAreCounted", "// a comment\r" + kArray + "{\r1,\r-};\r", "f=1",
     "line 4, column 1: a minus before no number", ""},
    {"UnclosedComment", kArray + "{1};\n/* never closed\n", "f=1",
     "line 2, column 1: a comment that is never closed", ""},
    {"OctalEscapeAsWritten", "const char f[] = \"\\777\";",
     "f=", "the escape \\777 is larger than a byte", ""},
    {"NumbersOfEveryBase", kArray + "{0x1F, 0X2a, 017, 0b101, 42u, 7UL, 1'000, 0xA'B, 0};",
     "f=31,42,15,5,42,7,1000,171,0", "", ""},
    // Around the lengths a plain number may have below the int32 cap.
    {"NumbersAroundTheCap",
     kArray + "{0xFFFFFFF, 0xFFFFFFFF, 999999999, 9999999999, 0x1Fu, 00, 0};",
     "f=268435455,2147483647,999999999,2147483647,31,0,0", "", ""},
    {"HexWithoutDigits", kArray + "{0x};", "f=", "'0x' is not a number", ""},
    {"FractionIsNoWholeNumber", kArray + "{1, 2.5};", "f=1", "'2.5' is not a whole number", ""},
    {"HexFractionIsNoWholeNumber", kArray + "{0x1.8p1};", "f=", "'0x1.8p1' is not a whole number",
     ""},
    {"LetterInADecimal", kArray + "{12a};", "f=", "'12a' is not a number", ""},
    {"SpacesOfEveryKind", kArray + "{\t1,\v2,\f3 ,\r\n4\t};", "f=1,2,3,4", "", ""},
    {"DirectiveAfterNumbersOnALine", kArray + "{1, 2,\n#if 0\n3,\n#endif\n4};", "f=1,2,4", "", ""},
};

// The row's name ends the test's full name, as in
// Sources/CSourceReadTest.ReadsWhatTheCompilerCompiles/IfOneIsTaken, so one source can be run
// alone with a filter.
INSTANTIATE_TEST_SUITE_P(Sources, CSourceReadTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
