// LVGL's compressed glyph bitmaps: the bits the coder writes for runs worked
// out by hand, what it writes decoded back by the tests' own decoder and by
// the reader on glyphs that hit every kind of run, and the C font written
// compressed, with the smaller of the two filters, and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "fontmap/PlacedGlyph.h"
#include "fontmap/UnicodeFont.h"
#include "formats/Formats.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/lvgl/LvglRle.h"
#include "formats/source/CSourceReader.h"
#include "tests/formats/LvglDecoded.h"

namespace dotsmith {
namespace {

// Levels given as rows of hex digits, one a level: {"0F", "F0"}; a row of
// 8-bit levels takes two digits a level.
std::vector<std::uint8_t> LevelsOf(const std::vector<std::string>& rows, int bpp) {
    std::vector<std::uint8_t> levels;
    const std::size_t digits = bpp == 8 ? 2 : 1;
    for (const std::string& row : rows)
        for (std::size_t i = 0; i < row.size(); i += digits)
            levels.push_back(
                static_cast<std::uint8_t>(std::stoi(row.substr(i, digits), nullptr, 16)));
    return levels;
}

// count copies of level: a run in one row.
std::string RunOf(char level, std::size_t count) {
    return std::string(count, level);
}

struct StreamCase {
    const char* name;
    int bpp;
    std::vector<std::string> rows;
    bool prefilter;
    std::vector<long> bytes;  // worked out by hand from the format's description
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

const StreamCase kStreams[] = {
    // 0001 0010 0011
    {"DifferentLevelsAreLiterals", 4, {"123"}, false, {0x12, 0x30}},
    // 0101 0101: the second 5 starts a run; 1 1: two more
    {"PairStartsARun", 4, {"5555"}, false, {0x55, 0xC0}},
    // 01 01 1, then 0 ends the run before 10; the second 2 starts one
    {"ZeroEndsARun", 2, {"11122"}, false, {0x5A, 0x80}},
    // 1 0 1 0 1 1, then 1 1
    {"OneBit", 1, {"10101111"}, false, {0xAF}},
    // 11 11 and ten 1 bits: the longest run without a count
    {"TwelveWithoutCount", 2, {RunOf('3', 12)}, false, {0xFF, 0xFC}},
    // A count would take 7 bits; 0 and the level again take 3.
    {"ThirteenEndsAndBeginsAgain", 2, {RunOf('3', 13)}, false, {0xFF, 0xFD, 0x80}},
    // 0111 0111, ten 1 bits, 0 0111, then 0010: cheaper than counting one
    // more and following the count with 2
    {"ThirteenThenAnother", 4, {RunOf('7', 13) + "2"}, false, {0x77, 0xFF, 0xCE, 0x40}},
    // 01 01, eleven 1 bits and the count 63: 2 + 10 + 63
    {"LongestCount", 2, {RunOf('1', 75)}, false, {0x5F, 0xFF, 0xF8}},
    // ... and the one more follows the count as a level of its own: 01
    {"CountThenTheLevel", 2, {RunOf('1', 76)}, false, {0x5F, 0xFF, 0xFA}},
    // two levels, eleven 1 bits and the count 2
    {"EightBitsCount", 8, {RunOf('A', 14 * 2)}, false, {0xAA, 0xAA, 0xFF, 0xE1, 0x00}},
    // 5 9 5, then the rows XORed away: 0 0 (a run) and four 1 bits
    {"PrefilterZeroesRepeatedRows", 4, {"595", "595", "595"}, true, {0x59, 0x50, 0x0F}},
};

class LvglRleStreamTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(LvglRleStreamTest, WritesTheFewestBitsTheFormatAllows) {
    const StreamCase& c = GetParam();
    const auto levels = LevelsOf(c.rows, c.bpp);
    const int width = static_cast<int>(levels.size() / c.rows.size());
    const auto written = LvglRleCompressed(levels, width, c.bpp, c.prefilter);
    EXPECT_EQ(std::vector<long>(written.begin(), written.end()), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Runs, LvglRleStreamTest, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

struct GlyphCase {
    const char* name;
    int bpp;
    std::vector<std::string> rows;
};

void PrintTo(const GlyphCase& c, std::ostream* out) {
    *out << c.name;
}

// Rows of a pseudo-random level in 0..top, with runs of random lengths.
std::vector<std::string> Noise(int width, int height, int bpp, unsigned seed) {
    std::vector<std::string> rows;
    const char* digits = "0123456789ABCDEF";
    int level = 0;
    int left = 0;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            if (left-- <= 0) {
                level = static_cast<int>((seed >> 16) % (1u << bpp));
                left = static_cast<int>((seed >> 8) % 5 == 0 ? (seed >> 4) % 90 : (seed >> 4) % 3);
            }
            if (bpp == 8) row += digits[level >> 4];
            row += digits[level & 15];
        }
        rows.push_back(row);
    }
    return rows;
}

const GlyphCase kGlyphs[] = {
    {"OneDot", 4, {"9"}},
    {"LongRunOfOneLevel", 4, std::vector<std::string>(10, RunOf('F', 20))},
    {"RunsAtTheCountThreshold",
     2,
     {RunOf('1', 12) + RunOf('2', 13) + RunOf('3', 14) + RunOf('1', 74) + RunOf('2', 75) +
      RunOf('3', 76) + RunOf('1', 77) + RunOf('2', 150) + "3"}},
    {"RunsOverRows", 4, {"00000", "00000", "000F0", "0FFFF", "FFFFF", "FFFFF"}},
    {"Alternating", 4, {"0F0F0F0F", "F0F0F0F0", "0F0F0F0F", "F0F0F0F0"}},
    {"PairsOfLevels", 2, {"00110033", "22113300"}},
    {"RowsRepeat", 4, std::vector<std::string>(8, "0369CF9630")},
    {"DiagonalBand", 4, {"FFF00000", "0FFF0000", "00FFF000", "000FFF00", "0000FFF0"}},
    {"OneBitChecker", 1, {"10101010", "01010101", "10101010", "11111111"}},
    {"OneBitNoise", 1, Noise(23, 17, 1, 3)},
    {"TwoBitNoise", 2, Noise(31, 11, 2, 5)},
    {"FourBitNoise", 4, Noise(40, 40, 4, 7)},
    {"EightBitRamp", 8, {"00102030405060708090A0B0C0D0E0F0", "00102030405060708090A0B0C0D0E0F0"}},
    {"EightBitNoise", 8, Noise(19, 23, 8, 11)},
};

// The values the stream codes: with the prefilter, each row after the first
// XORed with the row above.
std::vector<std::uint8_t> StreamValues(const std::vector<std::uint8_t>& levels, int width,
                                       bool prefilter) {
    std::vector<std::uint8_t> values = levels;
    for (std::size_t i = values.size(); prefilter && i-- > static_cast<std::size_t>(width);)
        values[i] = levels[i] ^ levels[i - width];
    return values;
}

// The fewest bits of any stream LVGL decompresses to the values: a search
// over (values decoded, decompressor state) through every choice the format
// leaves: in a run a 1 or a 0, after the 11th 1 any count from 0 to 63.
// States: 0 the next value is compared with the one before, 1 it follows a
// count and is not, 2 + c in a run after c 1 bits.
std::size_t FewestBits(const std::vector<std::uint8_t>& values, int bpp) {
    const std::size_t n = values.size();
    const std::size_t never = SIZE_MAX / 2;
    const std::size_t b = static_cast<std::size_t>(bpp);
    std::vector<std::array<std::size_t, 13>> best(n + 1);
    for (auto& states : best) states.fill(never);
    best[0][0] = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t state = 0; state < 13; ++state) {
            const std::size_t bits = best[i][state];
            if (bits == never) continue;
            const auto reach = [&](std::size_t to, std::size_t next, std::size_t more) {
                best[to][next] = std::min(best[to][next], bits + more);
            };
            const bool again = i > 0 && values[i] == values[i - 1];
            if (state < 2) {
                reach(i + 1, state == 0 && again ? 2 : 0, b);
                continue;
            }
            reach(i + 1, 0, 1 + b);  // 0, then the value
            if (!again) continue;
            if (state < 12) {
                reach(i + 1, state + 1, 1);
                continue;
            }
            reach(i + 1, 0, 1 + 6 + b);  // a count of 0: the value read instead
            for (std::size_t count = 1; count <= 63; ++count) {
                const std::size_t to = std::min(n, i + count);
                if (values[to - 1] != values[i]) break;
                reach(to, 1, 1 + 6);
                if (to == n) break;
            }
        }
    return *std::min_element(best[n].begin(), best[n].end());
}

class LvglRleGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// Of every stream that decompresses to the glyph, the coder's is among the
// shortest, with the prefilter and without.
TEST_P(LvglRleGlyphTest, TakesTheFewestBytes) {
    const GlyphCase& c = GetParam();
    const auto levels = LevelsOf(c.rows, c.bpp);
    const int width = static_cast<int>(levels.size() / c.rows.size());
    for (const bool prefilter : {true, false})
        EXPECT_EQ(LvglRleCompressed(levels, width, c.bpp, prefilter).size(),
                  (FewestBits(StreamValues(levels, width, prefilter), c.bpp) + 7) / 8)
            << (prefilter ? "prefilter" : "no prefilter");
}

// Both filters, decoded by the tests' decoder and by the reader's; one byte
// short, the stream is refused.
TEST_P(LvglRleGlyphTest, DecodesBackLevelForLevel) {
    const GlyphCase& c = GetParam();
    const auto levels = LevelsOf(c.rows, c.bpp);
    const int height = static_cast<int>(c.rows.size());
    const int width = static_cast<int>(levels.size()) / height;
    for (const bool prefilter : {true, false}) {
        SCOPED_TRACE(prefilter ? "prefilter" : "no prefilter");
        const auto written = LvglRleCompressed(levels, width, c.bpp, prefilter);
        ASSERT_FALSE(written.empty());
        std::vector<long> bytes(written.begin(), written.end());
        bytes.insert(bytes.begin(), 0x5A);  // a glyph's bitmap starts anywhere in the array
        EXPECT_EQ(LvglRleDecoded(bytes, 1, width, height, c.bpp, prefilter), levels);
        EXPECT_EQ(LvglRleExpanded(written, 0, width, height, c.bpp, prefilter), levels);
        const std::vector<std::uint8_t> cut(written.begin(), written.end() - 1);
        EXPECT_EQ(LvglRleExpanded(cut, 0, width, height, c.bpp, prefilter), std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Glyphs, LvglRleGlyphTest, ::testing::ValuesIn(kGlyphs),
                         [](const auto& info) { return std::string(info.param.name); });

// A font of the glyphs given at depth, from 'A' on, each on the baseline.
UnicodeFont GreyFontOf(int depth, const std::vector<std::vector<std::string>>& glyphs) {
    UnicodeFont font;
    font.depth = depth;
    font.ascent = 12;
    font.descent = 2;
    int code = 'A';
    for (const auto& rows : glyphs) {
        PlacedGlyph g;
        g.code = code++;
        g.dots = LevelsOf(rows, depth);
        g.height = static_cast<int>(rows.size());
        g.width = static_cast<int>(g.dots.size()) / g.height;
        g.top = 1 - g.height;
        g.advance = g.width + 1;
        font.SetGlyph(g);
    }
    return font;
}

struct FilterCase {
    const char* name;
    int depth;
    std::vector<std::vector<std::string>> glyphs;
    long format;  // the bitmap_format that makes the fewer bytes
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.name;
}

const FilterCase kFilters[] = {
    {"RepeatedRowsTakeThePrefilter",
     4,
     {std::vector<std::string>(6, "0369CF9630"), {"59A", "59A"}},
     1},
    {"ShiftedRowsGoWithout",
     4,
     {{"FFF00000", "0FFF0000", "00FFF000", "000FFF00", "0000FFF0"}, {"0F", "F0"}},
     2},
    {"TwoBits", 2, {{"0123", "0123", "0123"}, {"3", "3"}}, 1},
};

class LvglCompressedFontTest : public ::testing::TestWithParam<FilterCase> {};

// The file says which filter it took; that one makes the fewer bytes of the
// two; decoded as LVGL would, and by the reader, it holds the glyphs' levels.
TEST_P(LvglCompressedFontTest, TakesTheSmallerFilterAndReadsBack) {
    const FilterCase& c = GetParam();
    const UnicodeFont font = GreyFontOf(c.depth, c.glyphs);
    std::string error;
    const std::string text = ExportLvgl(font, "f", "compressed", error, true);
    ASSERT_EQ(error, "");
    EXPECT_NE(text.find("#if !LV_USE_FONT_COMPRESSED\n#error"), std::string::npos);
    EXPECT_EQ(LvglFieldOf(text.substr(text.find("font_dsc = {")), "bitmap_format"), c.format);
    std::size_t withFilter = 0;
    std::size_t without = 0;
    for (const auto& [code, glyph] : font.Glyphs()) {
        const PlacedGlyph ink = CroppedToInk(glyph);
        withFilter += LvglRleCompressed(ink.dots, ink.width, c.depth, true).size();
        without += LvglRleCompressed(ink.dots, ink.width, c.depth, false).size();
    }
    EXPECT_NE(withFilter, without) << "the case chooses nothing";
    // and the byte past the last glyph that LVGL's bit reader may touch
    EXPECT_EQ(LvglArrayAfter(text, "glyph_bitmap[] =").size(), std::min(withFilter, without) + 1);

    const auto decoded = LvglDecodedGlyphs(text, c.depth);
    ASSERT_EQ(decoded.size(), font.Size() + 1);
    std::size_t id = 1;
    for (const auto& [code, glyph] : font.Glyphs())
        EXPECT_EQ(decoded[id++], CroppedToInk(glyph).dots) << CodePointName(code);
    const SourceFont read = ReadLvglSourceFont(ReadCSource(text), "", 0, kLastCodePoint);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.depth, c.depth);
    for (const auto& [code, glyph] : font.Glyphs())
        EXPECT_EQ(read.font.Glyph(code)->dots, CroppedToInk(glyph).dots) << CodePointName(code);
}

INSTANTIATE_TEST_SUITE_P(Filters, LvglCompressedFontTest, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

// LVGL 9 decompresses 2 and 4 bits a pixel alone: a font of 1 or 8 would
// draw nothing, so it is refused rather than written.
TEST(LvglCompressedFontTest, RefusesDepthsLvgl9CannotDecompress) {
    for (const int depth : {1, 8}) {
        std::string error;
        const std::string text = ExportLvgl(GreyFontOf(depth, {{"1"}}), "f", "", error, true);
        EXPECT_EQ(text, "");
        EXPECT_NE(error.find("LVGL 9 decompresses fonts of 2 and 4 bits"), std::string::npos)
            << error;
        ExportRequest request;
        request.compress = true;
        EXPECT_EQ(FindExportFormat("lvgl")->size(GreyFontOf(depth, {{"1"}}), request),
                  std::nullopt);
    }
}

// What the table of formats counts for a compressed font is the compressed
// bitmap, the tables around it as they are plain.
TEST(LvglCompressedFontTest, SizeCountsTheCompressedBytes) {
    const UnicodeFont font =
        GreyFontOf(4, {std::vector<std::string>(9, RunOf('F', 12)), {"12", "34"}});
    const ExportFormat& lvgl = *FindExportFormat("lvgl");
    ExportRequest request;
    const auto plain = lvgl.size(font, request);
    request.compress = true;
    const auto compressed = lvgl.size(font, request);
    ASSERT_TRUE(plain && compressed);
    std::string error;
    const auto plainArray = LvglArrayAfter(ExportLvgl(font, "f", "", error), "glyph_bitmap[] =");
    const auto compressedArray =
        LvglArrayAfter(ExportLvgl(font, "f", "", error, true), "glyph_bitmap[] =");
    ASSERT_EQ(error, "");
    EXPECT_LT(*compressed, *plain);
    EXPECT_EQ(*plain - *compressed, plainArray.size() - (compressedArray.size() - 1));
}

// A reader of compressed fonts meets files it did not write.
TEST(LvglCompressedFontTest, ReaderRefusesWhatLvglCannotDecompress) {
    const UnicodeFont font = GreyFontOf(4, {std::vector<std::string>(4, "0369CF")});
    std::string error;
    const std::string text = ExportLvgl(font, "f", "", error, true);
    ASSERT_EQ(error, "");
    const auto reread = [](const std::string& changed) {
        return ReadLvglSourceFont(ReadCSource(changed), "", 0, kLastCodePoint).error;
    };
    std::string unknown = text;
    unknown.replace(unknown.find(".bitmap_format = 1"), 18, ".bitmap_format = 3");
    EXPECT_NE(reread(unknown).find("bitmap_format 3 is none of LVGL's"), std::string::npos)
        << reread(unknown);
    // The array cut to its first byte: the glyph's bits run out.
    const std::size_t open = text.find("glyph_bitmap[] = {");
    std::string cut = text;
    cut.replace(open, text.find("};", open) - open, "glyph_bitmap[] = {0x01,\n");
    EXPECT_NE(reread(cut).find("the glyph of code 65 runs past the end of glyph_bitmap"),
              std::string::npos)
        << reread(cut);
    std::string named = text;
    named.replace(named.find(".bitmap_format = 1"), 18,
                  ".bitmap_format = LV_FONT_FMT_TXT_COMPRESSED");
    EXPECT_EQ(reread(named), "");
}

}  // namespace
}  // namespace dotsmith
