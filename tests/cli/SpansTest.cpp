// Lists of characters through the commands: a span of all Unicode, given
// many times, costs what the font holds and is named in a line; surrogate
// codes are no characters.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>

#include "tests/cli/CliOutcome.h"
#include "tests/cli/MeasuredRun.h"
#include "tests/support/Files.h"

namespace dotsmith {
namespace {

// 0-0x10FFFF two hundred times: 2.2 KB of argument, a million codes each.
QString AllUnicodeManyTimes() {
    QStringList spans;
    for (int i = 0; i < 200; ++i) spans << QStringLiteral("0-0x10FFFF");
    return spans.join(',');
}

class SpansTest : public ::testing::Test {
protected:
    // A .hex font of A, E and the acute accent, from which É is built.
    QString Font() {
        return testing::WriteFile(folder, "font.hex",
                                  "0041:0000183C66667E666666000000000000\n"
                                  "0045:00007E6060607C6060607E0000000000\n"
                                  "00B4:00000C18300000000000000000000000\n");
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    QTemporaryDir folder;
};

struct HugeSpanCase {
    const char* name;
    QStringList args;  // FONT, OUT and RANGE stand for the font, an output and the span
    int code;
    const char* says;  // the start of the first line said
};

void PrintTo(const HugeSpanCase& c, std::ostream* out) {
    *out << c.name;
}

class HugeSpanTest : public SpansTest, public ::testing::WithParamInterface<HugeSpanCase> {};

TEST_P(HugeSpanTest, CostsWhatTheFontHoldsAndIsNamedInALineOrTwo) {
    const HugeSpanCase& c = GetParam();
    const QString font = Font();
    QStringList args;
    for (const QString& arg : c.args)
        args << (arg == "FONT"    ? font
                 : arg == "OUT"   ? Path("out.bdf")
                 : arg == "RANGE" ? AllUnicodeManyTimes()
                                  : arg);
    const auto [code, peakKb] = testing::RunMeasured(args, -1, Path("said.txt"));
    EXPECT_EQ(code, c.code);
    if (testing::kLargeInputsMeasured) {
        EXPECT_LT(peakKb, testing::kMemoryBoundKb);
    }
    const QByteArray said = testing::ReadFile(Path("said.txt"));
    EXPECT_TRUE(said.startsWith(c.says)) << said.left(2000).toStdString();
    EXPECT_LE(said.count('\n'), 3) << said.left(2000).toStdString();
    EXPECT_LT(said.size(), 3000) << said.left(4000).toStdString();
    for (const char byte : said)
        EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20)
            << "a control character is printed raw: " << int(byte);
}

const HugeSpanCase kHugeSpans[] = {
    {"Import", {"import", "FONT", "-o", "OUT", "--range", "RANGE"}, 0, "Imported 3 glyphs"},
    // The letters first; then those Unicode gives no parts, as spans.
    {"Compose",
     {"compose", "FONT", "-o", "OUT", "--range", "RANGE"},
     0,
     "Built 2 letters: \xC3\x81 from A + \xC2\xB4, \xC3\x89 from E + \xC2\xB4\n"
     "Not built: \xC3\x80 (the font has no glyph for U+0060, U+02CB, U+0300), "},
    {"Export",
     {"export", "FONT", "--format", "bdf", "-o", "OUT", "--range", "RANGE"},
     1,
     "dotsmith-cli: "},
    {"Show", {"show", "FONT", "--range", "RANGE"}, 1, "dotsmith-cli: "},
};

INSTANTIATE_TEST_SUITE_P(Commands, HugeSpanTest, ::testing::ValuesIn(kHugeSpans),
                         [](const auto& info) { return std::string(info.param.name); });

// What the font lacks of a span is said as spans.
TEST_F(SpansTest, WhatTheFontLacksIsNamedAsSpans) {
    const auto exported = testing::RunCliCaptured(
        {"export", Font(), "--format", "bdf", "-o", Path("out.bdf"), "--range", "0x40-0x10FFFF"});
    EXPECT_EQ(exported.code, 1);
    const QString said = "dotsmith-cli: " + Path("font.hex") +
                         ": the font has no glyph for U+0040, U+0042 to U+0044, U+0046 to "
                         "U+00B3, U+00B5 to U+D7FF, U+E000 to U+10FFFF (1,111,997 characters)\n";
    EXPECT_EQ(exported.err.toStdString(), said.toStdString());
    EXPECT_FALSE(QFile::exists(Path("out.bdf")));
}

struct SurrogateCase {
    const char* name;
    QStringList args;  // FONT, OUT and TEXT stand for the font, an output and a file of text
    int code;
    const char* error;  // after "dotsmith-cli: "
};

void PrintTo(const SurrogateCase& c, std::ostream* out) {
    *out << c.name;
}

class SurrogateTest : public SpansTest, public ::testing::WithParamInterface<SurrogateCase> {};

TEST_P(SurrogateTest, IsNoCharacter) {
    const SurrogateCase& c = GetParam();
    const QString font = Font();
    // U+D800 as UTF-8 would write it, were it a character.
    const QString text = testing::WriteFile(folder, "text.txt", "A\xED\xA0\x80");
    const QString surrogate = testing::WriteFile(folder, "surrogate.hex",
                                                 "0041:0000183C66667E666666000000000000\n"
                                                 "D800:0000183C66667E666666000000000000\n");
    QStringList args;
    for (const QString& arg : c.args)
        args << (arg == "FONT"        ? font
                 : arg == "OUT"       ? Path("out.hex")
                 : arg == "TEXT"      ? text
                 : arg == "SURROGATE" ? surrogate
                                      : arg);
    const auto outcome = testing::RunCliCaptured(args);
    EXPECT_EQ(outcome.code, c.code);
    QString error = QStringLiteral("dotsmith-cli: ") + c.error;
    error.replace("SURROGATE", surrogate).replace("FONT", font);
    EXPECT_EQ(outcome.err.toStdString(), error.toStdString());
    EXPECT_FALSE(QFile::exists(Path("out.hex")));
}

const SurrogateCase kSurrogates[] = {
    {"RangeOfOne",
     {"import", "FONT", "-o", "OUT", "--range", "0xD800"},
     2,
     "import: --range: '0xD800' is a surrogate code (U+D800 to U+DFFF), which is no character\n"},
    {"RangeAmongThem",
     {"export", "FONT", "--format", "bdf", "-o", "OUT", "--range", "65,U+DC00-U+DFFF"},
     1,
     "FONT: --range: 'U+DC00-U+DFFF' is surrogate codes (U+D800 to U+DFFF), which are no "
     "characters\n"},
    {"ShownByCode",
     {"show", "FONT", "--code", "0xDFFF"},
     2,
     "show: --code: '0xDFFF' is a surrogate code (U+D800 to U+DFFF), which is no character\n"},
    // Across them they are left out: the font lacks the two characters on either side.
    {"RangeAcrossThem",
     {"import", "FONT", "-o", "OUT", "--range", "0xD7FF-0xE000"},
     1,
     "FONT: no glyph of U+D7FF, U+E000\n"},
    {"CharsFromAFile",
     {"import", "FONT", "-o", "OUT", "--chars-from", "TEXT"},
     2,
     "import: --chars-from: the text is not UTF-8: bytes 2 to 4 hold U+D800, a surrogate code, "
     "which is no character\n"},
    {"InAHexFont",
     {"import", "SURROGATE", "-o", "OUT"},
     2,
     "SURROGATE: line 2, column 1: U+D800 is a surrogate code (U+D800 to U+DFFF), which is no "
     "character\n"},
};

INSTANTIATE_TEST_SUITE_P(Commands, SurrogateTest, ::testing::ValuesIn(kSurrogates),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
