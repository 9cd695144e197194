// Every format that reads back, written and read again through the import:
// each font comes back with its cell, its codes and every dot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fontimport/FontImport.h"
#include "formats/Formats.h"
#include "formats/gfx/GfxExport.h"
#include "tests/support/Glyph.h"
#include "tests/support/WorkedExample.h"

namespace dotsmith {
namespace {

struct FontCase {
    const char* name;
    int width;
    int height;
    // The first and last entries serve as the ends of the font's range, so the list must not be
    // empty and must stay sorted.
    std::vector<int> codes;  // exported, increasing
};

void PrintTo(const FontCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<int> Span(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

// Dots that differ from glyph to glyph and reach every edge of the cell, a
// few per row so that no glyph outgrows a format's limits.
void DrawFont(FontMap& font, const FontCase& c) {
    font.SetDefaults();
    // The range runs from the first code to the last, gaps included: SparseRange covers all of 48
    // to 200 although it exports six codes.
    font.ApplySettings(c.width, c.height, c.codes.front(), c.codes.back(), 0);
    // The worked example is known by its size alone, so another 3 x 10 case would get these dots
    // too, whatever its codes.
    if (c.width == 3 && c.height == 10) {
        testing::MakeWorkedExample(font);
        return;
    }
    // A fixed seed gives the same dots on every run, so a failure can be repeated.
    unsigned seed = 7;
    for (const int code : c.codes) {
        if (code == 32) continue;  // a space stays empty
        for (int row = 0; row < c.height; ++row)
            for (int column = 0; column < c.width; ++column) {
                // Unsigned arithmetic wraps around on overflow, which the generator relies on.
                seed = seed * 1103515245u + 12345u;
                const bool edge =
                    row == 0 || column == 0 || row == c.height - 1 || column == c.width - 1;
                // The low bits of such a generator repeat after a few steps, so the choice uses
                // bit 16 and up. About one cell in seven is set, and on the edge also those whose
                // sum divides by 5: code 65 always has its top left dot, as 65 + 0 + 0 does.
                if ((seed >> 16) % 7 == 0 || (edge && (code + row + column) % 5 == 0))
                    font.SetCell(code, column, row, 1);
            }
    }
}

const FontCase kFonts[] = {
    {"WorkedExample", 3, 10, {65, 66}},
    {"FiveBySeven", 5, 7, Span(32, 126)},
    {"SixByThirteen", 6, 13, Span(32, 126)},
    {"Largest", 32, 32, Span(0, 255)},
    {"OneCode", 8, 8, {65}},
    {"SparseRange", 8, 16, {48, 49, 50, 65, 70, 200}},
};

// Strings rather than pointers, so that a row prints its format's name.
const std::string kReadBack[] = {"c", "gfx", "u8g2", "u8x8", "lvgl"};

using RoundTrip = std::tuple<std::string, FontCase>;

class FormatRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(FormatRoundTripTest, GivesEveryDotBack) {
    const auto& [formatName, c] = GetParam();
    const ExportFormat* format = FindExportFormat(formatName);
    ASSERT_NE(format, nullptr);
    FontMap font;
    DrawFont(font, c);
    ExportRequest request;
    request.name = "font";
    request.codes = c.codes;
    // The request has to be complete before the write below, because both ImageMapToWrite and the
    // format's writer take it.
    request.gfx.baselineRow = DefaultBaselineRow(font, request.gfx.baselineWhy);
    std::string error;
    const std::string text = format->write(
        ImageMapToWrite(font, request.codes, request, Latin1ToUnicode), request, error);
    // u8x8 stores whole tiles, so 3 x 10, 5 x 7 and 6 x 13 must be refused and the test ends
    // there; 8 x 8, 8 x 16 and 32 x 32 go on to be read back.
    if (std::string(formatName) == "u8x8" && (c.width % 8 || c.height % 8)) {
        EXPECT_NE(error.find("tiles of 8 x 8"), std::string::npos) << error;
        return;
    }
    ASSERT_EQ(error, "");

    FontMap back;
    back.SetDefaults();
    const ImportReport report = ImportFontData(text, ImportOptions{}, back);
    ASSERT_EQ(report.error, "") << text.substr(0, 400);
    ASSERT_EQ(back.CharWidth(), c.width);
    ASSERT_EQ(back.CharHeight(), c.height);
    EXPECT_EQ(back.FirstChar(), c.codes.front());
    EXPECT_EQ(back.LastChar(), c.codes.back());
    // The loop visits the gaps as well: of the 153 codes from 48 to 200 in SparseRange, the 147
    // that were not exported must come back blank.
    for (int code = c.codes.front(); code <= c.codes.back(); ++code) {
        const bool exported = std::count(c.codes.begin(), c.codes.end(), code) > 0;
        const testing::Rows blank(c.height, std::string(c.width, '.'));
        EXPECT_EQ(testing::GlyphRows(back, code, c.width, c.height),
                  exported ? testing::GlyphRows(font, code, c.width, c.height) : blank)
            << "code " << code;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatRoundTripTest,
                         ::testing::Combine(::testing::ValuesIn(kReadBack),
                                            ::testing::ValuesIn(kFonts)),
                         [](const auto& info) {
                             // Joins format and font, as in gfx_OneCode, since googletest needs a
                             // unique name for each of the 30 pairs.
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
                         });

// The text is valid C but holds no array. The message lists the formats in full, so a change to
// the set that is looked for has to be made here too.
TEST(SourceFormatsTest, AFileOfNoneNamesTheFormatsLookedFor) {
    FontMap font;
    font.SetDefaults();
    const ImportReport report = ImportFontData("int x = 5;\n", ImportOptions{}, font);
    EXPECT_EQ(report.error,
              "not a font: its text holds none of the fonts looked for (c, gfx, u8g2, u8x8, "
              "lvgl), and FreeType does not read it");
}

}  // namespace
}  // namespace dotsmith
