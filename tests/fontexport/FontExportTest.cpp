// The export's choices as the command spells them: the C name a file gives,
// the shell line a build script runs, the numbers and layouts the options
// take, and the faults found before any font is read.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "fontexport/FontExport.h"

namespace dotsmith {
namespace {

// One row of the table below; `name` becomes part of the test's name, so gtest needs it unique and
// made of letters, digits or underscores.
struct NameCase {
    const char* name;
    const char* file;
    const char* cName;
};

// gtest finds this overload by argument-dependent lookup and shows the row's name on a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const NameCase& c, std::ostream* out) {
    *out << c.name;
}

class NameFromFileTest : public ::testing::TestWithParam<NameCase> {};

// The second check stands apart from the table: a row whose expected name were itself no C name
// would still fail.
TEST_P(NameFromFileTest, IsACName) {
    const NameCase& c = GetParam();
    EXPECT_EQ(NameFromFile(c.file), c.cName);
    EXPECT_TRUE(IsCName(NameFromFile(c.file)));
}

// "clock.56.bdf" loses its last extension, and the dot left over becomes an underscore. A stem C
// cannot start with or take, such as "6x13" or "int", gets "font_" in front. Underscores count
// characters, not bytes: the two bytes of é give one, as do the four of the emoji. ".bdf" leaves
// an empty stem and gives "font_", while "-" and no file at all give "font".
const NameCase kNames[] = {
    {"Plain", "digits.bdf", "digits"},
    {"InAFolder", "/home/me/fonts.d/clock.imp", "clock"},
    {"LastDotOnly", "clock.56.bdf", "clock_56"},
    {"Spaces", "my font.bdf", "my_font"},
    {"LeadingDigit", "6x13.bdf", "font_6x13"},
    {"Keyword", "int.imp", "font_int"},
    {"NoExtension", "clock", "clock"},
    {"Hidden", ".bdf", "font_"},
    {"Accented", "h\xC3\xA9.bdf", "h_"},
    {"BeyondTheBmp", "a\xF0\x9F\x98\x80z.bdf", "a_z"},
    {"StandardInput", "-", "font"},
    {"NoFile", "", "font"},
};

INSTANTIATE_TEST_SUITE_P(Files, NameFromFileTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// What sh makes of the line: each argument on a line of its own.
std::string ShellSays(const std::vector<std::string>& arguments) {
    // printf runs its format again for each further argument, which puts each on its own line. The
    // doubled backslash leaves `\n` for printf itself to turn into a line end.
    const std::string command = "printf '%s\\n' " + ShellLine(arguments);
    FILE* shell = popen(command.c_str(), "r");
    // Text that matches no expected output, so a missing shell fails the comparison instead of
    // reading from a null stream.
    if (!shell) return "(no shell)";
    std::string said;
    char buffer[256];
    // Appends by the count read, since the buffer has no terminating zero; a count of 0 ends the
    // loop.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, shell)) > 0;) said.append(buffer, n);
    pclose(shell);
    return said;
}

TEST(ShellLineTest, TheShellReadsBackEachArgument) {
    // Quotes, `$`, backquotes, a backslash and `;|&*?` would each be acted on by sh if left bare,
    // and the empty argument must survive as an empty line. No argument holds a line break, which
    // would look like two arguments here.
    const std::vector<std::string> arguments = {
        "export", "/tmp/my fonts/clock.bdf", "--chars", "it's $HOME `date` \"x\" \\ ;|&*?",
        "",       "U+0410-U+044F,0x20",      "-o",      "a\tb"};
    std::string expected;
    for (const std::string& argument : arguments) expected += argument + "\n";
    EXPECT_EQ(ShellSays(arguments), expected);
    // Pins the exact text: quoting plain words too would pass the round trip above but fail here.
    EXPECT_EQ(ShellLine({"export", "clock.bdf", "--range", "0x30-0x39"}),
              "export clock.bdf --range 0x30-0x39");
}

TEST(ExportArgumentsTest, SayEachChoiceGivenAndNoOther) {
    ExportChoices choices;
    choices.format = "c";
    choices.source = "clock.bdf";
    EXPECT_EQ(ExportArguments(choices, "clock.h"),
              (std::vector<std::string>{"export", "clock.bdf", "--format", "c", "-o", "clock.h",
                                        "--force"}));
    // Adds to the choices already set, so the second list is the first with the new options put
    // before `--force`. The vectors compare in order, and `--widths` stands alone without a value.
    choices.name = "clock";
    choices.layout = "rows";
    choices.widths = true;
    choices.characters.range = "48-57";
    choices.characters.chars = ":";
    choices.characters.encoding = "cp437";
    EXPECT_EQ(
        ExportArguments(choices, "clock.h"),
        (std::vector<std::string>{"export", "clock.bdf", "--format", "c", "-o", "clock.h", "--name",
                                  "clock", "--layout", "rows", "--widths", "--range", "48-57",
                                  "--chars", ":", "--encoding", "cp437", "--force"}));
}

struct NumberCase {
    const char* name;
    const char* text;
    int low;
    int high;
    std::optional<int> value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, IsReadOrRefused) {
    const NumberCase& c = GetParam();
    EXPECT_EQ(ParseWholeNumber(c.text, c.low, c.high), c.value);
}

// Both ends of the range are accepted: 1 and 255 pass, 0 and 256 do not. "0x10" is refused
// although 16 would fit, and the 20-digit number must be refused rather than wrap into range.
const NumberCase kNumbers[] = {
    {"Plain", "44", 1, 255, 44},
    {"Lowest", "1", 1, 255, 1},
    {"Highest", "255", 1, 255, 255},
    {"BelowTheLowest", "0", 1, 255, std::nullopt},
    {"AboveTheHighest", "256", 1, 255, std::nullopt},
    {"Spaced", " 7 ", 0, 9, 7},
    {"Plus", "+7", 0, 9, 7},
    {"Negative", "-1", -5, 5, -1},
    {"Empty", "", 0, 9, std::nullopt},
    {"Trailing", "7x", 0, 9, std::nullopt},
    {"Hexadecimal", "0x10", 0, 255, std::nullopt},
    {"Huge", "99999999999999999999", 0, 255, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, WholeNumberTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    ExportChoices choices;
    const char* fault;  // empty: none
};

void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

// `set` is a plain function pointer, so a row can pass a lambda as long as it captures nothing;
// null leaves just the format and the source.
ExportChoices Choices(const char* format, void (*set)(ExportChoices&) = nullptr) {
    ExportChoices choices;
    choices.format = format;
    choices.source = "font.bdf";
    if (set) set(choices);
    return choices;
}

class CheckChoicesTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(CheckChoicesTest, NamesTheFault) {
    EXPECT_EQ(CheckExportChoices(GetParam().choices), GetParam().fault);
}

// Each faulty row aims at one rule, and the message is compared whole. In OptionOfAnother "rows"
// is a good layout, so the fault is the format's. Advance and space are kept as text, which lets
// "256" and "wide" reach the check.
const ChoiceCase kChoices[] = {
    {"Plain", Choices("u8g2"), ""},
    {"UnknownFormat", Choices("png"),
     "--format must be one of c, gfx, bdf, raw, pbasic, u8g2, u8x8, lvgl, lvgl-bin, sheet, "
     "hex, vlw"},
    {"OptionOfAnother", Choices("u8g2", [](ExportChoices& c) { c.layout = "rows"; }),
     "--layout applies to --format c, raw only"},
    {"CompressOutsideLvgl", Choices("gfx", [](ExportChoices& c) { c.compress = true; }),
     "--compress applies to --format lvgl, lvgl-bin only"},
    {"BadLayout", Choices("c", [](ExportChoices& c) { c.layout = "diagonal"; }),
     "--layout must be columns, rows or pages"},
    {"PagesTakeNoBitOrder",
     Choices("raw",
             [](ExportChoices& c) {
                 // raw takes `--layout`, so the fault comes from the pair and not from either
                 // option's format.
                 c.layout = "pages";
                 c.bitOrder = "lsb";
             }),
     "--bit-order does not apply to --layout pages"},
    {"KeywordName", Choices("gfx", [](ExportChoices& c) { c.name = "static"; }),
     "--name must be a C identifier that is no keyword"},
    {"AdvanceTooLarge", Choices("gfx", [](ExportChoices& c) { c.advance = "256"; }),
     "--advance needs 1 to 255"},
    {"SpaceNotANumber", Choices("gfx", [](ExportChoices& c) { c.space = "wide"; }),
     "--space needs 1 to 255"},
};

INSTANTIATE_TEST_SUITE_P(Choices, CheckChoicesTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
