// An outline font's kerning at import: each pair as HarfBuzz shapes the two
// characters with kerning and without, at the pixel size, and as FreeType
// reads a kern table; kept by the BDF document and by LVGL through and back.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <hb.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fontimport/FontFile.h"
#include "fontimport/FontImport.h"
#include "fontimport/OutlineKerning.h"
#include "formats/Formats.h"
#include "formats/bdf/BdfDocument.h"
#include "formats/lvgl/LvglFont.h"
#include "formats/source/CSourceReader.h"

namespace dotsmith {
namespace {

// A kern table and GPOS kerning both; FreeType reads the former.
const std::string kKernTableFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// GPOS kerning only.
const std::string kGposOnlyFont = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

DocumentRead ImportedOutline(const std::string& path, int pixelSize, int depth = 1,
                             bool kerning = true) {
    DocumentOptions options;
    options.pixelSize = pixelSize;
    options.depth = depth;
    options.kerning = kerning;
    options.codePoints = CodeSpans{{0x20, 0x7E}};
    return ReadFreeTypeFont(ReadFontFile(path).data, options);
}

// Where HarfBuzz puts the second character after the first, in 1/16 dot at
// the pixel size, shaped as it shapes any text, with or without kerning.
int SecondAt(const std::string& path, int pixelSize, const char pair[2], bool kerning) {
    hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_font_set_scale(font, pixelSize * 16, pixelSize * 16);
    hb_font_set_ppem(font, static_cast<unsigned>(pixelSize), static_cast<unsigned>(pixelSize));
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, pair, 2, 0, 2);
    hb_buffer_guess_segment_properties(buffer);
    hb_feature_t off;
    hb_feature_from_string("-kern", -1, &off);
    hb_shape(font, buffer, kerning ? nullptr : &off, kerning ? 0 : 1);
    unsigned count = 0;
    const hb_glyph_position_t* at = hb_buffer_get_glyph_positions(buffer, &count);
    const int second = count == 2 ? at[0].x_advance + at[1].x_offset : 0;
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return second;
}

// The pair's kerning in the font's kern table as FreeType reports it,
// scaled and rounded to 1/64 dot, in 1/16 dot; nothing without a kern table.
std::optional<double> FreeTypeKerning(const std::string& path, int pixelSize, const char pair[2]) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)), 0);
    std::optional<double> parts;
    FT_Vector value{0, 0};
    if (FT_HAS_KERNING(face) &&
        FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<unsigned char>(pair[0])),
                       FT_Get_Char_Index(face, static_cast<unsigned char>(pair[1])),
                       FT_KERNING_UNFITTED, &value) == 0)
        parts = value.x / 4.0;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return parts;
}

struct PairCase {
    const char* name;
    const std::string* font;
    int pixelSize;
    int depth;
    const char* pair;  // two ASCII characters
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

const PairCase kPairs[] = {
    {"DejaVuAV", &kKernTableFont, 16, 1, "AV"},
    {"DejaVuTo", &kKernTableFont, 16, 1, "To"},
    {"DejaVuTy", &kKernTableFont, 16, 1, "Ty"},
    {"DejaVuLT", &kKernTableFont, 16, 1, "LT"},
    {"DejaVuPeriod", &kKernTableFont, 16, 1, "P."},
    {"DejaVuToAt48", &kKernTableFont, 48, 1, "To"},
    {"DejaVuToInGrey", &kKernTableFont, 16, 4, "To"},
    {"NimbusAV", &kGposOnlyFont, 16, 1, "AV"},
    {"NimbusTo", &kGposOnlyFont, 16, 1, "To"},
    {"NimbusTy", &kGposOnlyFont, 16, 1, "Ty"},
    {"NimbusLT", &kGposOnlyFont, 16, 1, "LT"},
    {"NimbusYoAt24", &kGposOnlyFont, 24, 1, "Yo"},
    {"NimbusToInGrey", &kGposOnlyFont, 16, 8, "To"},
};

class OutlinePairTest : public ::testing::TestWithParam<PairCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(*GetParam().font))
            GTEST_SKIP() << *GetParam().font << " is not installed";
    }
};

