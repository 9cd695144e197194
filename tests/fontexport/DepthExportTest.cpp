// An export moves a font between depths only as --threshold and --bpp ask:
// the one-bit formats write a grey font thresholded, LVGL writes it at the
// depth asked with each level rounded, and what does not apply is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "fontexport/FontExport.h"
#include "fontmap/UnicodeFont.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/source/CSourceReader.h"
#include "tests/support/UnicodeGlyphs.h"

namespace dotsmith {
namespace {

// Digits 0 and 1 of 8 x 16 dots whose levels climb from paper to full ink
// across the two glyphs, so that every level of the depth stands somewhere
// (each once at 8 bits, 16 times at 4). The top-left dot of each is full ink,
// so that every glyph keeps its box at any depth and threshold.
UnicodeFont Ramp(int depth) {
    const int levels = TopLevel(depth) + 1;
    UnicodeFont font = testing::GreyDigits(depth, {'0', '1'}, [&](int code, int i) {
        return i == 0 ? TopLevel(depth) : ((code - '0') * 128 + i) * levels / 256;
    });
    font.name = "ramp";
    EXPECT_EQ(font.Size(), 2u);
    return font;
}

// The ramp as the test works it out by hand: each level mapped to another.
template <typename Map>
UnicodeFont Mapped(const UnicodeFont& font, int depth, Map map) {
    UnicodeFont mapped = font;
    mapped.depth = depth;
    for (const auto& [code, glyph] : font.Glyphs()) {
        PlacedGlyph changed = glyph;
        for (std::uint8_t& dot : changed.dots) dot = static_cast<std::uint8_t>(map(dot));
        EXPECT_EQ(mapped.SetGlyph(changed), "");
    }
    return mapped;
}

ExportChoices ChoicesFor(const std::string& format) {
    ExportChoices choices;
    choices.format = format;
    choices.source = "ramp.bdf";
    return choices;
}

struct ThresholdCase {
    std::string name;
    std::string format;
    int depth;
    int threshold;
};

void PrintTo(const ThresholdCase& c, std::ostream* out) {
    *out << c.name;
}

// Every format of one bit, at the lowest, a middle and the top level of each depth.
std::vector<ThresholdCase> ThresholdCases() {
    const std::pair<const char*, const char*> formats[] = {
        {"C", "c"},       {"Gfx", "gfx"},   {"Raw", "raw"},     {"Pbasic", "pbasic"},
        {"U8g2", "u8g2"}, {"U8x8", "u8x8"}, {"Sheet", "sheet"}, {"Hex", "hex"}};
    std::vector<ThresholdCase> cases;
    for (const auto& [title, format] : formats)
        for (const int depth : {2, 4, 8})
            for (const int threshold : {1, (TopLevel(depth) + 1) / 2, TopLevel(depth)})
                cases.push_back({std::string(title) + "From" + std::to_string(depth) + "BitsAt" +
                                     std::to_string(threshold),
                                 format, depth, threshold});
    return cases;
}

class ThresholdExportTest : public ::testing::TestWithParam<ThresholdCase> {};

// The file is the one the same glyphs drawn at one bit by hand make.
TEST_P(ThresholdExportTest, WritesTheDotsAtOrAboveTheThreshold) {
    const ThresholdCase& c = GetParam();
    ExportChoices choices = ChoicesFor(c.format);
    choices.threshold = std::to_string(c.threshold);
    const ExportOutcome thresholded = ExportFont(choices, Ramp(c.depth), nullptr);
    ASSERT_EQ(thresholded.error, "");
    const UnicodeFont byHand =
        Mapped(Ramp(c.depth), 1, [&](int level) { return level >= c.threshold ? 1 : 0; });
    const ExportOutcome expected = ExportFont(ChoicesFor(c.format), byHand, nullptr);
    ASSERT_EQ(expected.error, "");
    EXPECT_EQ(thresholded.text, expected.text);
    EXPECT_EQ(ExportSize(choices, Ramp(c.depth), nullptr),
              ExportSize(ChoicesFor(c.format), byHand, nullptr));
}

INSTANTIATE_TEST_SUITE_P(Formats, ThresholdExportTest, ::testing::ValuesIn(ThresholdCases()),
                         [](const auto& info) { return info.param.name; });

// A format that keeps levels writes one bit when given a threshold.
TEST(ThresholdExportTest, BdfWritesOneBitThresholded) {
    ExportChoices choices = ChoicesFor("bdf");
    choices.threshold = "8";
    const ExportOutcome outcome = ExportFont(choices, Ramp(4), nullptr);
    ASSERT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.text.rfind("STARTFONT 2.1\n", 0), 0u) << outcome.text.substr(0, 40);
    const BdfDocument read = ReadBdfDocument(outcome.text);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 1);
    for (const int code : {'0', '1'})
        for (std::size_t i = 0; i < 128; ++i)
            EXPECT_EQ(read.font.Glyph(code)->dots[i], Ramp(4).Glyph(code)->dots[i] >= 8 ? 1 : 0)
                << code << " dot " << i;
}