TEST_P(OutlinePairTest, IsWhatHarfBuzzAndFreeTypeReport) {
    const PairCase& c = GetParam();
    const DocumentRead read = ImportedOutline(*c.font, c.pixelSize, c.depth);
    ASSERT_EQ(read.error, "");
    const int kerned = SecondAt(*c.font, c.pixelSize, c.pair, true);
    const int plain = SecondAt(*c.font, c.pixelSize, c.pair, false);
    ASSERT_NE(kerned, plain) << "the font kerns the pair";
    const int left = static_cast<unsigned char>(c.pair[0]);
    const int right = static_cast<unsigned char>(c.pair[1]);
    const int value = read.font.kerning.Value(left, right);
    EXPECT_EQ(value, kerned - plain);
    // The same value in the kern table, which FreeType rounds to 1/64 dot first.
    if (const auto reported = FreeTypeKerning(*c.font, c.pixelSize, c.pair)) {
        EXPECT_LE(std::abs(value - *reported), 0.75) << *reported;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, OutlinePairTest, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::string(info.param.name); });

class OutlineKerningTest : public ::testing::TestWithParam<const std::string*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(*GetParam()))
            GTEST_SKIP() << *GetParam() << " is not installed";
        read_ = ImportedOutline(*GetParam(), 16);
        ASSERT_EQ(read_.error, "");
        ASSERT_GT(read_.font.kerning.Size(), 100u);
    }
    DocumentRead read_;
};

// Only pairs of the glyphs read, each moving the cursor.
TEST_P(OutlineKerningTest, PairsOnlyTheGlyphsRead) {
    for (const auto& [pair, parts] : read_.font.kerning.Pairs()) {
        EXPECT_NE(read_.font.Glyph(pair.first), nullptr) << pair.first;
        EXPECT_NE(read_.font.Glyph(pair.second), nullptr) << pair.second;
        EXPECT_NE(parts, 0);
    }
    DocumentOptions fewer;
    fewer.codePoints = CodeSpans{{'A', 'A'}, {'T', 'V'}};
    const DocumentRead three = ReadFreeTypeFont(ReadFontFile(*GetParam()).data, fewer);
    ASSERT_EQ(three.font.Size(), 4u);
    for (const auto& [pair, parts] : three.font.kerning.Pairs()) {
        EXPECT_NE(three.font.Glyph(pair.first), nullptr);
        EXPECT_NE(three.font.Glyph(pair.second), nullptr);
        EXPECT_EQ(parts, read_.font.kerning.Value(pair.first, pair.second));
    }
    EXPECT_EQ(three.font.kerning.Value('A', 'V'), read_.font.kerning.Value('A', 'V'));
}

TEST_P(OutlineKerningTest, NoneWhenNotAsked) {
    const DocumentRead plain = ImportedOutline(*GetParam(), 16, 1, false);
    ASSERT_EQ(plain.error, "");
    EXPECT_TRUE(plain.font.kerning.Empty());
    EXPECT_EQ(plain.font.Size(), read_.font.Size());
}

TEST_P(OutlineKerningTest, TheBdfDocumentKeepsEveryPair) {
    const BdfDocument again = ReadBdfDocument(WriteBdfDocument(read_.font));
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.font.kerning, read_.font.kerning);
}

TEST_P(OutlineKerningTest, LvglWritesEveryPairAndReadsItBack) {
    std::string error;
    const std::string text = ExportLvgl(read_.font, "font", "", error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(text.find(".kern_scale = 0,"), std::string::npos);
    EXPECT_EQ(text.find(".kern_dsc = NULL,"), std::string::npos);
    const SourceFont back = ReadLvglSourceFont(ReadCSource(text), "");
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.font.kerning, read_.font.kerning);
}

// The bytes of the C arrays called name, as their element type has them.
std::size_t ArrayBytes(const std::string& text, const std::string& name) {
    const std::size_t declared = text.find(" " + name + "[] =");
    if (declared == std::string::npos) return 0;
    const std::size_t type = text.rfind("const ", declared) + 6;
    const std::size_t width = text.compare(type, 8, "uint16_t") == 0 ? 2 : 1;
    const std::size_t open = text.find('{', declared), close = text.find('}', declared);
    std::size_t numbers = 0;
    for (std::size_t i = open; i < close; ++i)
        numbers += text[i] >= '0' && text[i] <= '9' && !(text[i - 1] >= '0' && text[i - 1] <= '9');
    return numbers * width;
}

// What info and the Export dialog count of LVGL's bytes grows by the kerning's tables.
TEST_P(OutlineKerningTest, LvglBytesCountTheKerning) {
    std::string error;
    const std::string text = ExportLvgl(read_.font, "font", "", error);
    ASSERT_EQ(error, "");
    std::size_t tables = 0;
    for (const char* name : {"kern_pair_glyph_ids", "kern_pair_values", "kern_left_class_mapping",
                             "kern_right_class_mapping", "kern_class_values"})
        tables += ArrayBytes(text, name);
    ASSERT_GT(tables, read_.font.kerning.Size());
    UnicodeFont plain = read_.font;
    plain.kerning = Kerning();
    const ExportFormat& lvgl = *FindExportFormat("lvgl");
    const auto kerned = lvgl.size(read_.font, ExportRequest());
    const auto unkerned = lvgl.size(plain, ExportRequest());
    ASSERT_TRUE(kerned && unkerned);
    // The arrays, and the few bytes of the structure that points at them.
    EXPECT_GE(*kerned - *unkerned, tables);
    EXPECT_LE(*kerned - *unkerned, tables + 8);
}

INSTANTIATE_TEST_SUITE_P(Fonts, OutlineKerningTest,
                         ::testing::Values(&kKernTableFont, &kGposOnlyFont), [](const auto& info) {
                             return std::string(info.param == &kKernTableFont ? "KernTable"
                                                                              : "GposOnly");
                         });

struct SizeCase {
    const char* name;
    const std::string* font;
    int pixelSize;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.name;
}

const SizeCase kSizes[] = {
    {"DejaVuAt48", &kKernTableFont, 48},
    {"DejaVuAt96", &kKernTableFont, 96},
    {"NimbusAt48", &kGposOnlyFont, 48},
    {"NimbusAt96", &kGposOnlyFont, 96},
};

class LvglKerningSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Larger, the pairs need a kern_scale whose steps are coarser than a
// sixteenth of a dot: each is written as the nearest step.
TEST_P(LvglKerningSizeTest, EachPairIsTheNearestStep) {
    const SizeCase& c = GetParam();
    if (!std::filesystem::exists(*c.font)) GTEST_SKIP() << *c.font << " is not installed";
    const DocumentRead read = ImportedOutline(*c.font, c.pixelSize);
    ASSERT_EQ(read.error, "");
    std::string error;
    const std::string text = ExportLvgl(read.font, "font", "", error);
    ASSERT_EQ(error, "");
    const std::size_t at = text.find(".kern_scale = ");
    ASSERT_NE(at, std::string::npos);
    const int scale = std::stoi(text.substr(at + 14));
    ASSERT_GE(scale, 16);
    const SourceFont back = ReadLvglSourceFont(ReadCSource(text), "");
    ASSERT_EQ(back.error, "");
    const int step = (scale + 15) / 16;  // sixteenths of a dot a step, rounded up
    for (const auto& [pair, parts] : back.font.kerning.Pairs())
        EXPECT_NE(read.font.kerning.Value(pair.first, pair.second), 0) << "no pair was made";
    for (const auto& [pair, parts] : read.font.kerning.Pairs())
        EXPECT_LE(2 * std::abs(back.font.kerning.Value(pair.first, pair.second) - parts), step)
            << CodePointName(pair.first) << " " << CodePointName(pair.second);
    EXPECT_GT(back.font.kerning.Size() * 10, read.font.kerning.Size() * 9) << "nearly every pair";
}