struct BppCase {
    const char* name;
    int from;
    const char* bpp;
    int to;
};

void PrintTo(const BppCase& c, std::ostream* out) {
    *out << c.name;
}

const BppCase kBppCases[] = {
    {"EightTo2", 8, "2", 2}, {"EightTo4", 8, "4", 4}, {"EightTo8", 8, "8", 8},
    {"FourTo2", 4, "2", 2},  {"TwoTo8", 2, "8", 8},   {"OneTo4", 1, "4", 4},
};

class LvglBppTest : public ::testing::TestWithParam<BppCase> {};

// Read back by the LVGL reader, each level is the nearest of the new depth's.
TEST_P(LvglBppTest, ReadsBackTheRoundedLevels) {
    const BppCase& c = GetParam();
    ExportChoices choices = ChoicesFor("lvgl");
    choices.bpp = c.bpp;
    const ExportOutcome outcome = ExportFont(choices, Ramp(c.from), nullptr);
    ASSERT_EQ(outcome.error, "");
    EXPECT_NE(outcome.text.find(".bpp = " + std::to_string(c.to) + ","), std::string::npos);
    const SourceFont read = ReadLvglSourceFont(ReadCSource(outcome.text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, c.to);
    const double scale = static_cast<double>(TopLevel(c.to)) / TopLevel(c.from);
    const UnicodeFont rounded = Mapped(Ramp(c.from), c.to, [&](int level) {
        return static_cast<int>(std::floor(level * scale + 0.5));
    });
    for (const int code : {'0', '1'}) {
        ASSERT_NE(read.font.Glyph(code), nullptr);
        EXPECT_EQ(CroppedToInk(*read.font.Glyph(code)).dots,
                  CroppedToInk(*rounded.Glyph(code)).dots)
            << static_cast<char>(code);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, LvglBppTest, ::testing::ValuesIn(kBppCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --threshold on LVGL writes one bit a dot, as --bpp 1 with it does.
TEST(LvglBppTest, ThresholdWritesOneBit) {
    ExportChoices threshold = ChoicesFor("lvgl");
    threshold.threshold = "100";
    const ExportOutcome alone = ExportFont(threshold, Ramp(8), nullptr);
    ASSERT_EQ(alone.error, "");
    EXPECT_NE(alone.text.find(".bpp = 1,"), std::string::npos);
    threshold.bpp = "1";
    EXPECT_EQ(ExportFont(threshold, Ramp(8), nullptr).text, alone.text);
    const UnicodeFont byHand = Mapped(Ramp(8), 1, [](int level) { return level >= 100 ? 1 : 0; });
    EXPECT_EQ(alone.text, ExportFont(ChoicesFor("lvgl"), byHand, nullptr).text);
}

struct RefusalCase {
    const char* name;
    const char* format;
    int depth;
    std::optional<std::string> threshold;
    std::optional<std::string> bpp;
    const char* error;
    bool usage;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

const RefusalCase kRefusals[] = {
    {"BeyondTwoBits",
     "u8g2",
     2,
     "4",
     {},
     "--threshold 4 is beyond the font's levels, 1 to 3",
     true},
    {"BeyondFourBits",
     "lvgl",
     4,
     "16",
     {},
     "--threshold 16 is beyond the font's levels, 1 to 15",
     true},
    {"OfOneBit",
     "c",
     1,
     "2",
     {},
     "--threshold 2 does not apply: the font has 1 bit a dot, ink or paper",
     true},
    {"Zero", "c", 4, "0", {}, "--threshold needs a level from 1 to 255", true},
    {"NoNumber", "c", 4, "half", {}, "--threshold needs a level from 1 to 255", true},
    {"BesideLevels", "lvgl", 8, "9", "4",
     "--threshold makes one bit a dot, and --bpp 4 keeps levels: give one of them", true},
    {"ThreeBits", "lvgl", 8, {}, "3", "--bpp needs 1, 2, 4 or 8", true},
    {"NotLvgl", "bdf", 8, {}, "4", "--bpp applies to --format lvgl, lvgl-bin only", true},
    {"OneBitOfGrey",
     "lvgl",
     8,
     {},
     "1",
     "the font has 8 bits a dot, and --bpp 1 holds one; give --threshold N (1 to 255) to make "
     "a dot ink where its level is N or more",
     false},
    {"GreyWithoutThreshold",
     "gfx",
     2,
     {},
     {},
     "the font has 2 bits a dot, and --format gfx holds one; give --threshold N (1 to 3) to make "
     "a dot ink where its level is N or more",
     false},
};

class DepthRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DepthRefusalTest, SaysWhyAndWritesNothing) {
    const RefusalCase& c = GetParam();
    ExportChoices choices = ChoicesFor(c.format);
    choices.threshold = c.threshold;
    choices.bpp = c.bpp;
    const ExportOutcome outcome = ExportFont(choices, Ramp(c.depth), nullptr);
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.usage, c.usage);
    EXPECT_EQ(outcome.text, "");
    EXPECT_EQ(ExportSize(choices, Ramp(c.depth), nullptr), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Choices, DepthRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// An image map has one bit a dot: a threshold above 1 does not apply, more bits do.
TEST(DepthRefusalTest, ImageMapTakesBppButNoThreshold) {
    FontMap map;
    map.SetDefaults();
    map.SetCell('A', 0, 0, 1);
    ExportChoices choices = ChoicesFor("lvgl");
    choices.threshold = "2";
    const ExportOutcome refused = ExportFont(choices, {}, &map);
    EXPECT_EQ(refused.error,
              "--threshold 2 does not apply: the font has 1 bit a dot, ink or paper");
    EXPECT_TRUE(refused.usage);
    // Its one level is a threshold that changes nothing.
    choices.threshold = "1";
    const ExportOutcome same = ExportFont(choices, {}, &map);
    ASSERT_EQ(same.error, "");
    EXPECT_EQ(same.text, ExportFont(ChoicesFor("lvgl"), {}, &map).text);
    choices.threshold.reset();
    choices.bpp = "4";
    const ExportOutcome deeper = ExportFont(choices, {}, &map);
    ASSERT_EQ(deeper.error, "");
    const SourceFont read = ReadLvglSourceFont(ReadCSource(deeper.text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, 4);
    EXPECT_EQ(CroppedToInk(*read.font.Glyph('A')).dots, std::vector<std::uint8_t>{15});
}

// The command line a build script runs carries both choices.
TEST(DepthRefusalTest, ArgumentsCarryThresholdAndBpp) {
    ExportChoices choices = ChoicesFor("lvgl");
    choices.threshold = "8";
    choices.bpp = "1";
    EXPECT_EQ(ShellLine(ExportArguments(choices, "out.c")),
              "export ramp.bdf --format lvgl -o out.c --bpp 1 --threshold 8 --force");
}

}  // namespace
}  // namespace dotsmith