INSTANTIATE_TEST_SUITE_P(Fonts, LvglKerningSizeTest, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// A kern table whose counts lie, in a copy of a font that has one.
struct LieCase {
    const char* name;
    std::size_t field;  // from the table's start: a 16-bit count or length
    unsigned value;
    bool kept;  // whether the pairs read are those of the true table
};

void PrintTo(const LieCase& c, std::ostream* out) {
    *out << c.name;
}

// Version 0, one subtable: its version, length and coverage, then its pairs' count.
const LieCase kLies[] = {
    {"SubtablesPastTheEnd", 2, 0xFFFF, true},
    {"SubtableLengthPastTheEnd", 6, 0xFFFF, true},
    // FreeType passes over such a table, and the GPOS pairs come instead:
    // the same, in this font.
    {"SubtableLengthShort", 6, 2, true},
    {"PairsPastTheEnd", 10, 0xFFFF, true},
    {"PairsCutShort", 10, 10, false},
};

class KernTableLieTest : public ::testing::TestWithParam<LieCase> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kKernTableFont))
            GTEST_SKIP() << kKernTableFont << " is missing";
    }
};

std::size_t BigEndian(const std::string& bytes, std::size_t at, int count) {
    std::size_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The font with a 16-bit field of its kern table (from the table's start)
// set to value; empty when the font has no kern table.
std::string WithKernField(const std::string& font, std::size_t field, unsigned value) {
    std::size_t table = 0;
    const std::size_t tables = BigEndian(font, 4, 2);
    for (std::size_t i = 0; i < tables; ++i)
        if (font.compare(12 + 16 * i, 4, "kern") == 0) table = BigEndian(font, 12 + 16 * i + 8, 4);
    if (table == 0) return "";
    std::string lying = font;
    lying[table + field] = static_cast<char>(value >> 8);
    lying[table + field + 1] = static_cast<char>(value & 0xFF);
    return lying;
}

TEST_P(KernTableLieTest, ReadsOnlyWhatTheTableHolds) {
    const LieCase& c = GetParam();
    const std::string font = ReadFontFile(kKernTableFont).data;
    ASSERT_EQ(WithKernField(font, 2, 1), font) << "one subtable";
    const std::string lying = WithKernField(font, c.field, c.value);

    DocumentOptions options;
    options.codePoints = CodeSpans{{0x20, 0x7E}};
    const DocumentRead truth = ReadFreeTypeFont(font, options);
    const DocumentRead read = ReadFreeTypeFont(lying, options);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.font.Size(), truth.font.Size());
    if (c.kept) {
        EXPECT_EQ(read.font.kerning, truth.font.kerning);
    } else {
        EXPECT_LT(read.font.kerning.Size(), truth.font.kerning.Size());
        for (const auto& [pair, parts] : read.font.kerning.Pairs())
            EXPECT_EQ(parts, truth.font.kerning.Value(pair.first, pair.second));
    }
}

// Its kern table passed over, a font whose GPOS kerning names more glyphs
// than are tried each against each comes without kerning, and says so; of
// fewer of its characters, with.
TEST(GposKerningTest, NamingTooManyGlyphsIsLeftOutAndSaid) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing";
    const std::string font = WithKernField(ReadFontFile(path).data, 6, 2);
    ASSERT_FALSE(font.empty());
    const DocumentRead whole = ReadFreeTypeFont(font, DocumentOptions());
    ASSERT_EQ(whole.error, "");
    EXPECT_TRUE(whole.font.kerning.Empty());
    const std::string limit = " whose pairs are tried: read without kerning";
    ASSERT_EQ(whole.warnings.size(), 1u);
    EXPECT_NE(whole.warnings[0].find(std::to_string(kMostShapedGlyphs) + limit), std::string::npos)
        << whole.warnings[0];
    DocumentOptions ascii;
    ascii.codePoints = CodeSpans{{0x20, 0x7E}};
    const DocumentRead fewer = ReadFreeTypeFont(font, ascii);
    EXPECT_TRUE(fewer.warnings.empty());
    EXPECT_EQ(fewer.font.kerning.Value('T', 'o'),
              SecondAt(path, 16, "To", true) - SecondAt(path, 16, "To", false));
    EXPECT_NE(fewer.font.kerning.Value('T', 'o'), 0);
}

INSTANTIATE_TEST_SUITE_P(Lies, KernTableLieTest, ::testing::ValuesIn(kLies),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dotsmith
